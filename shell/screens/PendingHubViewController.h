// A hub screen whose real content comes later: the career header works (tabs between the
// hubs, save and back to the title screen) and the body says that the hub is not there yet.
#pragma once
#include "platform/ui/Label.h"
#include "shell/RKHeaderViewController.h"

namespace velmora {

class PendingHubViewController : public RKHeaderViewController {
public:
    PendingHubViewController();
    void languageSetup() override;

private:
    platform::ui::Outlet<platform::ui::Label> lblTitle_, lblDesc_;
};

}  // namespace velmora

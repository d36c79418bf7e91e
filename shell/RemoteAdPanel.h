// The cross-promotion panel over the title screen: the picture of another game in the
// middle of a dimmed full-screen view, an invisible store button over the picture and a
// close button in its top-right corner. Every other touch is taken and ignored, so the
// screen underneath waits until the panel is closed.
#pragma once
#include <memory>

#include "platform/ui/Control.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/View.h"
#include "shell/RemoteAdEntry.h"

namespace velmora {

class RemoteAdPanel : public platform::ui::View {
public:
    explicit RemoteAdPanel(const platform::Rect& frame);
    const char* typeName() const override { return "RemoteAdPanel"; }

    void setAd(std::shared_ptr<RemoteAdEntry> entry);
    const std::shared_ptr<RemoteAdEntry>& currentAd() const { return currentAd_; }
    platform::ui::ImageView& img() { return *img_; }
    platform::ui::Control& storeButton() { return *storeButton_; }
    platform::ui::Control& closeButton() { return *closeButton_; }

    void pressedAppStore();
    void pressedClose();

private:
    void buildAdPanel();
    void close();
    std::shared_ptr<platform::ui::ImageView> img_;
    std::shared_ptr<platform::ui::Control> storeButton_;
    std::shared_ptr<platform::ui::Control> closeButton_;
    std::shared_ptr<RemoteAdEntry> currentAd_;
};

}  // namespace velmora

// Scene registration of the in-house controls.
#include "shell/controls/ShellControls.h"

#include <memory>
#include <string>

#include "platform/ui/ViewRegistry.h"
#include "shell/controls/RKAvatarView.h"
#include "shell/controls/RKButton.h"
#include "shell/controls/RKEnergyBar.h"
#include "shell/controls/RKImageProgressBar.h"
#include "shell/controls/RKPanel.h"
#include "shell/controls/RKProgressBarMaxed.h"
#include "shell/controls/RKProgressButton.h"
#include "shell/controls/RKProgressUnderlayBar.h"
#include "shell/controls/RKPunchProgressButton.h"
#include "shell/controls/RKShardProgressBar.h"
#include "shell/effects/KRConfettiView.h"
#include "shell/effects/RKTile.h"

namespace velmora {

namespace {

template <class T>
void add(const std::string& type, const std::string& base) {
    using platform::ui::ViewRegistry;
    if (!ViewRegistry::isKnown(type))
        ViewRegistry::registerType(type, base, [] { return std::make_shared<T>(); });
}

}  // namespace

void ShellControls::registerAll() {
    add<RKProgressBar>("RKProgressBar", "View");
    add<RKImageProgressBar>("RKImageProgressBar", "RKProgressBar");
    add<RKShardProgressBar>("RKShardProgressBar", "RKProgressBar");
    add<RKProgressUnderlayBar>("RKProgressUnderlayBar", "RKProgressBar");
    add<RKProgressBarMaxed>("RKProgressBarMaxed", "View");
    add<RKEnergyBar>("RKEnergyBar", "View");
    add<RKProgressButton>("RKProgressButton", "Control");
    add<RKButton>("RKButton", "Control");
    add<RKPanel>("RKPanel", "View");
    add<RKPanelControl>("RKPanelControl", "Control");
    add<RKPopupPanel>("RKPopupPanel", "View");
    add<RKPunchProgressButton>("RKPunchProgressButton", "Control");
    add<RKAvatarView>("RKAvatarView", "View");
    // A confetti view from a scene gets no defaults, as the scene sets what it wants.
    add<KRConfettiView>("KRConfettiView", "View");
    add<RKTile>("RKTile", "View");
}

}  // namespace velmora

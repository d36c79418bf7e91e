// Screen classes by name, with their base classes.
#include "shell/ShellScreens.h"

#include "platform/ui/ControllerRegistry.h"
#include "shell/RKHeaderViewController.h"
#include "shell/controls/ShellControls.h"
#include "shell/popups/GenericInfoViewController.h"
#include "shell/popups/HelpPopupViewController.h"
#include "shell/popups/ProgressViewController.h"
#include "shell/screens/AboutViewController.h"
#include "shell/screens/IntroViewController.h"
#include "shell/screens/LoadViewController.h"
#include "shell/screens/MainMenuViewController.h"
#include "shell/screens/SandboxViewController.h"

namespace velmora {

using namespace platform::ui;

void ShellScreens::registerAll() {
    ShellControls::registerAll();
    RKViewController::registerScreenClass<RKViewController>("RKViewController", "");
    RKViewController::registerScreenClass<RKHeaderViewController>("RKHeaderViewController",
                                                                  "RKViewController");
    RKViewController::registerScreenClass<LoadViewController>("LoadViewController", "RKViewController");
    RKViewController::registerScreenClass<MainMenuViewController>("MainMenuViewController",
                                                                  "RKViewController");
    RKViewController::registerScreenClass<IntroViewController>("IntroViewController", "RKViewController");
    RKViewController::registerScreenClass<AboutViewController>("AboutViewController", "RKViewController");
    RKViewController::registerScreenClass<SandboxViewController>("SandboxViewController", "RKViewController");
    ControllerRegistry::add<GenericInfoViewController>("GenericInfoViewController");
    ControllerRegistry::add<HelpPopupViewController>("HelpPopupViewController");
    ControllerRegistry::add<ProgressViewController>("ProgressViewController");
}

}  // namespace velmora

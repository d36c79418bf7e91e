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
#include "shell/screens/PendingHubViewController.h"
#include "shell/screens/PendingScreenViewController.h"
#include "shell/screens/SandboxViewController.h"

namespace velmora {

using namespace platform::ui;

const std::vector<std::string>& ShellScreens::pendingScreens() {
    static const std::vector<std::string> names{
        "CreateCharacterViewController", "ShopViewController",        "FighterCompareViewController",
        "PrizeWheelViewController",      "AchievementViewController", "EventViewController",
        "StaffSearchViewController",     "EndOfYearViewController",   "StatsViewController",
        "OpponentViewController",        "SpecialViewController",     "ResultsViewController",
        "TrainingViewController",        "FightViewController",       "ScorecardViewController",
        "FightStatsViewController",      "PurseViewController"};
    return names;
}

const std::vector<std::string>& ShellScreens::pendingHubs() {
    return RKHeaderViewController::tabClasses();
}

const std::vector<std::string>& ShellScreens::pendingPopups() {
    static const std::vector<std::string> names{"BatchPromotePopupViewController"};
    return names;
}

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
    // A stand-in never replaces a real screen registered before it.
    for (const auto& name : pendingScreens())
        if (!ControllerRegistry::has(name))
            RKViewController::registerScreenClass<PendingScreenViewController>(name, "RKViewController");
    for (const auto& name : pendingPopups())
        if (!ControllerRegistry::has(name)) ControllerRegistry::add<PendingScreenViewController>(name);
    for (const auto& name : pendingHubs())
        if (!ControllerRegistry::has(name))
            RKViewController::registerScreenClass<PendingHubViewController>(name, "RKHeaderViewController");
}

}  // namespace velmora

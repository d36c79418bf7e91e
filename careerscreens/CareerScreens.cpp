// Registration of the career screens.
#include "careerscreens/CareerScreens.h"

#include "careerscreens/AbilityViewController.h"
#include "careerscreens/AchievementViewController.h"
#include "careerscreens/BatchPromotePopupViewController.h"
#include "careerscreens/CreateCharacterViewController.h"
#include "careerscreens/EndOfYearViewController.h"
#include "careerscreens/EventViewController.h"
#include "careerscreens/FinanceViewController.h"
#include "careerscreens/GameShopViewController.h"
#include "careerscreens/InvestmentViewController.h"
#include "careerscreens/LifestyleViewController.h"
#include "careerscreens/MessagesViewController.h"
#include "careerscreens/PrizeWheelViewController.h"
#include "careerscreens/ShopViewController.h"
#include "careerscreens/SpecialViewController.h"
#include "careerscreens/StaffSearchViewController.h"
#include "careerscreens/StaffViewController.h"
#include "careerscreens/StatsViewController.h"
#include "careerscreens/TrainingViewController.h"
#include "platform/ui/ControllerRegistry.h"
#include "shell/controls/ShellControls.h"

namespace velmora {

// Ties class names, as strings, to the C++ classes behind them, so that the career screens can be
// found by name. The shell controls are registered first, then the screens in groups. All but one
// go through RKViewController::registerScreenClass, which also takes the name of a parent class;
// the batch promotion popup goes straight to the platform's registry. Nothing is built or shown
// here, and the function keeps no state of its own.
void CareerScreens::registerAll() {
    ShellControls::registerAll();
    // The first string is the name the class is registered under, the second that of its parent,
    // here the direct C++ base. The compiler checks neither against the template argument, so
    // renaming a class means changing its string by hand.
    RKViewController::registerScreenClass<CreateCharacterViewController>("CreateCharacterViewController",
                                                                         "RKViewController");
    RKViewController::registerScreenClass<MessagesViewController>("MessagesViewController",
                                                                  "RKHeaderViewController");
    RKViewController::registerScreenClass<EventViewController>("EventViewController", "RKViewController");
    RKViewController::registerScreenClass<EndOfYearViewController>("EndOfYearViewController",
                                                                   "RKViewController");
    // Training, abilities, batch promotion and specials.
    RKViewController::registerScreenClass<TrainingViewController>("TrainingViewController",
                                                                  "RKViewController");
    RKViewController::registerScreenClass<AbilityViewController>("AbilityViewController",
                                                                 "RKHeaderViewController");
    // This popup derives from platform::ui::ViewController and two shell interfaces, not from
    // RKViewController, so it is added to the registry directly and without a parent name.
    platform::ui::ControllerRegistry::add<BatchPromotePopupViewController>("BatchPromotePopupViewController");
    RKViewController::registerScreenClass<SpecialViewController>("SpecialViewController", "RKViewController");
    // Staff, market, statistics, achievements and lifestyle.
    RKViewController::registerScreenClass<StaffViewController>("StaffViewController",
                                                               "RKHeaderViewController");
    RKViewController::registerScreenClass<StaffSearchViewController>("StaffSearchViewController",
                                                                     "RKViewController");
    RKViewController::registerScreenClass<StatsViewController>("StatsViewController", "RKViewController");
    RKViewController::registerScreenClass<AchievementViewController>("AchievementViewController",
                                                                     "RKViewController");
    RKViewController::registerScreenClass<LifestyleViewController>("LifestyleViewController",
                                                                   "RKHeaderViewController");
    // Money screens: finance, investments, the shop hub, the item shop and the reward wheel.
    RKViewController::registerScreenClass<FinanceViewController>("FinanceViewController",
                                                                 "RKHeaderViewController");
    RKViewController::registerScreenClass<InvestmentViewController>("InvestmentViewController",
                                                                    "RKHeaderViewController");
    RKViewController::registerScreenClass<GameShopViewController>("GameShopViewController",
                                                                  "RKHeaderViewController");
    // The item shop and the shop hub above are separate screens with similar names. Swapping their
    // strings would still compile and would register each class under the other's name.
    RKViewController::registerScreenClass<ShopViewController>("ShopViewController", "RKViewController");
    RKViewController::registerScreenClass<PrizeWheelViewController>("PrizeWheelViewController",
                                                                    "RKViewController");
}

}  // namespace velmora

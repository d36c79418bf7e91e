// Registration of the career screens.
#include "careerscreens/CareerScreens.h"

#include "careerscreens/CreateCharacterViewController.h"
#include "careerscreens/EndOfYearViewController.h"
#include "careerscreens/EventViewController.h"
#include "careerscreens/MessagesViewController.h"
// Staff, market, statistics, achievements and lifestyle.
#include "careerscreens/AchievementViewController.h"
#include "careerscreens/LifestyleViewController.h"
#include "careerscreens/StaffSearchViewController.h"
#include "careerscreens/StaffViewController.h"
#include "careerscreens/StatsViewController.h"
#include "shell/controls/ShellControls.h"

namespace velmora {

void CareerScreens::registerAll() {
    ShellControls::registerAll();
    RKViewController::registerScreenClass<CreateCharacterViewController>("CreateCharacterViewController",
                                                                         "RKViewController");
    RKViewController::registerScreenClass<MessagesViewController>("MessagesViewController", "RKHeaderViewController");
    RKViewController::registerScreenClass<EventViewController>("EventViewController", "RKViewController");
    RKViewController::registerScreenClass<EndOfYearViewController>("EndOfYearViewController", "RKViewController");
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
}

}  // namespace velmora

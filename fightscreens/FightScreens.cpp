// Registration of the fight screens.
#include "fightscreens/FightScreens.h"

#include "fightscreens/BoxingViewController.h"
#include "fightscreens/FightStatsViewController.h"
#include "fightscreens/FightViewController.h"
#include "fightscreens/FighterCompareViewController.h"
#include "fightscreens/OpponentViewController.h"
#include "fightscreens/PurseViewController.h"
#include "fightscreens/ResultsViewController.h"
#include "fightscreens/ScorecardViewController.h"
#include "shell/controls/ShellControls.h"

namespace velmora {

// Puts eight screen classes under string names, so that a screen can be registered by name
// together with the name of its base class. ShellControls::registerAll runs first, before any
// fight screen is added.
void FightScreens::registerAll() {
    ShellControls::registerAll();
    // The template argument is the C++ type, the first string its registered name and the second
    // the name of its base. The compiler does not compare the strings with the type, so renaming a
    // class means editing its string by hand as well.
    RKViewController::registerScreenClass<FightViewController>("FightViewController", "RKViewController");
    // Around the bout: the hub, the opponent list and comparison, the judges, statistics,
    // purse and the week's results.
    RKViewController::registerScreenClass<BoxingViewController>("BoxingViewController",
                                                                "RKHeaderViewController");
    // From here to the end the base is RKViewController again; BoxingViewController above is the
    // one entry that gives RKHeaderViewController instead.
    RKViewController::registerScreenClass<OpponentViewController>("OpponentViewController",
                                                                  "RKViewController");
    RKViewController::registerScreenClass<FighterCompareViewController>("FighterCompareViewController",
                                                                        "RKViewController");
    RKViewController::registerScreenClass<ScorecardViewController>("ScorecardViewController",
                                                                   "RKViewController");
    RKViewController::registerScreenClass<FightStatsViewController>("FightStatsViewController",
                                                                    "RKViewController");
    RKViewController::registerScreenClass<PurseViewController>("PurseViewController", "RKViewController");
    RKViewController::registerScreenClass<ResultsViewController>("ResultsViewController", "RKViewController");
}

}  // namespace velmora

// Registration of the fight screens.
#include "fightscreens/FightScreens.h"

#include "fightscreens/FightViewController.h"
#include "shell/controls/ShellControls.h"

namespace velmora {

void FightScreens::registerAll() {
    ShellControls::registerAll();
    RKViewController::registerScreenClass<FightViewController>("FightViewController", "RKViewController");
}

}  // namespace velmora

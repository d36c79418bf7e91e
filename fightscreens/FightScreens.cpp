// Registration of the fight screens.
#include "fightscreens/FightScreens.h"

#include "shell/controls/ShellControls.h"

namespace velmora {

void FightScreens::registerAll() { ShellControls::registerAll(); }

}  // namespace velmora

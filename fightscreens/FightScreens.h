// Registration of the fight screens, which replace the shell's stand-ins for them.
#pragma once

namespace velmora {

class FightScreens {
public:
    static void registerAll();
};

}  // namespace velmora

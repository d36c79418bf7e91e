// Registration of the fight screens (after ShellScreens::registerAll; again does no harm).
#pragma once

namespace velmora {

class FightScreens {
public:
    static void registerAll();
};

}  // namespace velmora

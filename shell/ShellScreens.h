// Registers the shell's screens and popups (and the in-house controls their scenes use). The
// career and fight screens register themselves (CareerScreens, FightScreens); the game starts
// all three through GameRegistration.
#pragma once

namespace velmora {

class ShellScreens {
public:
    // Safe to call more than once.
    static void registerAll();
};

}  // namespace velmora

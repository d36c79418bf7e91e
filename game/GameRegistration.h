// Everything the game registers before its first screen: the weekly event roll, the fight
// records' archive classes, the shell's screens and controls, and the career and fight screens.
// The app, the render tool and the whole-game tests start the same way.
#pragma once

namespace velmora {

class GameRegistration {
public:
    static void registerAll();
};

}  // namespace velmora

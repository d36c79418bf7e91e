// Everything the game registers before its first screen: the weekly event roll, the fight
// records' archive classes, the shell's screens and controls, and the career screens (which
// replace the shell's stand-ins). The app and the render tool start the same way.
#pragma once

namespace velmora {

class GameRegistration {
public:
    static void registerAll();
};

}  // namespace velmora

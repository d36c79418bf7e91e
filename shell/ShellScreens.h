// Registers the shell's screens and popups (and the in-house controls their scenes use), and the stand-ins
// for the screens that later parts of the game fill in (each under that screen's class name, so a real screen
// registered afterwards under the same name replaces its stand-in).
#pragma once
#include <string>
#include <vector>

namespace velmora {

class ShellScreens {
public:
    // Safe to call more than once.
    static void registerAll();
    // Class names of the stand-ins, full screens and hubs.
    static const std::vector<std::string>& pendingScreens();
    static const std::vector<std::string>& pendingHubs();
    static const std::vector<std::string>& pendingPopups();
};

}  // namespace velmora

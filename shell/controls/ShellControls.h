// Registers the in-house controls and effect views as scene view types, so storyboards can
// name them ("RKButton", "RKEnergyBar", "RKAvatarView", ...). Safe to call more than once;
// a type already registered is left as it is.
#pragma once

namespace velmora {

class ShellControls {
public:
    static void registerAll();
};

}  // namespace velmora

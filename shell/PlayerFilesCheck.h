// The player's files read and checked at launch, before the first screen, so that damage to
// any of them is found together: each damaged file is kept aside and the title screen tells
// of them all in one dialog, and Continue is offered only for a whole career.
#pragma once

namespace velmora {

class PlayerFilesCheck {
public:
    // After the store's pass phrase is set. The options file is read by then already.
    static void atLaunch();
};

}  // namespace velmora

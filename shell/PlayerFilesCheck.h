// The player's files read and checked at launch, before the first screen, so that damage to
// any of them is found together: each damaged file is kept aside, a documents folder nothing
// can be written in is found, and the title screen tells of them all in one dialog, and
// Continue is offered only for a whole career.
#pragma once
#include <functional>
#include <string>

namespace velmora {

class PlayerFilesCheck {
public:
    // After the options file is read. The keychain is checked at once; the career file (read,
    // decrypted and decoded whole: the longest step of a launch) on the background pool, so
    // the first frames are drawn meanwhile. `passPhrase` opens the career store.
    static void atLaunch(std::string passPhrase);
    // Runs `block` on the main thread once the latest launch's check is done: at once when it
    // is (or when no launch started one). Nothing may read the career before then.
    static void whenDone(std::function<void()> block);
};

}  // namespace velmora

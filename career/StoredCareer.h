// The career as the store holds it. Its twelve entries are one career: it counts only when
// every entry is there, decrypts, decodes to its own component's class, and the world holds
// the player's boxer in his own class. Anything less is damage: the whole file is kept aside
// (renamed, the player told once) before a component of it can be played on or a new
// career saved over it.
#pragma once
#include <optional>

#include "career/UserManager.h"

namespace velmora {

class StoredCareer {
public:
    // The twelve components of the stored career; nullopt when none is stored or when it is
    // not whole (the file is kept aside first).
    static std::optional<UserManager::Components> load();
    // The same check, made once for each reading of the career file from the disk: at
    // launch, so the title screen tells of damage and offers Continue only for a whole
    // career, and before a save, so a new career never replaces a file that was not whole.
    static void checkOnce();
    // Whether the store holds the twelve entries. Once checked, a file holding them is a
    // whole career: the game writes all twelve together.
    static bool isStored();
};

}  // namespace velmora

// The root of one career: its UserManager, which owns the staff pool it hires from.
// A CareerHost holds the current root and builds a fresh one for a new career; the world's
// fixed data is no career's (WorldTables). Components, fights, events and screens are handed
// their career; the root is reached through the host where a career is started, loaded or
// saved whole.
#pragma once
#include <memory>

namespace velmora {

class UserManager;

class GameFactory {
public:
    // Load or save the career, logging the time taken. loadAll returns false when no
    // whole career is stored (the components then stay as they were); saveAll returns false
    // when the store could not be written (the previous career then stays as it was).
    bool loadAll();
    bool saveAll();
    // Empties the staff pool; the career goes with the root.
    void closeAll();

    const std::shared_ptr<UserManager>& userManager() const { return userManager_; }

    // Registers the saved classes (once per process) and builds an empty career.
    GameFactory();
    ~GameFactory();
    GameFactory(const GameFactory&) = delete;
    GameFactory& operator=(const GameFactory&) = delete;

private:
    std::shared_ptr<UserManager> userManager_;
};

}  // namespace velmora

// The one process-wide root of the career, created on first use and dropped before a new
// career. Owns the DataManager (the staff pool) and the UserManager; the world's fixed data
// is not the career's (WorldTables). Components,
// fights, events and screens are handed their career; the root is reached where a career is
// started, loaded, saved whole or handed to a new screen.
#pragma once
#include <memory>

namespace velmora {

class CareerHost;
class DataManager;
class UserManager;

class GameFactory {
public:
    // The root, built on first use.
    static GameFactory& sharedInstance();
    static DataManager& sharedDataManager();
    static UserManager& sharedUserManager();
    // Tidies up every manager and drops the root; nothing is saved. No root: nothing.
    static void closeFactory();
    static bool exists();
    // The host behind the calls above, for the screen factory while callers move to their own.
    static CareerHost* legacyHost();

    // Load or save every manager, logging the time taken. loadAll returns false when no
    // whole career is stored (the components then stay as they were); saveAll returns false
    // when the store could not be written (the previous career then stays as it was).
    bool loadAll();
    bool saveAll();
    void resetAll();
    void closeAll();

    const std::shared_ptr<DataManager>& dataManager() const { return dataManager_; }
    const std::shared_ptr<UserManager>& userManager() const { return userManager_; }

    GameFactory();
    ~GameFactory();
    GameFactory(const GameFactory&) = delete;
    GameFactory& operator=(const GameFactory&) = delete;

private:
    void buildAll();

    std::shared_ptr<DataManager> dataManager_;
    std::shared_ptr<UserManager> userManager_;
};

}  // namespace velmora

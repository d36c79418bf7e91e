// The one process-wide root of the career, created on first use and dropped before a new
// career. Owns the DataManager, AvatarManager, UserManager and GridLookupManager. Components,
// fights, events and screens are handed their career; the root is reached where a career is
// started, loaded, saved whole or handed to a new screen.
#pragma once
#include <memory>

namespace velmora {

class DataManager;
class AvatarManager;
class UserManager;
class GridLookupManager;

class GameFactory {
public:
    // The root, built on first use (managers first, then the balance tables).
    static GameFactory& sharedInstance();
    static DataManager& sharedDataManager();
    static AvatarManager& sharedAvatarManager();
    static UserManager& sharedUserManager();
    static GridLookupManager& sharedGridLookupManager();
    // Tidies up every manager and drops the root; nothing is saved. No root: nothing.
    static void closeFactory();
    static bool exists();

    // Load or save every manager, logging the time taken. loadAll returns false when no
    // whole career is stored (the components then stay as they were); saveAll returns false
    // when the store could not be written (the previous career then stays as it was).
    bool loadAll();
    bool saveAll();
    void resetAll();
    void closeAll();
    void onInstanceCreation();

    const std::shared_ptr<DataManager>& dataManager() const { return dataManager_; }
    const std::shared_ptr<AvatarManager>& avatarManager() const { return avatarManager_; }
    const std::shared_ptr<UserManager>& userManager() const { return userManager_; }
    const std::shared_ptr<GridLookupManager>& gridLookupManager() const { return gridLookupManager_; }
    void setDataManager(std::shared_ptr<DataManager> m) { dataManager_ = std::move(m); }
    void setAvatarManager(std::shared_ptr<AvatarManager> m) { avatarManager_ = std::move(m); }
    void setUserManager(std::shared_ptr<UserManager> m) { userManager_ = std::move(m); }
    void setGridLookupManager(std::shared_ptr<GridLookupManager> m) { gridLookupManager_ = std::move(m); }

    GameFactory();
    ~GameFactory();
    GameFactory(const GameFactory&) = delete;
    GameFactory& operator=(const GameFactory&) = delete;

private:
    void buildAll();

    std::shared_ptr<DataManager> dataManager_;
    std::shared_ptr<AvatarManager> avatarManager_;
    std::shared_ptr<UserManager> userManager_;
    std::shared_ptr<GridLookupManager> gridLookupManager_;
};

}  // namespace velmora

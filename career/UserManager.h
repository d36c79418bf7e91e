// Owner of the twelve saved career components. Fans out, in fixed orders, a new career,
// the weekly tick, the season roll-over, saving and loading.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "career/AvatarContainer.h"

namespace velmora {

class DataManager;
class UserBoxer;
class UserFinance;
class GameData;
class UserSeason;
class UserStats;
class UserAchievements;
class UserEvents;
class UserInvestments;
class UserEndorsements;
class UserMessages;
class UserStaff;
class UserSettings;

// Held by the root through a shared pointer; a block that runs later holds a weak one
// (weak_from_this) and does nothing once this career is gone.
class UserManager : public std::enable_shared_from_this<UserManager> {
public:
    // The twelve components, each in its plain initialisation and attached to this career;
    // no career yet.
    UserManager();
    ~UserManager();
    UserManager(const UserManager&) = delete;
    UserManager& operator=(const UserManager&) = delete;

    using Step = std::function<void()>;

    // The twelve saved components, one of each class, in the order of kStoreKeys.
    struct Components {
        std::shared_ptr<GameData> gameData;
        std::shared_ptr<UserBoxer> userBoxer;
        std::shared_ptr<UserStats> userStats;
        std::shared_ptr<UserFinance> userFinance;
        std::shared_ptr<UserSeason> userSeason;
        std::shared_ptr<UserAchievements> userAchievements;
        std::shared_ptr<UserEvents> userEvents;
        std::shared_ptr<UserInvestments> userInvestments;
        std::shared_ptr<UserEndorsements> userEndorsements;
        std::shared_ptr<UserMessages> userMessages;
        std::shared_ptr<UserStaff> userStaff;
        std::shared_ptr<UserSettings> userSettings;
    };

    // A new career in class 6; staffPool().loadData() must have run first.
    void newGame(const std::string& firstName, const std::string& surname, const std::string& countryCode,
                 std::shared_ptr<AvatarContainer> avatar);
    // The same new career cut into short steps (the world's rosters one class at a time),
    // each a few milliseconds, to be run in this order, one per frame if need be; newGame
    // runs exactly these. The steps hold the components they change.
    std::vector<Step> newGameSteps(const std::string& firstName, const std::string& surname,
                                   const std::string& countryCode, std::shared_ptr<AvatarContainer> avatar);
    // After a load: the player's boxer back into his class list.
    void continueGame();
    void processWeek();
    void newSeason();
    // True in weeks 0 to 3 of 2021.
    bool introInProgress() const;

    // Archives the twelve components here and has them encrypted and written, in one atomic
    // replace of the career file, on the store's writer thread (StoreWriter::flush waits
    // for it). False (and logged) when the career file cannot be written at all; a failed
    // write leaves the previously stored career untouched. A failure is posted for the
    // player once for a run of failed saves (StoreNotices); each save point tries again.
    bool save();
    // Replaces the twelve components with the stored career when it is whole (see
    // StoredCareer). Otherwise false, and not one component changes: a career that is not
    // whole has its file kept aside and the player told.
    bool load();
    void debug() const;

    const std::shared_ptr<UserBoxer>& userBoxer() const { return components_.userBoxer; }
    const std::shared_ptr<UserFinance>& userFinance() const { return components_.userFinance; }
    const std::shared_ptr<GameData>& gameData() const { return components_.gameData; }
    const std::shared_ptr<UserSeason>& userSeason() const { return components_.userSeason; }
    const std::shared_ptr<UserStats>& userStats() const { return components_.userStats; }
    const std::shared_ptr<UserAchievements>& userAchievements() const { return components_.userAchievements; }
    const std::shared_ptr<UserEvents>& userEvents() const { return components_.userEvents; }
    const std::shared_ptr<UserInvestments>& userInvestments() const { return components_.userInvestments; }
    const std::shared_ptr<UserEndorsements>& userEndorsements() const { return components_.userEndorsements; }
    const std::shared_ptr<UserMessages>& userMessages() const { return components_.userMessages; }
    const std::shared_ptr<UserStaff>& userStaff() const { return components_.userStaff; }
    const std::shared_ptr<UserSettings>& userSettings() const { return components_.userSettings; }

    // The pool of staff this career hires from and dismisses to (empty until its loadData);
    // owned here so whoever holds the career holds its pool.
    DataManager& staffPool() const;

    // The year (from 2021) and the week of the year (0 to 51) of this career.
    int32_t year() const;
    int32_t weekOfYear() const;

    // The twelve store keys, in the order of writing and reading.
    static const char* const kStoreKeys[12];
    // The twelve saved components, in the order of kStoreKeys.
    std::array<std::shared_ptr<const platform::Archivable>, 12> savedComponents() const;

private:
    template <class Fn>
    void forEachInTickOrder(Fn&& fn);
    // Tells each of the twelve components that it belongs to this career.
    void attachComponents();

    Components components_;
    std::unique_ptr<DataManager> staffPool_;
};

}  // namespace velmora

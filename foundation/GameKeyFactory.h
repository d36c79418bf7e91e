// The keychain items of this installation: the install id (created on first read) and the
// times at which the daily and hourly reward wheels are next ready. Each value is kept as a
// keyed archive in one generic-password item whose service and account are its key.
#pragma once
#include <optional>
#include <string>

#include "foundation/Date.h"

namespace velmora {

class GameKeyFactory {
public:
    static constexpr const char* kGameUUID = "Velmora_GameUUID";
    static constexpr const char* kDailyReward = "Velmora_GameDailyReward";
    static constexpr const char* kHourlyReward = "Velmora_GameHourlyReward";

    // The install id, a 36-character upper-case UUID text. The first read stores a new one.
    // When the keychain cannot keep it, the id made for this run is logged and used for the
    // rest of the process, so the support screens never show an empty id.
    static std::string getGameUUID();
    static void setGameUUID(const std::string& uuid);

    static std::optional<Date> getNextDailyRewardDate();
    static std::optional<Date> getNextHourlyRewardDate();
    // No date clears the time.
    static void setNextDailyRewardDate(const std::optional<Date>& date);
    static void setNextHourlyRewardDate(const std::optional<Date>& date);

    // Both delete the two reward times; the install id always stays.
    static void deleteGame();
    static void deleteAll();
    static void debug();

    // A new random (version 4) UUID as upper-case text.
    static std::string makeUUID();
};

}  // namespace velmora

// The five local reminders set when the game goes to the background: the daily and hourly
// reward wheels becoming ready (10 s after the keychain's reward times) and the three
// weekly event fights (00:00:00 of the next event day by the server date). Each is added
// only with full permission and replaces a pending request of the same identifier.
#pragma once
#include <optional>
#include <string>

#include "foundation/Date.h"
#include "platform/notify/LocalNotifications.h"

namespace velmora {

class RKNotifications {
public:
    static constexpr const char* kDailyId = "Velmo_Daily";
    static constexpr const char* kHourlyId = "Velmo_Hourly";
    static constexpr const char* kEventMoneyId = "Velmo_EventMoney";
    static constexpr const char* kEventShardId = "Velmo_EventShard";
    static constexpr const char* kEventMedalId = "Velmo_EventMedal";
    static constexpr double kRewardDelaySeconds = 10;

    // The title and body; the sound is the platform's default.
    struct Content {
        std::string title;
        std::string body;
    };

    static void requestAuthorisation();

    static void scheduleDailyNotification();
    static void scheduleHourlyNotification();
    static void scheduleEventMoneyNotification();
    static void scheduleEventShardNotification();
    static void scheduleEventMedalNotification();
    // All five, in the order the application uses on entering the background.
    static void scheduleAll();

    static void scheduleIntervalNotificationWithId(const std::string& identifier, const Content& content,
                                                   double interval);
    static void scheduleCalendarNotificationWithId(const std::string& identifier, const Content& content,
                                                   Date fireDate);

    // Seconds from the server time to the reward time plus 10, or -1 when there is no reward
    // time, no server time, or the reward is already ready.
    static float dailyToInterval();
    static float hourlyToInterval();
    // 00:00:00 of the next day with that weekday (1..7) by the server date whose midnight
    // is still to come; none when not synced or for a weekday outside 1..7.
    static std::optional<Date> dateToDayOfWeek(int weekday);

    // Development aids: a test notification 15 s from now.
    static void scheduleTestIntervalNotification();
    static void scheduleTestCalendarNotification();
};

}  // namespace velmora

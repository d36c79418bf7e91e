// Building the reminder requests from the keychain's reward times and the server clock.
#include "foundation/RKNotifications.h"

#include "foundation/EventWeekday.h"
#include "foundation/GameKeyFactory.h"
#include "foundation/LanguageHelper.h"
#include "foundation/ServerDateSession.h"
#include "foundation/TimeHelper.h"
#include "platform/log/Log.h"

namespace velmora {
namespace {

using platform::LocalNotifications;
using platform::NotificationAuthorisation;
using platform::NotificationRequest;
using platform::NotificationTrigger;

RKNotifications::Content textsOf(const char* titleKey, const char* bodyKey) {
    return {LanguageHelper::get(titleKey), LanguageHelper::get(bodyKey)};
}

// Adds the request when the settings show full permission (not provisional).
void addWhenAuthorised(const std::string& identifier, const RKNotifications::Content& content,
                       const NotificationTrigger& trigger) {
    auto& centre = LocalNotifications::shared();
    if (centre.authorisationStatus() != NotificationAuthorisation::Authorised) return;
    NotificationRequest request;
    request.identifier = identifier;
    request.title = content.title;
    request.body = content.body;
    request.sound = true;
    request.trigger = trigger;
    centre.add(request);
    platform::logLine("RKNotifications - triggerNotificationWithId - All Good");
}

float rewardInterval(const std::optional<Date>& rewardDate) {
    if (!rewardDate) return -1;
    const auto serverDate = ServerDateSession::sharedInstance().getServerDate();
    if (!serverDate) return -1;
    const int64_t seconds = TimeHelper::secsBetweenDate(*serverDate, *rewardDate);
    if (seconds < 1) return -1;
    return static_cast<float>(seconds) + static_cast<float>(RKNotifications::kRewardDelaySeconds);
}

void scheduleReward(const char* identifier, float interval, const char* titleKey, const char* bodyKey) {
    if (interval < 0) return;
    RKNotifications::scheduleIntervalNotificationWithId(identifier, textsOf(titleKey, bodyKey), interval);
}

void scheduleEvent(const char* identifier, int weekday, const char* titleKey, const char* bodyKey) {
    const auto date = RKNotifications::dateToDayOfWeek(weekday);
    if (!date) return;
    RKNotifications::scheduleCalendarNotificationWithId(identifier, textsOf(titleKey, bodyKey), *date);
}

}  // namespace

void RKNotifications::requestAuthorisation() {
    if (LocalNotifications::shared().requestAuthorisation())
        platform::logLine("RKNotifications - allowNotifications :All good");
    else
        platform::logWarning("RKNotifications - allowNotifications :Something went wrong");
}

void RKNotifications::scheduleDailyNotification() {
    scheduleReward(kDailyId, dailyToInterval(), "Notify_DailyTitle", "Notify_DailyBody");
}

void RKNotifications::scheduleHourlyNotification() {
    scheduleReward(kHourlyId, hourlyToInterval(), "Notify_HourlyTitle", "Notify_HourlyBody");
}

void RKNotifications::scheduleEventMoneyNotification() {
    scheduleEvent(kEventMoneyId, EVENT_WEEKDAY_MONEY, "Notify_EventMoneyTitle", "Notify_EventMoneyBody");
}

void RKNotifications::scheduleEventShardNotification() {
    scheduleEvent(kEventShardId, EVENT_WEEKDAY_SHARDS, "Notify_EventShardTitle", "Notify_EventShardBody");
}

void RKNotifications::scheduleEventMedalNotification() {
    scheduleEvent(kEventMedalId, EVENT_WEEKDAY_MEDALS, "Notify_EventMedalTitle", "Notify_EventMedalBody");
}

void RKNotifications::scheduleAll() {
    platform::logLine("Adding notifications...");
    scheduleDailyNotification();
    scheduleHourlyNotification();
    scheduleEventMoneyNotification();
    scheduleEventShardNotification();
    scheduleEventMedalNotification();
}

void RKNotifications::scheduleIntervalNotificationWithId(const std::string& identifier,
                                                         const Content& content, double interval) {
    NotificationTrigger trigger;
    trigger.interval = interval;
    addWhenAuthorised(identifier, content, trigger);
}

void RKNotifications::scheduleCalendarNotificationWithId(const std::string& identifier,
                                                         const Content& content, Date fireDate) {
    NotificationTrigger trigger;
    trigger.year = static_cast<int>(TimeHelper::getYearNo(fireDate));
    trigger.month = static_cast<int>(TimeHelper::getMonthNo(fireDate));
    trigger.day = static_cast<int>(TimeHelper::getDayNo(fireDate));
    trigger.hour = static_cast<int>(TimeHelper::getHourNo(fireDate));
    trigger.minute = static_cast<int>(TimeHelper::getMinuteNo(fireDate));
    trigger.second = static_cast<int>(TimeHelper::getSecondNo(fireDate));
    addWhenAuthorised(identifier, content, trigger);
}

float RKNotifications::dailyToInterval() {
    return rewardInterval(GameKeyFactory::getNextDailyRewardDate());
}

float RKNotifications::hourlyToInterval() {
    return rewardInterval(GameKeyFactory::getNextHourlyRewardDate());
}

std::optional<Date> RKNotifications::dateToDayOfWeek(int weekday) {
    const auto now = ServerDateSession::sharedInstance().getServerDate();
    if (!now) return std::nullopt;
    const Date today = TimeHelper::buildDateAndTimeWithDay(
        static_cast<int32_t>(TimeHelper::getDayNo(*now)), static_cast<int32_t>(TimeHelper::getMonthNo(*now)),
        static_cast<int32_t>(TimeHelper::getYearNo(*now)), 0, 0, 0);
    // Today's midnight has nearly always passed already, and a reminder set for a moment in
    // the past never shows; the search goes on to next week's day in that case.
    std::optional<Date> day = today;
    for (int i = 0; i <= 7 && day; ++i) {
        if (TimeHelper::getDayOfWeek(*day) == weekday && *day > *now) return day;
        day = TimeHelper::addToDate(day, 1, 0, 0, 0);
    }
    return std::nullopt;
}

void RKNotifications::scheduleTestIntervalNotification() {
    scheduleIntervalNotificationWithId("Velmo_TestInterval", {"Test Title", "This is a test message"}, 15);
}

void RKNotifications::scheduleTestCalendarNotification() {
    const auto fire = TimeHelper::addToTime(Date::now(), 0, 0, 15);
    scheduleCalendarNotificationWithId("Velmo_TestCalendar", {"Test Title", "This is a test message"}, *fire);
}

}  // namespace velmora

// The five reminders built from the keychain's reward times and the server clock.
#include <gtest/gtest.h>

#include "ScopedTimeZone.h"
#include "foundation/GameKeyFactory.h"
#include "foundation/LanguageHelper.h"
#include "foundation/RKNotifications.h"
#include "foundation/ServerDateSession.h"
#include "foundation/TimeHelper.h"
#include "platform/keychain/Keychain.h"
#include "platform/notify/LocalNotifications.h"
#include "platform/runloop/RunLoop.h"
#include "support/RecordingNotificationService.h"
#include "support/TestSupport.h"

namespace velmora {
namespace {

using platform::LocalNotifications;
using platform::NotificationAuthorisation;
using platform::NotificationRequest;

// Schedules reminders through the process-wide notification centre, keychain and server clock,
// then reads back the requests left pending. Since those objects outlive a single test, the
// fixture resets them before and after. A test first gives the clock a time, then stores reward
// dates, then schedules, and finally looks a request up by its identifier. Reward reminders carry
// an interval in seconds and event reminders carry calendar fields, so the two kinds are compared
// in different ways. One test goes further and follows a reminder through virtual time to the
// desktop service.
class RKNotificationsTest : public ::testing::Test {
protected:
    // Members are constructed before this body runs, so the London zone is already in force when
    // the shared objects are reset.
    RKNotificationsTest() {
        platform::Keychain::resetShared();
        centre().removeAllPending();
        // Scheduling adds nothing under the other statuses tried below, so full permission is the
        // starting point and a test that wants less sets it itself.
        centre().setAuthorisationStatus(NotificationAuthorisation::Authorised);
        LanguageHelper::setLanguage(0);
    }
    ~RKNotificationsTest() override {
        // Makes the shared clock forget its time. NoServerTimeAddsNothing asserts an unsynced
        // clock at its start and would fail if an earlier test's time were still held.
        clock().applicationDidEnterBackground();
        centre().deliverThrough(nullptr);
        // Drops a wall clock function installed by a test, so later tests do not go on reading
        // that test's virtual time.
        centre().setWallClock({});
        centre().removeAllPending();
        centre().setAuthorisationStatus(NotificationAuthorisation::Authorised);
        platform::Keychain::resetShared();
    }
    static LocalNotifications& centre() { return LocalNotifications::shared(); }
    static ServerDateSession& clock() { return ServerDateSession::sharedInstance(); }

    // ASSERT_TRUE needs a function returning void. When it fails it leaves just this helper; the
    // calling test carries on with the failure recorded.
    static void serverTimeIs(Date date) { ASSERT_TRUE(clock().acceptServerDate(date, {})); }
    // Takes the parts from year down to second, while the helper wants day, month, year, second,
    // minute, hour. The reordering matters because all of them are plain integers and a swap would
    // still compile.
    static Date local(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
        return TimeHelper::buildDateAndTimeWithDay(d, mo, y, s, mi, h);
    }
    // Returns the address of the list element itself, or null when no request has the identifier.
    // Tests look it up again after scheduling instead of holding on to an older pointer.
    static const NotificationRequest* pending(const std::string& id) {
        for (const auto& r : centre().pending())
            if (r.identifier == id) return &r;
        return nullptr;
    }
    // Rebuilds a date from the six calendar fields and formats it with its weekday, so an
    // expectation covers day name, date and time at once. A trigger lacking any field gives
    // "(incomplete)", which matches no expected text, and the empty optionals are not
    // dereferenced.
    static std::string fireText(const NotificationRequest& r) {
        const auto& t = r.trigger;
        if (!t.year || !t.month || !t.day || !t.hour || !t.minute || !t.second) return "(incomplete)";
        return TimeHelper::dateToString(local(*t.year, *t.month, *t.day, *t.hour, *t.minute, *t.second),
                                        "EEE yyyy-MM-dd HH:mm:ss");
    }

    test::ScopedTimeZone zone_{test::kLondon};
    test::TempDocuments docs_;
};

TEST_F(RKNotificationsTest, RewardRemindersFireTenSecondsAfterTheRewardTime) {
    const Date now = local(2024, 6, 10, 12);
    serverTimeIs(now);
    GameKeyFactory::setNextDailyRewardDate(now.addingSeconds(3600));
    // The fraction shows where the cut happens: 59.9 becomes 59 and then 59 + 10 = 69. Rounding
    // first would give 70, and no cut at all 69.9.
    GameKeyFactory::setNextHourlyRewardDate(now.addingSeconds(59.9));
    RKNotifications::scheduleDailyNotification();
    RKNotifications::scheduleHourlyNotification();

    const auto* daily = pending(RKNotifications::kDailyId);
    ASSERT_NE(daily, nullptr);
    EXPECT_EQ(daily->trigger.interval, 3610.0);
    EXPECT_FALSE(daily->trigger.repeats);
    EXPECT_EQ(daily->title, LanguageHelper::get("Notify_DailyTitle"));
    EXPECT_EQ(daily->body, LanguageHelper::get("Notify_DailyBody"));
    EXPECT_NE(daily->title, "Notify_DailyTitle");  // the text exists in the language table
    EXPECT_TRUE(daily->sound);
    const auto* hourly = pending(RKNotifications::kHourlyId);
    ASSERT_NE(hourly, nullptr);
    EXPECT_EQ(hourly->trigger.interval, 69.0);  // whole seconds, then the 10 s
    EXPECT_EQ(hourly->title, LanguageHelper::get("Notify_HourlyTitle"));
    EXPECT_NE(hourly->body, "Notify_HourlyBody");
}

// A reward that is due, overdue or has no stored time yields -1 as its interval. Scheduling then
// leaves the centre untouched: it neither adds a request nor removes the one already pending.
TEST_F(RKNotificationsTest, ReadyOrMissingRewardAddsNoReminderAndKeepsAnEarlierOne) {
    const Date now = local(2024, 6, 10, 12);
    serverTimeIs(now);
    GameKeyFactory::setNextDailyRewardDate(now.addingSeconds(100));
    RKNotifications::scheduleDailyNotification();
    ASSERT_NE(pending(RKNotifications::kDailyId), nullptr);

    // Exactly due, due in less than a whole second (0.9 is cut to 0), and 50 seconds overdue.
    for (double offset : {0.0, 0.9, -50.0}) {
        GameKeyFactory::setNextDailyRewardDate(now.addingSeconds(offset));
        EXPECT_EQ(RKNotifications::dailyToInterval(), -1) << offset;
        RKNotifications::scheduleDailyNotification();
        // Still 100 + 10 from the first scheduling, which proves that the later calls did not
        // replace the request.
        EXPECT_EQ(pending(RKNotifications::kDailyId)->trigger.interval, 110.0);
    }
    GameKeyFactory::setNextHourlyRewardDate(std::nullopt);
    EXPECT_EQ(RKNotifications::hourlyToInterval(), -1);
    RKNotifications::scheduleHourlyNotification();
    EXPECT_EQ(pending(RKNotifications::kHourlyId), nullptr);
}

// Event reminders fire at the local midnight that opens the next Sunday, Tuesday or Friday. From
// Monday the 10th that is six, one and four days ahead, and the 15:30 of the server time does not
// carry over.
TEST_F(RKNotificationsTest, EventRemindersOnAMonday) {
    serverTimeIs(local(2024, 6, 10, 15, 30));  // Monday
    RKNotifications::scheduleAll();
    const auto* money = pending(RKNotifications::kEventMoneyId);
    const auto* shard = pending(RKNotifications::kEventShardId);
    const auto* medal = pending(RKNotifications::kEventMedalId);
    // Stops the test before the dereferences below if one of the three requests is absent.
    ASSERT_TRUE(money && shard && medal);
    EXPECT_EQ(fireText(*money), "Sun 2024-06-16 00:00:00");
    EXPECT_EQ(fireText(*shard), "Tue 2024-06-11 00:00:00");
    EXPECT_EQ(fireText(*medal), "Fri 2024-06-14 00:00:00");
    // An event reminder is tied to a calendar moment, so the interval used by the reward reminders
    // stays unset.
    EXPECT_FALSE(money->trigger.interval);
    EXPECT_FALSE(money->trigger.repeats);
    EXPECT_EQ(money->title, LanguageHelper::get("Notify_EventMoneyTitle"));
    EXPECT_EQ(shard->body, LanguageHelper::get("Notify_EventShardBody"));
    EXPECT_EQ(medal->title, LanguageHelper::get("Notify_EventMedalTitle"));
    // A key without a text comes back as the key itself. The comparisons above would still hold in
    // that case, since both sides would get the same key, so the texts are tested separately here.
    for (const char* key : {"Notify_EventMoneyTitle", "Notify_EventMoneyBody", "Notify_EventShardTitle",
                            "Notify_EventShardBody", "Notify_EventMedalTitle", "Notify_EventMedalBody"})
        EXPECT_NE(LanguageHelper::get(key), key);
}

// Just the reminder whose weekday is today jumps a full seven days. Tuesday and Friday are still
// ahead, two and five days away, and keep their places in the coming week.
TEST_F(RKNotificationsTest, OnTheEventDayTheReminderMovesToNextWeek) {
    // Sunday 10:00: this Sunday's midnight is gone, so the money reminder is next Sunday's.
    serverTimeIs(local(2024, 6, 16, 10));
    RKNotifications::scheduleAll();
    EXPECT_EQ(fireText(*pending(RKNotifications::kEventMoneyId)), "Sun 2024-06-23 00:00:00");
    EXPECT_EQ(fireText(*pending(RKNotifications::kEventShardId)), "Tue 2024-06-18 00:00:00");
    EXPECT_EQ(fireText(*pending(RKNotifications::kEventMedalId)), "Fri 2024-06-21 00:00:00");
}

// dateToDayOfWeek numbers the days from 1 for Sunday, so 3 is Tuesday and 6 is Friday, and returns
// the local midnight of the next such day after today.
TEST_F(RKNotificationsTest, EventDaysAcrossTheYearEndAndTheClockChange) {
    serverTimeIs(local(2024, 12, 30, 9));  // Monday
    EXPECT_EQ(RKNotifications::dateToDayOfWeek(1), local(2025, 1, 5));
    EXPECT_EQ(RKNotifications::dateToDayOfWeek(3), local(2024, 12, 31));
    clock().applicationDidEnterBackground();
    serverTimeIs(local(2024, 3, 29, 9));  // Friday before summer time begins
    EXPECT_EQ(RKNotifications::dateToDayOfWeek(1), local(2024, 3, 31));
    // Today is itself a Friday, so the answer lies a week on, past a day of 23 hours. Adding 7 ×
    // 86400 seconds to the midnight of 29 March would land on 01:00 summer time, hence the need
    // for calendar arithmetic.
    EXPECT_EQ(RKNotifications::dateToDayOfWeek(6), local(2024, 4, 5));
    // 0 and 8 lie just outside the range 1 to 7 and give no date.
    EXPECT_FALSE(RKNotifications::dateToDayOfWeek(0));
    EXPECT_FALSE(RKNotifications::dateToDayOfWeek(8));
}

// Both rewards lie in the future by the computer's clock, yet that clock is not used as a
// substitute: without a server time neither the reward nor the event reminders are added.
TEST_F(RKNotificationsTest, NoServerTimeAddsNothing) {
    GameKeyFactory::setNextDailyRewardDate(Date::now().addingSeconds(3600));
    GameKeyFactory::setNextHourlyRewardDate(Date::now().addingSeconds(600));
    ASSERT_FALSE(clock().isSynced());
    RKNotifications::scheduleAll();
    EXPECT_TRUE(centre().pending().empty());
}

// The clock is synced and a reward is an hour away, so permission is the sole thing missing.
// Provisional permission counts as too little, just like a refusal.
TEST_F(RKNotificationsTest, WithoutFullPermissionNothingIsAdded) {
    serverTimeIs(local(2024, 6, 10, 12));
    GameKeyFactory::setNextDailyRewardDate(local(2024, 6, 10, 13));
    for (auto status : {NotificationAuthorisation::Denied, NotificationAuthorisation::Provisional,
                        NotificationAuthorisation::NotDetermined}) {
        centre().setAuthorisationStatus(status);
        test::CapturedLog log;
        RKNotifications::scheduleAll();
        EXPECT_TRUE(centre().pending().empty());
        EXPECT_FALSE(log.contains("All Good"));
    }
}

// Asking from the undetermined state ends in success, and asking after a refusal ends in failure.
// Both outcomes go to one captured log, but their texts differ, so the first message cannot
// satisfy the second expectation.
TEST_F(RKNotificationsTest, PermissionRequestIsLogged) {
    test::CapturedLog log;
    centre().setAuthorisationStatus(NotificationAuthorisation::NotDetermined);
    RKNotifications::requestAuthorisation();
    EXPECT_TRUE(log.contains("RKNotifications - allowNotifications :All good"));
    centre().setAuthorisationStatus(NotificationAuthorisation::Denied);
    RKNotifications::requestAuthorisation();
    EXPECT_TRUE(log.contains("RKNotifications - allowNotifications :Something went wrong"));
}

TEST_F(RKNotificationsTest, TheDailyReminderReachesTheDesktopOnceWithItsTexts) {
    using platform::RunLoop;
    RunLoop::resetMain();
    const Date now = local(2024, 6, 10, 12);
    serverTimeIs(now);
    // Ties the centre's wall clock to the run loop, so advancing virtual time also moves the time
    // of delivery. The lambda copies now and stays valid until the destructor removes it, after
    // this body has ended.
    centre().setWallClock([now] { return now.secondsSince1970() + RunLoop::main().now(); });
    auto desktop = std::make_shared<test::RecordingNotificationService>();
    centre().deliverThrough(desktop);
    GameKeyFactory::setNextDailyRewardDate(now.addingSeconds(3600));
    RKNotifications::scheduleDailyNotification();

    // The reminder is due at 3600 + 10 = 3610 seconds, so one second is still missing here and the
    // following advance(1) reaches it exactly.
    RunLoop::main().advance(3609);
    RunLoop::main().waitForBackground();
    EXPECT_TRUE(desktop->asked().empty());
    RunLoop::main().advance(1);
    // Background work has to finish before the recorded messages are read, otherwise the list
    // could still be empty.
    RunLoop::main().waitForBackground();
    auto shown = desktop->asked();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].title, LanguageHelper::get("Notify_DailyTitle"));
    EXPECT_EQ(shown[0].body, LanguageHelper::get("Notify_DailyBody"));
    // A whole further day passes without a second message, because the request does not repeat.
    RunLoop::main().advance(86400);
    RunLoop::main().waitForBackground();
    EXPECT_EQ(desktop->asked().size(), 1u);
    RunLoop::resetMain();
}

// A request with the same identifier takes the place of the earlier one, so the interval follows
// the newer reward date: 900 + 10 = 910. The total of four is the daily reminder plus the three
// event reminders.
TEST_F(RKNotificationsTest, ScheduleAgainReplacesThePendingRequest) {
    const Date now = local(2024, 6, 10, 12);
    serverTimeIs(now);
    GameKeyFactory::setNextDailyRewardDate(now.addingSeconds(500));
    RKNotifications::scheduleAll();
    GameKeyFactory::setNextDailyRewardDate(now.addingSeconds(900));
    RKNotifications::scheduleAll();
    int daily = 0;
    for (const auto& r : centre().pending()) daily += r.identifier == RKNotifications::kDailyId;
    EXPECT_EQ(daily, 1);
    EXPECT_EQ(pending(RKNotifications::kDailyId)->trigger.interval, 910.0);
    EXPECT_EQ(centre().pending().size(), 4u);  // no hourly reward time
}

}  // namespace
}  // namespace velmora

// The event queue kept by the career: intro event, countdown, weekly roll gate, archive.
#include "CareerCoreFixture.h"
#include "career/UserEvents.h"
#include "career/UserSeason.h"
#include "support/ArchiveRoundTrip.h"

namespace velmora::test {
namespace {

// The weekly roll is set through a static function, so it outlives the test that installed it.
// Clearing it after each test keeps one test's roll out of the next.
class UserEventsTest : public CareerCoreFixture {
protected:
    void TearDown() override {
        // A roll can capture locals of its test by reference, as the intro test does, so it is
        // removed before the base teardown runs.
        UserEvents::setWeeklyRoll(nullptr);
        CareerCoreFixture::TearDown();
    }
};

TEST_F(UserEventsTest, NewGameQueuesOnlyTheIntroductionInTenWeeks) {
    UserEvents events;
    // An entry queued beforehand shows that newGame empties both lists instead of adding to them.
    events.queueEvent(7, 0, true);
    events.newGame();
    ASSERT_EQ(events.scheduledEvents().size(), 1u);
    EXPECT_EQ(events.scheduledEvents()[0]->eventType, 0u);
    EXPECT_EQ(events.scheduledEvents()[0]->weeks, 10);
    EXPECT_TRUE(events.completedEvents().empty());
}

TEST_F(UserEventsTest, CountdownStopsAtZeroAndDueEventsPopInOrder) {
    UserEvents events;
    events.queueEvent(3, 1, false);
    events.queueEvent(5, 2, true, "1500");
    events.queueEvent(5, 0, true);
    // The third argument of queueEvent records the type as completed at the moment of queueing.
    // Type 5 is queued twice with it and listed once; type 3 is queued without it and left out.
    EXPECT_EQ(events.completedEvents(), (std::vector<int32_t>{5}));
    // Four countdowns exceed the longest wait of 2, so a counter without a floor would end at -2
    // or lower.
    for (int i = 0; i < 4; ++i) events.countDown();
    for (const auto& e : events.scheduledEvents()) EXPECT_EQ(e->weeks, 0);
    // All three are due by now and pop in queue order, although the last one was due from the
    // start.
    EXPECT_EQ(events.popDueEvent()->eventType, 3u);
    auto withData = events.popDueEvent();
    EXPECT_EQ(withData->data, "1500");
    EXPECT_EQ(events.popDueEvent()->eventType, 5u);
    EXPECT_EQ(events.popDueEvent(), nullptr);
}

TEST_F(UserEventsTest, TheWeeklyRollIsSkippedDuringTheIntro) {
    UserManager& career = startCareer();
    int rolls = 0;
    UserEvents::setWeeklyRoll([&](UserManager& rolled) {
        EXPECT_EQ(&rolled, &career) << "the roll works on the career whose week passed";
        ++rolls;
    });
    for (int week = 1; week <= 6; ++week) career.processWeek();
    // Weeks 1, 2 and 3 are intro weeks; 4, 5 and 6 roll.
    EXPECT_EQ(rolls, 3);
    // The introduction is queued with 10 weeks and six have passed, so the countdown also runs in
    // the weeks that skip the roll.
    EXPECT_EQ(career.userEvents()->scheduledEvents()[0]->weeks, 4);
}

TEST_F(UserEventsTest, ArchiveKeepsTheQueueAndDropsUnknownTypes) {
    auto events = std::make_shared<UserEvents>();
    events->queueEvent(6, 3, false, "250");
    events->queueEvent(51, 0, true);
    // Type 99 is also flagged as completed, so loading has to drop it from both lists.
    events->queueEvent(99, 1, true);
    host().root();  // registers the saved classes
    auto copy = archiveRoundTrip(events);
    ASSERT_TRUE(copy);
    ASSERT_EQ(copy->scheduledEvents().size(), 2u);
    EXPECT_EQ(copy->scheduledEvents()[0]->eventType, 6u);
    EXPECT_EQ(copy->scheduledEvents()[0]->weeks, 3);
    EXPECT_EQ(copy->scheduledEvents()[0]->data, "250");
    EXPECT_FALSE(copy->scheduledEvents()[1]->data);
    EXPECT_EQ(copy->completedEvents(), (std::vector<int32_t>{51}));
}

TEST_F(UserEventsTest, DamagedEntriesNeverWaitForeverNorBecomeTheIntroduction) {
    auto events = std::make_shared<UserEvents>();
    events->queueEvent(8, 2, false);
    events->queueEvent(9, 2, false);
    events->queueEvent(10, -2, false);  // a negative wait is queued as due now
    EXPECT_EQ(events->scheduledEvents()[2]->weeks, 0);
    // Damage as a stored archive could carry it: a negative wait and a negative type.
    events->scheduledEvents()[0]->weeks = -7;
    // As an unsigned value -3 becomes a huge number. The entry must be dropped on loading, not
    // turned into type 0, the introduction.
    events->scheduledEvents()[1]->eventType = static_cast<uint64_t>(-3);
    host().root();  // registers the saved classes
    auto copy = archiveRoundTrip(events);
    ASSERT_TRUE(copy);
    ASSERT_EQ(copy->scheduledEvents().size(), 2u);
    EXPECT_EQ(copy->scheduledEvents()[0]->eventType, 8u);
    // The stored -7 is raised to 0, which makes the event due at once.
    EXPECT_EQ(copy->scheduledEvents()[0]->weeks, 0);
    EXPECT_EQ(copy->scheduledEvents()[1]->eventType, 10u);
    EXPECT_EQ(copy->popDueEvent()->eventType, 8u);
    EXPECT_EQ(copy->popDueEvent()->eventType, 10u);
    EXPECT_EQ(copy->popDueEvent(), nullptr);
}

TEST_F(UserEventsTest, DebugListsTheQueue) {
    UserEvents events;
    events.newGame();
    events.queueEvent(4, 2, true);
    CapturedLog log;
    events.debug();
    // The completed entry is type 4, flagged when queued. The two scheduled ones are the
    // introduction at index 0 and type 4 at index 1.
    EXPECT_TRUE(log.contains("Current Completed Event Count:1"));
    EXPECT_TRUE(log.contains("Current Scheduled Event Count:2"));
    EXPECT_TRUE(log.contains("indx:1 weeks:2"));
}

}  // namespace
}  // namespace velmora::test

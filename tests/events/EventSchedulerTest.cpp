// The event queue's rules: queueing with once-only and skip checks, the weekly roll and its
// gates, handing out today's event and answering it, and the queue across save and load.
#include <gtest/gtest.h>

#include "EventsTestCareer.h"
#include "career/UserTraining.h"
#include "events/EventCatalogue.h"
#include "events/EventResponse.h"

namespace velmora {
namespace {

using test::EventsTestCareer;

// Drives the career's event queue through its whole life: an entry is added, counted down week by
// week, handed out when due, answered and removed, or saved and loaded back. The first test keeps
// the entry that a new career starts with, while the fixture tests begin from an empty queue and
// an empty once-only list. Rolls draw from the shared game random source, so tests that judge a
// roll seed it just beforehand. Adding, taking and answering are separate steps, and the tests pin
// down which step removes an entry or records its type.
TEST(EventScheduler, NewCareerIntroFallsDueAfterTenTicks) {
    EventsTestCareer career;
    ASSERT_EQ(career.queuedTypes(), std::vector<uint64_t>{0});
    for (int i = 0; i < 9; ++i) career.manager().processWeek();
    EXPECT_EQ(career.events().scheduledEvents().front()->weeks, 1);
    career.manager().processWeek();
    ASSERT_NE(career.events().getTodayEvent(), nullptr);
    EXPECT_EQ(career.events().getTodayEvent()->eventType, 0u);
}

}  // namespace
}  // namespace velmora

namespace velmora {
namespace {

using test::EventsTestCareer;

class EventQueue : public ::testing::Test {
protected:
    // A new career already has an entry waiting and may have recorded types, and either would
    // disturb the exact queue contents the tests compare.
    void SetUp() override {
        career_.events().scheduledEvents().clear();
        career_.events().completedEvents().clear();
    }
    EventsTestCareer career_;
    // Bound to the career above, so it must be declared after it. It refers to the career started
    // in the constructor and must not be used once the host has been closed.
    UserEvents& events = career_.events();
};

TEST_F(EventQueue, QueueingDropsRepeatsOfOnceOnlyTypesAndRollsBehindADueEvent) {
    events.addEventScheduled(31, std::nullopt, 0, true, true);
    EXPECT_TRUE(events.isEventCompleted(31));
    // Due now and asked to give way: dropped, and a dropped once-only type is not recorded.
    events.addEventScheduled(32, std::nullopt, 0, true, true);
    EXPECT_FALSE(events.isEventCompleted(32));
    // A follow-up never gives way, even due now.
    events.addEventScheduled(4, std::nullopt, 0, false, false);
    // Waiting entries do not count as due.
    events.addEventScheduled(12, std::nullopt, 4, false, true);
    EXPECT_EQ(career_.queuedTypes(), (std::vector<uint64_t>{31, 4, 12}));
    // Only the queue is emptied. With no due entry left to give way to, the second refusal of 31
    // can come only from the record of once-only types.
    events.scheduledEvents().clear();
    events.addEventScheduled(31, std::nullopt, 0, true, true);
    EXPECT_TRUE(career_.queuedTypes().empty()) << "a once-only type comes once per career";
}

TEST_F(EventQueue, FollowUpFallsDueAfterItsCountdown) {
    events.addEventScheduled(4, std::nullopt, 3, false, false);
    // Two countdowns take 3 to 1, which is still waiting; the third reaches 0 and makes the entry
    // due.
    for (int i = 0; i < 2; ++i) events.countDown();
    EXPECT_EQ(events.getTodayEvent(), nullptr);
    events.countDown();
    ASSERT_NE(events.getTodayEvent(), nullptr);
    EXPECT_EQ(events.getTodayEvent()->eventType, 4u);
}

TEST_F(EventQueue, RollDrawsNothingDuringTheIntroWeeks) {
    // Detects draws without counting them: after the same seed, the next number equals the
    // untouched first one only if the roll took none. Reseeding inside the lambda keeps each
    // measurement independent.
    const auto drawsAfterRoll = [&](int32_t week) {
        career_.setWeek(week);
        platform::RandomSource::game().seed(99);
        EventScheduler::addDynamicEvents(career_.manager());
        return platform::RandomSource::game().next32();
    };
    platform::RandomSource::game().seed(99);
    const uint32_t untouched = platform::RandomSource::game().next32();
    EXPECT_EQ(drawsAfterRoll(3), untouched);
    // Checked before the week 4 roll, which is allowed to queue something.
    EXPECT_TRUE(career_.queuedTypes().empty());
    EXPECT_NE(drawsAfterRoll(4), untouched) << "the roll starts with week 4";
}

TEST_F(EventQueue, RollQueuesAtMostOneEventAWeekAndNoneBehindADueEvent) {
    career_.setWeek(20);
    career_.setAllLevels(60);
    career_.setBalance(1000000);
    int weeksWithEvent = 0;
    for (uint64_t seed = 1; seed <= 1500; ++seed) {
        events.scheduledEvents().clear();
        // Once-only types recorded under an earlier seed would be refused later, so both lists are
        // cleared to give each seed the same starting state.
        events.completedEvents().clear();
        platform::RandomSource::game().seed(seed);
        EventScheduler::addDynamicEvents(career_.manager());
        ASSERT_LE(events.scheduledEvents().size(), 1u) << "seed " << seed;
        // Counted before the second roll, so each seed adds at most one.
        weeksWithEvent += events.scheduledEvents().empty() ? 0 : 1;
        if (!events.scheduledEvents().empty()) {
            EXPECT_EQ(events.scheduledEvents().front()->weeks, 0);
            // With that entry due, the next roll queues nothing at all.
            EventScheduler::addDynamicEvents(career_.manager());
            EXPECT_EQ(events.scheduledEvents().size(), 1u);
        }
    }
    // One row at 1 in 52 would fire about 29 times in 1500 rolls, so passing 100 takes several
    // rows together.
    EXPECT_GT(weeksWithEvent, 100) << "the common rows (1 in 52) must fire now and then";
}

// The three points fit a straight line falling from 156 at reputation 0 to 26 at 99: at 15 it
// gives 156 - 130 * 15 / 99, about 136.3, and the whole number 136 is expected.
TEST(EventSchedulerOdds, DrugTestOddsFollowReputation) {
    EXPECT_EQ(EventScheduler::drugTestOdds(0), 156);
    EXPECT_EQ(EventScheduler::drugTestOdds(15), 136);
    EXPECT_EQ(EventScheduler::drugTestOdds(99), 26);
}

TEST_F(EventQueue, DeclinedEventSpendsItsEntryAndItsOnceOnlyChance) {
    career_.setBalance(74999);  // the startup pitch needs 75,000
    events.addEvent(5, std::nullopt, true, true);
    // One short of the price, so nothing is offered, yet the due entry is used up instead of
    // waiting for a better balance.
    EXPECT_EQ(events.popTodaysEvent(career_.manager()), nullptr);
    EXPECT_TRUE(events.scheduledEvents().empty());
    career_.setBalance(500000);
    // The money now suffices and the queue is empty, so the refusal shows that the type was
    // recorded when queued, not when offered.
    events.addEvent(5, std::nullopt, true, true);
    EXPECT_TRUE(events.scheduledEvents().empty());
}

TEST_F(EventQueue, UnknownTypeIsRemovedWhenDue) {
    events.queueEvent(60, 0, false);
    EXPECT_EQ(events.popTodaysEvent(career_.manager()), nullptr);
    EXPECT_TRUE(events.scheduledEvents().empty());
    // A null result covers both a discarded entry and an empty queue, so callers cannot tell the
    // two apart.
    EXPECT_EQ(events.popTodaysEvent(career_.manager()), nullptr);
}

TEST_F(EventQueue, TakenEventStaysOfferedUntilAnswered) {
    events.addEvent(0, std::nullopt, false, false);
    events.addEventScheduled(13, std::nullopt, 5, false, false);
    auto first = events.popTodaysEvent(career_.manager());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->eventType(), 0u);
    // Leaving the event screen without answering loses nothing.
    auto again = events.popTodaysEvent(career_.manager());
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->eventType(), 0u);
    const int64_t before = career_.balance();
    // Answering, not taking, is what removes the entry. Type 13 is still waiting out its 5 weeks,
    // so the final call has nothing to offer.
    events.handleResponse(career_.manager(), *again->responses().at(0));
    EXPECT_EQ(career_.balance(), before + 5000);
    EXPECT_EQ(career_.queuedTypes(), std::vector<uint64_t>{13});
    EXPECT_EQ(events.popTodaysEvent(career_.manager()), nullptr);
}

TEST_F(EventQueue, EffectsRunBeforeTheFollowUpIsQueued) {
    career_.setBalance(200000);
    events.addEvent(5, std::nullopt, true, true);
    auto pitch = events.popTodaysEvent(career_.manager());
    ASSERT_NE(pitch, nullptr);
    events.handleResponse(career_.manager(), *pitch->responses().at(0));
    EXPECT_EQ(career_.balance(), 50000);
    // A single entry means the answered pitch has left and only its follow-up remains. The 150,000
    // spent, 200,000 down to 50,000, travels with it as text.
    ASSERT_EQ(events.scheduledEvents().size(), 1u);
    const auto& followUp = *events.scheduledEvents().front();
    EXPECT_EQ(followUp.eventType, 6u);
    EXPECT_EQ(followUp.weeks, 52);
    EXPECT_EQ(followUp.data, "150000");
}

TEST_F(EventQueue, QueueTakenEventAndOnceOnlyListSurviveSaveAndLoad) {
    events.addEvent(0, std::nullopt, false, false);
    events.addEventScheduled(36, std::string("4000"), 30, false, false);
    events.addEventScheduled(42, std::nullopt, 2, true, false);
    ASSERT_NE(events.popTodaysEvent(career_.manager()), nullptr);  // taken, not answered

    // Must come before the reload, which closes the host and reads the career back from storage.
    ASSERT_TRUE(career_.host().root().saveAll());
    career_.continueStored();

    // Fetched again because the fixture's reference belongs to the career that was just closed.
    UserEvents& loaded = career_.events();
    EXPECT_EQ(career_.queuedTypes(), (std::vector<uint64_t>{0, 36, 42}));
    EXPECT_EQ(loaded.scheduledEvents()[1]->data, "4000");
    EXPECT_EQ(loaded.scheduledEvents()[1]->weeks, 30);
    EXPECT_FALSE(loaded.scheduledEvents()[2]->data.has_value());
    // Type 42 is still waiting but already listed, since a once-only type is recorded on queueing.
    EXPECT_EQ(loaded.completedEvents(), std::vector<int32_t>{42});
    auto offeredAgain = loaded.popTodaysEvent(career_.manager());
    ASSERT_NE(offeredAgain, nullptr);
    EXPECT_EQ(offeredAgain->eventType(), 0u);
}

TEST_F(EventQueue, ProcessWeeksStopsBeforeTheSeasonReview) {
    career_.setWeek(48);
    UserTraining& training = *career_.boxer().training();
    training.setSkipTrainingWeeks(0);
    ResponseAction::initProcessWeeks(3, false).giveReward(career_.manager());
    // Three weeks from 48 would reach 51, but the run stops at 50 after two.
    EXPECT_EQ(career_.manager().userSeason()->getCurrentWeekOfYearNo(), 50);

    career_.setWeek(50);
    // No week can pass from 50, so the count seen afterwards depends on the flag alone.
    training.setSkipTrainingWeeks(7);
    ResponseAction::initProcessWeeks(3, false).giveReward(career_.manager());
    EXPECT_EQ(training.skipTrainingWeeks(), 7) << "without the flag the count is left alone";
    ResponseAction::initProcessWeeks(3, true).giveReward(career_.manager());
    EXPECT_EQ(training.skipTrainingWeeks(), 3) << "the flag sets the count, even downwards";
    EXPECT_EQ(career_.manager().userSeason()->getCurrentWeekOfYearNo(), 50);
}

}  // namespace
}  // namespace velmora

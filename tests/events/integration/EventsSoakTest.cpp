// Twenty seasons of a seeded career, every due event answered with a seeded choice among
// the answers the event screen would allow, the career's invariants checked after each.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <set>

#include "../EventsTestCareer.h"
#include "career/UserTraining.h"
#include "events/EventResponse.h"

namespace velmora {
namespace {

using test::EventsTestCareer;

// The answers a player could pick: the event screen refuses one whose price is above the balance.
std::vector<size_t> affordableAnswers(const Event& event, int64_t balance) {
    std::vector<size_t> indices;
    for (size_t i = 0; i < event.responses().size(); ++i) {
        const ResponseAction* price = event.responses()[i]->getMoneyAction();
        if (!price || price->intValue() >= 0 || balance >= -price->intValue()) indices.push_back(i);
    }
    return indices;
}

void expectCareerInvariants(EventsTestCareer& career) {
    UserBoxer& boxer = career.boxer();
    EXPECT_GE(boxer.medals(), 0);
    EXPECT_LE(boxer.medals(), UserBoxer::kMaxMedals);
    for (int32_t kind = 0; kind < 3; ++kind)
        EXPECT_LE(boxer.getShardCountForType(kind), UserBoxer::kMaxShards);
    EXPECT_GE(boxer.fanRelationship(), 0.0f);
    EXPECT_LE(boxer.fanRelationship(), 1.0f);
    EXPECT_GE(boxer.injuryWeeks(), 0.0f);
    EXPECT_GE(boxer.suspendWeeks(), 0.0f);
    for (const std::string& key : boxer.abilities()->listOfAbilities(false)) {
        const AbilityLevel* level = boxer.abilities()->getAbility(key);
        EXPECT_GE(level->currentLevel(), 0);
        EXPECT_LE(level->currentLevel(), 99);
    }
    for (const auto& entry : career.events().scheduledEvents()) {
        EXPECT_LE(entry->eventType, 51u);
        EXPECT_GE(entry->weeks, 0);
    }
    const auto& completed = career.events().completedEvents();
    EXPECT_EQ(std::set<int32_t>(completed.begin(), completed.end()).size(), completed.size());
}

// Saves, drops the career and loads it again: the queue and the once-only list come back whole.
void expectQueueSurvivesSaveAndLoad(EventsTestCareer& career) {
    const auto describe = [&career] {
        std::vector<std::string> entries;
        for (const auto& e : career.events().scheduledEvents())
            entries.push_back(std::to_string(e->eventType) + "/" + std::to_string(e->weeks) + "/" +
                              e->data.value_or("-"));
        return std::make_pair(entries, career.events().completedEvents());
    };
    const auto before = describe();
    ASSERT_TRUE(career.host().root().saveAll());
    career.continueStored();
    EXPECT_EQ(describe(), before);
}

TEST(EventsSoak, TwentySeasonsOfAnsweredEventsKeepTheCareerSound) {
    EventsTestCareer career(2026);
    // A keen player: every training bar in use, and a boxer already past the novice rows.
    career.setAllLevels(30);
    UserTraining& training = *career.boxer().training();
    training.setSpar(1);
    training.setWeights(1);
    training.setSkipping(1);
    training.setBarsAvailable(0);
    // Watch every weekly roll: it may add at most one entry.
    int rollsAddingMoreThanOne = 0;
    struct RestoreRoll {
        ~RestoreRoll() { EventScheduler::registerEventsSubsystem(); }
    } restoreRoll;
    UserEvents::setWeeklyRoll([&rollsAddingMoreThanOne](UserManager& rolled) {
        const UserEvents& events = *rolled.userEvents();
        const size_t before = events.scheduledEvents().size();
        EventScheduler::addDynamicEvents(rolled);
        if (events.scheduledEvents().size() > before + 1) ++rollsAddingMoreThanOne;
    });
    std::mt19937 choices(77);
    std::map<uint64_t, int> answeredByType;
    const auto season = [&career] { return career.manager().userSeason(); };
    const int32_t lastYear = season()->getCurrentYear() + 20;

    while (season()->getCurrentYear() < lastYear && !HasFatalFailure()) {
        const int32_t week = season()->getCurrentWeekOfYearNo();
        if (week == 51) {  // the season review, then (every fifth year) a save and a reload
            career.manager().newSeason();
            career.manager().processWeek();
            if (season()->getCurrentYear() % 5 == 0) expectQueueSurvivesSaveAndLoad(career);
            continue;
        }
        if (week != 0) {
            const auto taken = career.events().getTodayEvent();
            if (auto event = career.events().popTodaysEvent(career.manager())) {
                const auto allowed = affordableAnswers(*event, career.balance());
                ASSERT_FALSE(allowed.empty())
                    << "type " << event->eventType() << " offers nothing affordable";
                const size_t pick = allowed[choices() % allowed.size()];
                career.events().handleResponse(career.manager(), *event->responses()[pick]);
                ++answeredByType[event->eventType()];
                const auto& queue = career.events().scheduledEvents();
                EXPECT_EQ(std::count(queue.begin(), queue.end(), taken), 0)
                    << "the answered entry leaves the queue";
                expectCareerInvariants(career);
            }
        }
        career.manager().processWeek();
    }
    EXPECT_EQ(rollsAddingMoreThanOne, 0);
    int answered = 0;
    for (const auto& [type, count] : answeredByType) answered += count;
    EXPECT_GE(answered, 40) << "twenty seasons should bring plenty of events";
    EXPECT_GE(answeredByType.size(), 15u);
    EXPECT_GE(answeredByType[0], 1) << "the intro event";
}

}  // namespace
}  // namespace velmora

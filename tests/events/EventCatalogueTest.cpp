// Every event type built against a seeded career: texts found and filled, one to four
// answers, effects in range; then each type answered once with its effects checked, and
// the amounts and guards of the types whose rules are easy to get wrong.
#include <gtest/gtest.h>

#include <numeric>
#include <optional>
#include <set>

#include "EventsTestCareer.h"
#include "career/AvatarContainer.h"
#include "career/UserEndorsements.h"
#include "career/UserInvestments.h"
#include "career/UserTraining.h"
#include "events/EventBuilders14to29.h"
#include "events/EventBuilders30to39.h"
#include "events/EventBuilders40to51.h"
#include "events/EventCatalogue.h"
#include "events/EventResponse.h"
#include "foundation/LanguageHelper.h"

namespace velmora {
namespace {

using test::EventsTestCareer;

// A fixed starting point for every build: mid-season, reputation 50, rich, five medals,
// injured for 10 weeks, suspended for 7, fans at half, a full head of hair.
void prepareCareer(EventsTestCareer& career) {
    UserBoxer& boxer = career.boxer();
    // The table test compares the whole queue after an answer, so an entry left by the previous
    // row would show up as a follow-up that this row never queued.
    career.events().scheduledEvents().clear();
    career.events().completedEvents().clear();
    career.setWeek(10);
    career.setAllLevels(50);
    career.setBalance(10000000);
    // addMedals takes a change, not a total, so the difference is passed: a boxer with 7 medals
    // gets -2 and one with none gets 5.
    boxer.addMedals(5 - boxer.medals());
    // Injury and suspension are cleared before weeks are added, so what an earlier answer left
    // behind does not pile up on the 10 and the 7.
    boxer.clearInjury();
    boxer.addInjuryWeeks(10);
    boxer.clearSuspension();
    boxer.addSuspensionWeeks(7);
    // This is a change too: from 0.8 it passes -0.3. Starting at half leaves room both ways, so a
    // gain and a loss can each show as a sign.
    boxer.fanRelationshipChange(0.5f - boxer.fanRelationship());
    // A new avatar is needed for each build because one answer of type 19 shaves the hair, and the
    // table checks the shaved state itself rather than a change.
    boxer.setAvatar(std::make_shared<AvatarContainer>(0, 0, 3, 1, 0, 1, 0, 0, 0, 0));
    boxer.training()->clearDrugs();
    boxer.training()->setSkipTrainingWeeks(0);
    career.manager().userEndorsements()->newGame();
    career.manager().userInvestments()->newGame();
}

bool looksUnfilled(const std::string& text) {
    // rfind with position 0 matches only at the very start, so this catches a text key such as
    // Evt0011Resp01c standing where its text should be, but not "Evt" inside a sentence. The
    // placeholder tests catch a value that was never filled in.
    return text.empty() || text.rfind("Evt", 0) == 0 || text.find("<0>") != std::string::npos ||
           text.find("<1>") != std::string::npos || text.find("<2>") != std::string::npos;
}

class EventCatalogueTest : public ::testing::Test {
protected:
    // Goes straight to the catalogue, past the career's event queue, and may return null when a
    // type's guard declines. Tests of guards rely on that null, and the others assert against it
    // before using the event.
    std::shared_ptr<Event> build(uint64_t type, std::optional<std::string> data = std::nullopt) {
        return EventCatalogue::build(career_.manager(), type, data);
    }
    // The test framework makes a new fixture for each test, so tests share no career. Loops inside
    // one test do share it, which is why they call prepareCareer on each pass.
    EventsTestCareer career_;
};

TEST_F(EventCatalogueTest, EveryTypeBuildsWithItsTextsAndOneToFourValidAnswers) {
    for (uint64_t seed = 1; seed <= 3; ++seed) {
        for (uint64_t type = 0; type < EventCatalogue::kEventTypeCount; ++type) {
            SCOPED_TRACE("type " + std::to_string(type) + " seed " + std::to_string(seed));
            prepareCareer(career_);
            // Seeded after the career is prepared, so the build starts at the same point of the
            // random sequence whatever the preparation did. Three seeds let the drawn texts and
            // amounts differ between passes.
            platform::RandomSource::game().seed(seed);
            // Types 6 and 36 work from an amount carried in the event's data, and get the same two
            // amounts here as in the answer table.
            const auto event = build(type, type == 6 ? "75000" : (type == 36 ? "4000" : ""));
            ASSERT_NE(event, nullptr);
            EXPECT_EQ(event->eventType(), type);
            EXPECT_FALSE(looksUnfilled(event->text())) << event->text();
            ASSERT_GE(event->responses().size(), 1u);
            ASSERT_LE(event->responses().size(), 4u);
            EXPECT_TRUE(event->validate()) << "a paid answer needs a free one beside it";
            for (const auto& answer : event->responses()) {
                EXPECT_FALSE(answer->icon().empty());
                EXPECT_FALSE(looksUnfilled(answer->preText())) << answer->preText();
                EXPECT_FALSE(looksUnfilled(answer->postText())) << answer->postText();
                for (const ResponseAction& action : answer->actions())
                    EXPECT_TRUE(action.validateValue())
                        << "kind " << action.respType() << " value " << action.intValue();
            }
        }
    }
}

TEST_F(EventCatalogueTest, UnknownTypesBuildNothing) {
    // Types run from 0 to 51, so 52 is the first one past the end and 1000 lies far beyond it.
    EXPECT_EQ(build(52), nullptr);
    EXPECT_EQ(build(1000), nullptr);
}

// What an answer did to the career, as the sign of each change (or the change itself).
struct Snapshot {
    // The fields hold plain values at one moment. The test takes one snapshot on each side of an
    // answer and subtracts them to get the changes.
    int64_t balance;
    int32_t medals;
    float fans, injury, suspend;
    // These are totals: the boxer's fitness, defense and offense shards together, then the shards
    // and the levels summed over the listed abilities. Shards moved from one ability to another
    // would leave the total unchanged.
    int64_t kindShards, abilityShards, levels;
    int32_t drugs, slots, endorsements, weeks;
    bool shaved;
    std::vector<uint64_t> queued;

    static Snapshot take(EventsTestCareer& career) {
        UserBoxer& b = career.boxer();
        int64_t shards = 0, levels = 0;
        for (const std::string& key : b.abilities()->listOfAbilities(false)) {
            shards += b.abilities()->getAbility(key)->currentShards();
            levels += b.abilities()->getAbility(key)->currentLevel();
        }
        // The values are matched to the fields by position, so their order must follow the
        // declarations. Two neighbours of the same type, such as the injury and suspension weeks,
        // could be swapped here and still compile.
        return {career.balance(),
                b.medals(),
                b.fanRelationship(),
                b.injuryWeeks(),
                b.suspendWeeks(),
                int64_t{b.shardsFitness()} + b.shardsDefense() + b.shardsOffense(),
                shards,
                levels,
                b.training()->getDrugsInSystem(),
                career.manager().userEndorsements()->slotsUnlocked(),
                static_cast<int32_t>(career.manager().userEndorsements()->currentEndorsements().size()),
                career.manager().userSeason()->getWeeksPlayed(),
                b.avatar()->isHairShaved(),
                career.queuedTypes()};
    }
};

// Lies outside the -1 to 1 that sign returns, so it can't be mistaken for a real expectation. Rows
// use it where the injury or suspension may or may not move.
constexpr int kAny = 9;
template <class T>
int sign(T v) {
    return v > 0 ? 1 : (v < 0 ? -1 : 0);
}

// A field left out of a row stays zero and so asserts that nothing changed there. Most numbers are
// signs, but levels, slots, endorsements and weeks are compared as exact changes: levels = 1 means
// one level in total, not merely a rise.
struct Expect {
    int money = 0, medals = 0, fans = 0, injury = 0, suspend = 0;
    int kindShards = 0, abilityShards = 0, levels = 0, drugs = 0, slots = 0, endorsements = 0;
    // Checked in addition to the sign, so a row that sets it must still set money. Answer 0 of
    // type 5 has both -1 and -150000.
    std::optional<int64_t> moneyExact{};
    // The default is an empty list, not an absent one, so a plain row asserts that no follow-up
    // was queued. Setting nullopt turns the check off, as type 35 does. Order counts: {23, 22}
    // does not match {22, 23}.
    std::optional<std::vector<uint64_t>> queued = std::vector<uint64_t>{};
    // The state after the answer, not a change; prepareCareer starts each row unshaved.
    bool shaved = false;
    // Answers that run weekly ticks change the whole career; only the clock is checked.
    int weeks = 0;
};

struct Row {
    uint64_t type;
    // An empty string stands for no data, and the test turns it into nullopt before queuing the
    // event.
    const char* data;
    size_t answer;
    Expect expect;
};

// The career is prepared again for each row, so rows don't build on one another and can be added
// or moved freely. The named fields inside a row must keep the order in which Expect declares
// them, or the table won't compile.
const std::vector<Row>& answerTable() {
    static const std::vector<Row> rows = {
        {0, "", 0, {.money = 1, .moneyExact = 5000}},
        {0, "", 1, {}},
        {1, "", 0, {.endorsements = 1}},
        {1, "", 3, {}},
        {2, "", 0, {.money = -1}},
        {3, "", 1, {.money = -1, .moneyExact = -60}},
        {4, "", 0, {.money = -1, .fans = 1, .moneyExact = -6000}},
        {4, "", 2, {.fans = -1}},
        {5, "", 0, {.money = -1, .moneyExact = -150000, .queued = std::vector<uint64_t>{6}}},
        {5, "", 1, {.money = -1, .moneyExact = -75000, .queued = std::vector<uint64_t>{6}}},
        {6, "75000", 0, {.money = 1}},
        {7, "", 0, {.money = -1, .fans = 1}},
        {7, "", 2, {.fans = -1}},
        {8, "", 0, {.abilityShards = 1}},
        {8, "", 3, {.abilityShards = 1}},
        {9, "", 0, {.money = -1, .fans = 1, .slots = 1, .moneyExact = -250000}},
        {9, "", 2, {.money = -1, .fans = 1, .moneyExact = -1500}},
        {10, "", 1, {}},
        {11, "", 0, {.money = 1, .queued = std::vector<uint64_t>{12}}},
        {11, "", 1, {.money = 1, .queued = std::vector<uint64_t>{13}}},
        {11, "", 2, {.kindShards = 1}},
        {12, "", 0, {.money = 1, .fans = -1}},
        {13, "", 0, {.fans = 1}},
        {14, "", 0, {.money = -1, .injury = kAny}},
        {15, "", 1, {.money = -1, .fans = 1}},
        {16, "", 0, {.money = -1, .kindShards = 1, .abilityShards = 1, .moneyExact = -4000}},
        {17, "", 3, {.money = -1}},
        {17, "", 2, {.injury = kAny, .abilityShards = 1}},
        {18, "", 3, {.fans = -1, .abilityShards = 1}},
        {18, "", 0, {.weeks = 1}},
        {19, "", 1, {.fans = 1, .shaved = true}},
        {19, "", 0, {.money = -1, .fans = 1}},
        {20, "", 0, {.money = 1, .fans = -1}},
        {21, "", 3, {.queued = std::vector<uint64_t>{23, 22}}},
        {21, "", 1, {.money = 1, .moneyExact = 3000, .queued = std::vector<uint64_t>{23}}},
        {22, "", 0, {.money = 1}},
        {23, "", 0, {.money = 1}},
        {24, "", 0, {.money = -1, .suspend = kAny}},
        {25, "", 1, {.medals = 1}},
        {26, "", 0, {.money = 1, .medals = -1}},
        {27, "", 0, {.medals = -1, .kindShards = 1}},
        {28, "", 0, {.money = -1, .medals = 1}},
        {29, "", 1, {.money = 1}},
        {30, "", 0, {.drugs = 1}},
        {31, "", 0, {.kindShards = 1}},
        {32, "", 0, {.injury = 1, .abilityShards = 1}},
        {33, "", 3, {}},
        {34, "", 1, {.money = -1, .fans = -1, .suspend = 1}},
        {35, "", 0, {.money = 1, .queued = std::nullopt}},
        {36, "4000", 0, {.money = -1, .moneyExact = -5000}},
        {37, "", 2, {.abilityShards = 1}},
        {38, "", 3, {.abilityShards = 1}},
        {39, "", 2, {.fans = -1}},
        {39, "", 3, {.fans = -1, .suspend = 1}},
        {40, "", 2, {.abilityShards = 1}},
        {41, "", 1, {}},
        {42, "", 0, {.money = -1, .abilityShards = 1}},
        {43, "", 0, {.weeks = 4}},
        {44, "", 0, {.money = -1, .levels = 1}},
        {45, "", 2, {.money = -1, .levels = 1}},
        {46, "", 1, {.abilityShards = 1}},
        {46, "", 0, {.weeks = 2}},
        {47, "", 0, {.weeks = 1}},
        {48, "", 0, {.money = -1, .abilityShards = 1, .moneyExact = -10000}},
        {49, "", 0, {.money = -1, .injury = 1, .abilityShards = 1}},
        {50, "", 0, {.abilityShards = 1}},
        {51, "", 1, {}},
    };
    return rows;
}

// Takes a double so that money, counts and the fractional fan value can share one check. Only the
// direction matters here: -60 and -150000 both count as -1.
void expectSign(const char* what, int expected, double delta) {
    if (expected != kAny) {
        EXPECT_EQ(sign(delta), expected) << what;
    }
}

TEST_F(EventCatalogueTest, EachTypeAnsweredAppliesItsEffectsAndFollowUps) {
    std::set<uint64_t> covered;
    for (const Row& row : answerTable()) {
        SCOPED_TRACE("type " + std::to_string(row.type) + " answer " + std::to_string(row.answer));
        prepareCareer(career_);
        // The seed depends on the type alone, so two rows for the same type begin with the same
        // draws and differ only in the answer chosen.
        platform::RandomSource::game().seed(1000 + row.type);
        // Unlike the build tests, this takes the route of play: queue the event, pop it as due
        // today, then handle an answer. Popping removes the entry, so what is left in the queue
        // afterwards was put there by the answer.
        career_.events().addEvent(row.type, *row.data ? std::optional<std::string>(row.data) : std::nullopt,
                                  false, false);
        const auto event = career_.events().popTodaysEvent(career_.manager());
        // An assertion that ends the whole test, because the event is used right below. Later rows
        // don't run once one event fails to build.
        ASSERT_NE(event, nullptr);
        ASSERT_LT(row.answer, event->responses().size());
        // Taken after the pop, so only the effects of the answer itself lie between the two
        // snapshots.
        const Snapshot before = Snapshot::take(career_);
        career_.events().handleResponse(career_.manager(), *event->responses()[row.answer]);
        const Snapshot after = Snapshot::take(career_);
        covered.insert(row.type);

        const Expect& e = row.expect;
        EXPECT_EQ(after.weeks - before.weeks, e.weeks);
        // For the remaining rows the check above has also shown that no week passed, so the
        // changes below can't come from a weekly tick.
        if (e.weeks > 0) continue;
        expectSign("money", e.money, static_cast<double>(after.balance - before.balance));
        if (e.moneyExact) {
            EXPECT_EQ(after.balance - before.balance, *e.moneyExact);
        }
        expectSign("medals", e.medals, after.medals - before.medals);
        expectSign("fans", e.fans, after.fans - before.fans);
        expectSign("injury", e.injury, after.injury - before.injury);
        expectSign("suspension", e.suspend, after.suspend - before.suspend);
        expectSign("shards", e.kindShards, static_cast<double>(after.kindShards - before.kindShards));
        expectSign("ability shards", e.abilityShards,
                   static_cast<double>(after.abilityShards - before.abilityShards));
        EXPECT_EQ(after.levels - before.levels, e.levels);
        expectSign("pills", e.drugs, after.drugs - before.drugs);
        EXPECT_EQ(after.slots - before.slots, e.slots);
        EXPECT_EQ(after.endorsements - before.endorsements, e.endorsements);
        EXPECT_EQ(after.shaved, e.shaved);
        if (e.queued) {
            EXPECT_EQ(after.queued, *e.queued);
        }
    }
    // The set drops the repeats of types that have several rows, so its size is the number of
    // different types. A new type added to the catalogue fails here until it gets a row.
    EXPECT_EQ(covered.size(), EventCatalogue::kEventTypeCount) << "every type is answered at least once";
}

// --- Amounts and guards -----------------------------------------------------------------

TEST_F(EventCatalogueTest, StartupPaysBackBetweenHalfAndDoubleTheStake) {
    std::set<std::string> texts;
    for (uint64_t seed = 1; seed <= 60; ++seed) {
        prepareCareer(career_);
        platform::RandomSource::game().seed(seed);
        const auto result = build(6, "75000");
        ASSERT_NE(result, nullptr);
        // For a stake of 75,000, half is 37,500 and double is 150,000, which are the two bounds
        // below.
        const int64_t payout = result->responses().at(0)->getMoneyAction()->intValue();
        EXPECT_GE(payout, 37500);
        EXPECT_LE(payout, 150000);
        // The two outcomes leave a gap from 0.9 to 1.2 times the stake. A payout of 67,500 fails
        // and one of 90,000 passes.
        EXPECT_TRUE(payout < 67500 || payout >= 90000) << "never between the two outcomes: " << payout;
        texts.insert(result->text());
    }
    // Sixty seeds must give at least two different texts, which shows that the wording is not the
    // same whatever is drawn.
    EXPECT_GT(texts.size(), 1u);
}

TEST_F(EventCatalogueTest, MedalShardTradeCountsToTwoSignificantDigits) {
    // 500 plus a draw below 125, cut to two digits: 500, 510 ... 620.
    std::set<int64_t> seen;
    for (uint64_t seed = 1; seed <= 200; ++seed) {
        prepareCareer(career_);
        platform::RandomSource::game().seed(seed);
        const auto trade = build(27);
        ASSERT_NE(trade, nullptr);
        for (size_t i = 0; i < 3; ++i) {
            const auto& actions = trade->responses()[i]->actions();
            // The first effect that isn't the medal is taken as the shards, so the test need not
            // know which kind of shard the answer offers.
            const auto shards = std::find_if(actions.begin(), actions.end(), [](const ResponseAction& a) {
                return a.respType() != EVENT_RESPONSE_SHARD_MEDAL;
            });
            ASSERT_NE(shards, actions.end());
            seen.insert(shards->intValue());
        }
    }
    // The largest draw, 124, makes 624 and is cut to 620. Any count that isn't a multiple of ten
    // would have kept a third digit.
    for (int64_t n : seen) {
        EXPECT_GE(n, 500);
        EXPECT_LE(n, 620);
        EXPECT_EQ(n % 10, 0);
    }
    // Three answers for each of 200 seeds give 600 draws, enough to expect both of these values.
    // 500 + 99 is 599, and cutting it keeps 590 where rounding would give 600.
    EXPECT_TRUE(seen.count(500) && seen.count(590)) << "a draw of 99 gives 590, not 500";
}

TEST_F(EventCatalogueTest, MedalEventsNeedAMedal) {
    prepareCareer(career_);
    // A negative change takes away whatever the boxer holds, leaving exactly zero. Types 26 and 27
    // both take a medal, so they decline at zero, and one medal is enough to bring them back.
    career_.boxer().addMedals(-career_.boxer().medals());
    EXPECT_EQ(build(26), nullptr);
    EXPECT_EQ(build(27), nullptr);
    career_.boxer().addMedals(1);
    EXPECT_NE(build(26), nullptr);
    EXPECT_NE(build(27), nullptr);
}

TEST_F(EventCatalogueTest, NoMedalIsSoldOrGivenPastTheCap) {
    prepareCareer(career_);
    // The boxer already has five, so this asks for more than the cap, and the assertion below
    // shows that the count stops there.
    career_.boxer().addMedals(UserBoxer::kMaxMedals);
    ASSERT_EQ(career_.boxer().medals(), UserBoxer::kMaxMedals);
    EXPECT_EQ(build(28), nullptr);
    const auto locker = build(25);
    ASSERT_NE(locker, nullptr);
    // The locker event still appears at the cap. Only the effect is gone from the answer that
    // otherwise gives a medal.
    EXPECT_TRUE(locker->responses().at(1)->actions().empty());
}

TEST_F(EventCatalogueTest, ParentsGiftOffersNoSlotWhenAllAreUnlocked) {
    prepareCareer(career_);
    // Slots are unlocked one by one until none is left, so the test doesn't depend on how many
    // there are. The gift must still be built, just without the unlock among its effects.
    UserEndorsements& endorsements = *career_.manager().userEndorsements();
    while (!endorsements.isMaxSlotsUnlocked()) endorsements.unlockSlot();
    const auto gift = build(9);
    ASSERT_NE(gift, nullptr);
    for (const auto& answer : gift->responses())
        for (const ResponseAction& action : answer->actions())
            EXPECT_NE(action.respType(), EVENT_RESPONSE_UNLOCK_ENDORSE_SLOT);
}

TEST_F(EventCatalogueTest, TrainerPromotesExactlyOneLevelAndDeclinesOnAMaxedAbility) {
    prepareCareer(career_);
    BoxingAbilities& abilities = *career_.boxer().abilities();
    // No seed is set here and the trainer's pick is not known in advance, so each energy ability
    // gets the same level and shards. Whichever is chosen, the result must be level 31 with no
    // shards.
    for (const std::string& key : BoxingAbilities::listOfEnergyAbilityKeys(false)) {
        abilities.getAbility(key)->setCurrentLevel(30);
        abilities.getAbility(key)->setCurrentShards(3);
    }
    const auto trainer = build(44);
    ASSERT_NE(trainer, nullptr);
    const auto& answer = *trainer->responses().at(0);
    // The chosen ability is read from the answer's own shard effect. If there is none the key
    // stays empty and the assertion stops the test before the lookup.
    std::string key;
    for (const ResponseAction& a : answer.actions())
        if (a.respType() == EVENT_RESPONSE_ABILITY_SHARDS) key = *a.dataAbility();
    ASSERT_FALSE(key.empty());
    career_.events().handleResponse(career_.manager(), answer);
    EXPECT_EQ(abilities.getAbility(key)->currentLevel(), 31);
    // The three shards held before are gone too, so a promotion starts the new level with an empty
    // bar.
    EXPECT_EQ(abilities.getAbility(key)->currentShards(), 0);

    const auto energy = BoxingAbilities::listOfEnergyAbilityKeys(false);
    // This leaves two of the five below the maximum, too few to fill a pick of three. Null is
    // therefore certain for any seed, not merely likely.
    for (size_t i = 0; i < 3; ++i) abilities.getAbility(energy.at(i))->setCurrentLevel(99);
    int declined = 0;
    for (uint64_t seed = 1; seed <= 20; ++seed) {
        platform::RandomSource::game().seed(seed);
        declined += build(44) == nullptr ? 1 : 0;
    }
    EXPECT_EQ(declined, 20) << "three of five maxed: every pick of three includes one";
}

TEST_F(EventCatalogueTest, BoxingTrainerNeverOffersAnEnergyAbility) {
    const auto energy = BoxingAbilities::listOfEnergyAbilityKeys(false);
    for (uint64_t seed = 1; seed <= 30; ++seed) {
        prepareCareer(career_);
        platform::RandomSource::game().seed(seed);
        const auto trainer = build(45);
        ASSERT_NE(trainer, nullptr);
        for (const auto& answer : trainer->responses())
            for (const ResponseAction& a : answer->actions())
                if (a.dataAbility()) {
                    EXPECT_EQ(std::count(energy.begin(), energy.end(), *a.dataAbility()), 0);
                }
    }
}

TEST_F(EventCatalogueTest, InheritancePayoutsLandThreeToSevenYearsAhead) {
    prepareCareer(career_);
    const auto inheritance = build(21);
    ASSERT_NE(inheritance, nullptr);
    career_.events().handleResponse(career_.manager(), *inheritance->responses().at(3));
    ASSERT_EQ(career_.queuedTypes(), (std::vector<uint64_t>{23, 22}));
    // The allowed range is 156 to 364 weeks, in whole years. The entry holds a delay and not a
    // week of the career: the career stands at week 10, which would otherwise show up as a
    // remainder of 10.
    for (const auto& entry : career_.events().scheduledEvents()) {
        EXPECT_GE(entry->weeks, 3 * 52);
        EXPECT_LE(entry->weeks, 7 * 52);
        EXPECT_EQ(entry->weeks % 52, 0);
    }
}

TEST_F(EventCatalogueTest, BlackmailRefusalSuspendsLongerForTheWomansStory) {
    prepareCareer(career_);
    // Both builders are called directly, so no draw decides which story is tested. An answer
    // without a suspension gives 0, which fails against either expected length.
    const auto refusalWeeks = [](const std::shared_ptr<Event>& event) {
        for (const ResponseAction& a : event->responses().at(3)->actions())
            if (a.respType() == EVENT_RESPONSE_SUSPEND) return a.floatValue();
        return 0.0f;
    };
    EXPECT_EQ(refusalWeeks(EventBuilders30to39::getEventBlackmailMan(career_.manager())), 6.0f);
    EXPECT_EQ(refusalWeeks(EventBuilders30to39::getEventBlackmailWoman(career_.manager())), 8.0f);
}

TEST_F(EventCatalogueTest, TaxDodgeCostIsTheMoneyEffectTheScreenChecks) {
    prepareCareer(career_);
    const auto dodge = build(35);
    ASSERT_NE(dodge, nullptr);
    const auto& answer = *dodge->responses().at(0);
    // The type 35 row expects the balance to end higher, yet the amount returned here must be
    // negative. Judged by the gain, the answer would look free to a player who can't pay for it.
    ASSERT_NE(answer.getMoneyAction(), nullptr);
    EXPECT_LT(answer.getMoneyAction()->intValue(), 0) << "the gain written second must not hide the cost";
}

TEST_F(EventCatalogueTest, MedalPricesByClass) {
    // The position in the list is the medal class. Prices fall from class 0 to class 6, but class
    // 7 is the dearest of all, so the order can't be used to work out a price.
    const std::vector<int32_t> prices = {4000000, 1600000, 800000, 300000, 200000, 100000, 50000, 5000000};
    for (uint64_t c = 0; c < prices.size(); ++c) EXPECT_EQ(EventBuilders14to29::getMedalPrice(c), prices[c]);
}

TEST_F(EventCatalogueTest, DataAmountReadsLeadingDigits) {
    EXPECT_EQ(EventCatalogue::dataAmount(std::nullopt), 0);
    EXPECT_EQ(EventCatalogue::dataAmount(std::string("150000")), 150000);
    EXPECT_EQ(EventCatalogue::dataAmount(std::string("4000abc")), 4000);
    EXPECT_EQ(EventCatalogue::dataAmount(std::string("junk")), 0);
    // An amount too large for 32 bits is held at the largest such number instead of wrapping round
    // to something smaller or negative.
    EXPECT_EQ(EventCatalogue::dataAmount(std::string("99999999999999")), 2147483647);
}

// An answer's block works on the career being played when it runs, never on the one the
// event was built in.
TEST(EventBlocks, RunAgainstTheCurrentCareerAfterTheOldOneWasDropped) {
    // Declared outside the inner block so that the event outlives the career it was built in. By
    // the time the answer runs that career has been destroyed, and a block holding on to it would
    // reach into freed memory.
    std::shared_ptr<Event> bald;
    {
        EventsTestCareer first(11);
        prepareCareer(first);
        bald = EventCatalogue::build(first.manager(), 19, std::nullopt);
        ASSERT_NE(bald, nullptr);
    }
    EventsTestCareer second(12);
    prepareCareer(second);
    second.events().handleResponse(second.manager(), *bald->responses().at(1));
    EXPECT_TRUE(second.boxer().avatar()->isHairShaved());
}

// Effects and blocks work on the career they are handed, even while another one is being
// played: a fresh career answers two events built for the played one.
TEST_F(EventCatalogueTest, AnswersChangeOnlyTheCareerThatAnswers) {
    prepareCareer(career_);
    const auto pitch = build(5);
    const auto bald = build(19);
    ASSERT_NE(pitch, nullptr);
    ASSERT_NE(bald, nullptr);
    // This career is never prepared: it starts with no money, so the balance below is exactly the
    // price of the pitch. It goes negative, as handling an answer doesn't check that it can be
    // paid. The avatar has to be set because the second answer shaves it.
    UserManager answering;
    answering.userBoxer()->setAvatar(std::make_shared<AvatarContainer>(0, 0, 3, 1, 0, 1, 0, 0, 0, 0));
    const Snapshot before = Snapshot::take(career_);
    answering.userEvents()->handleResponse(answering, *pitch->responses().at(0));
    answering.userEvents()->handleResponse(answering, *bald->responses().at(1));

    EXPECT_EQ(answering.userFinance()->getBalance(), -150000);
    ASSERT_EQ(answering.userEvents()->scheduledEvents().size(), 1u);
    EXPECT_EQ(answering.userEvents()->scheduledEvents().front()->eventType, 6u) << "the follow-up";
    EXPECT_TRUE(answering.userBoxer()->avatar()->isHairShaved());
    const Snapshot after = Snapshot::take(career_);
    // Between them the two answers move money, fans, hair and the queue, so these are the four
    // values that would change if either reached the played career.
    EXPECT_EQ(after.balance, before.balance);
    EXPECT_EQ(after.fans, before.fans);
    EXPECT_EQ(after.shaved, before.shaved);
    EXPECT_EQ(after.queued, before.queued);
}

}  // namespace
}  // namespace velmora

namespace velmora {
namespace {

using test::EventsTestCareer;

// The amounts an answer carries, by kind: money, or the ability shard counts largest first.
std::vector<int64_t> amountsOf(const EventResponse& answer, uint64_t kind) {
    std::vector<int64_t> amounts;
    for (const ResponseAction& a : answer.actions())
        if (a.respType() == kind) amounts.push_back(a.intValue());
    // Sorting through reverse iterators puts the largest first, so a case lists its amounts
    // without depending on the order in which the answer holds its effects.
    std::sort(amounts.rbegin(), amounts.rend());
    return amounts;
}

TEST(EventAmounts, FollowReputation) {
    struct Case {
        int32_t rep;
        uint64_t type;
        size_t answer;
        uint64_t kind;
        std::vector<int64_t> amounts;
    };
    // Most amounts grow in a straight line with reputation. Type 8 at 50 is 40/89 of the way from
    // 10 to 99, so 5 + 25 * 0.449 = 16.2, giving 16, while reputation 9 stays at the low end, 5.
    // Type 49 runs from 4 to 40 over 0 to 99: 4 + 36 * 50/99 = 22.2, giving 22. Type 32 has the
    // same amounts at both ends.
    const std::vector<Case> cases = {
        {9, 8, 0, EVENT_RESPONSE_ABILITY_SHARDS, {5}},
        {50, 8, 0, EVENT_RESPONSE_ABILITY_SHARDS, {16}},  // 5..30 over 10..99
        {99, 8, 0, EVENT_RESPONSE_ABILITY_SHARDS, {30}},
        {0, 15, 0, EVENT_RESPONSE_MONEY, {-500}},
        {0, 15, 1, EVENT_RESPONSE_MONEY, {-250}},
        {99, 15, 0, EVENT_RESPONSE_MONEY, {-50000}},
        {99, 15, 1, EVENT_RESPONSE_MONEY, {-25000}},
        {50, 17, 3, EVENT_RESPONSE_MONEY, {-1100}},  // 1,059 money-rounded
        {0, 18, 0, EVENT_RESPONSE_MONEY, {500}},
        {99, 18, 0, EVENT_RESPONSE_MONEY, {250000}},
        {0, 32, 0, EVENT_RESPONSE_ABILITY_SHARDS, {10, 6, 4, 4, 2, 2}},
        {99, 32, 0, EVENT_RESPONSE_ABILITY_SHARDS, {10, 6, 4, 4, 2, 2}},
        {0, 38, 0, EVENT_RESPONSE_ABILITY_SHARDS, {10, 8, 5, 3, 2}},
        {99, 38, 0, EVENT_RESPONSE_ABILITY_SHARDS, {50, 40, 25, 15, 10}},
        {0, 42, 0, EVENT_RESPONSE_MONEY, {-200}},
        {50, 42, 0, EVENT_RESPONSE_MONEY, {-5100}},  // R2 of 5,149
        {99, 42, 0, EVENT_RESPONSE_MONEY, {-10000}},
        {0, 49, 0, EVENT_RESPONSE_ABILITY_SHARDS, {4, 4, 4, 4, 4}},
        {50, 49, 0, EVENT_RESPONSE_ABILITY_SHARDS, {22, 22, 22, 22, 22}},
        {99, 49, 0, EVENT_RESPONSE_ABILITY_SHARDS, {40, 40, 40, 40, 40}},
        {0, 50, 0, EVENT_RESPONSE_ABILITY_SHARDS, {3, 2, 1}},
        {50, 50, 0, EVENT_RESPONSE_ABILITY_SHARDS, {16, 11, 5}},
        {99, 50, 0, EVENT_RESPONSE_ABILITY_SHARDS, {30, 20, 10}},
    };
    EventsTestCareer career;
    for (const Case& c : cases) {
        SCOPED_TRACE("type " + std::to_string(c.type) + " at reputation " + std::to_string(c.rep));
        prepareCareer(career);
        // Must follow prepareCareer, which sets the levels to 50. With all levels equal the
        // reputation is that same number, and the assertion below confirms it before any amount is
        // compared.
        career.setAllLevels(c.rep);
        ASSERT_FLOAT_EQ(career.boxer().getReputation(), static_cast<float>(c.rep));
        const auto event = EventCatalogue::build(career.manager(), c.type, std::nullopt);
        ASSERT_NE(event, nullptr);
        // Whole lists are compared, so an effect too many or too few of this kind fails as well as
        // a wrong amount.
        EXPECT_EQ(amountsOf(*event->responses().at(c.answer), c.kind), c.amounts);
    }
}

TEST(EventAmounts, StartupPitchNeedsSeventyFiveThousand) {
    EventsTestCareer career;
    prepareCareer(career);
    // The limit is the price of the cheaper stake, answer 1 of type 5. One short of it there is no
    // event; exactly at it the event appears with the dearer answer included.
    career.setBalance(74999);
    EXPECT_EQ(EventCatalogue::build(career.manager(), 5, std::nullopt), nullptr);
    career.setBalance(75000);
    const auto pitch = EventCatalogue::build(career.manager(), 5, std::nullopt);
    ASSERT_NE(pitch, nullptr);
    EXPECT_EQ(pitch->responses().at(0)->getMoneyAction()->intValue(), -150000)
        << "offered even when it cannot be paid";
}

TEST(EventAmounts, CrookedRepairerRepairsNothing) {
    EventsTestCareer career;
    int crooked = 0, honest = 0;
    for (uint64_t seed = 1; seed <= 40; ++seed) {
        prepareCareer(career);
        platform::RandomSource::game().seed(seed);
        const auto repair = EventCatalogue::build(career.manager(), 10, std::nullopt);
        ASSERT_NE(repair, nullptr);
        const auto& answer = *repair->responses().at(0);
        // An empty list means the answer has no repair effect. Effect and text must disagree with
        // each other on every seed: either it repairs, or it shows the crooked text, never both or
        // neither.
        const bool repairs = !amountsOf(answer, EVENT_RESPONSE_REPAIR_INVESTMENTS).empty();
        const bool crookText = answer.postText() == LanguageHelper::get("Evt0011Resp01c");
        EXPECT_NE(repairs, crookText);
        (crookText ? crooked : honest) += 1;
    }
    EXPECT_GT(crooked, 0);
    // Over the forty seeds both outcomes must turn up, with the honest repairer the more common
    // one.
    EXPECT_GT(honest, crooked);
}

}  // namespace
}  // namespace velmora

// The player's boxer: new career, counts and caps, duration texts, weekly messages.
#include <limits>

#include "CareerCoreFixture.h"
#include "career/GameData.h"
#include "career/Message.h"
#include "career/UserBoxer.h"
#include "career/UserFinance.h"
#include "career/UserMessages.h"
#include "career/UserSeason.h"
#include "support/ArchiveRoundTrip.h"

namespace velmora::test {
namespace {

class UserBoxerTest : public CareerCoreFixture {
protected:
    UserBoxer& boxer() { return *um().userBoxer(); }
    // Messages are told apart by icon because their text depends on the language and on the values
    // filled in.
    int countMessages(const std::string& icon) {
        int n = 0;
        for (const auto& m : um().userMessages()->weeklyMessages())
            if (m->icon() == icon) ++n;
        return n;
    }
};

TEST_F(UserBoxerTest, NewCareerStartingValues) {
    startCareer();
    EXPECT_EQ(boxer().age(), 16);
    EXPECT_EQ(boxer().boxingClass(), 6u);
    EXPECT_EQ(boxer().shardsFitness(), 10);
    EXPECT_EQ(boxer().shardsDefense(), 10);
    EXPECT_EQ(boxer().shardsOffense(), 10);
    EXPECT_EQ(boxer().medals(), 0);
    EXPECT_EQ(boxer().specialSlotsOpen(), 1);
    EXPECT_FLOAT_EQ(boxer().fanRelationship(), 0.6f);
    EXPECT_EQ(boxer().getName(), "Sam Taylor");
    EXPECT_EQ(boxer().avatar()->toSaveString(), "1|2|3|1|4|2|3|4|9|0");
    for (int i = 0; i < BoxingAbilities::kAbilityCount; ++i) {
        const AbilityLevel& a = boxer().abilities()->at(i);
        EXPECT_TRUE(a.currentLevel() >= 3 && a.currentLevel() <= 5);
        // The shards stay below the price of the next level, so no ability starts out ready to be
        // raised.
        EXPECT_TRUE(a.currentShards() >= 0 && a.currentShards() < a.getMaxShardsForCurrentLevel());
        // The snapshot starts equal to the current levels, so a new career shows no progress yet.
        EXPECT_EQ(boxer().abilitiesSnapshot()->at(i).currentLevel(), a.currentLevel());
    }
}

TEST_F(UserBoxerTest, StartingLevelsStayBelowSixEvenAtTheTopOfTheDraw) {
    staffPool().loadData();
    // The largest draw rounds the level draw up to 6.0 itself; the shard draw that follows
    // takes the next scripted value.
    platform::RandomSource::game().script({0xFFFFFFFFu, 1u});
    boxer().addStartingAbilities();
    EXPECT_EQ(boxer().abilities()->at(0).currentLevel(), 5);
    EXPECT_EQ(boxer().abilities()->at(0).currentShards(), 1);
}

TEST_F(UserBoxerTest, DamagedStoredAgeAndInjuryAreKeptInRange) {
    host().root();  // registers the saved classes
    auto stored = std::make_shared<UserBoxer>();
    stored->init();
    // Infinity stands for a damaged save: taking a week off it leaves it infinite.
    stored->addInjuryWeeks(std::numeric_limits<float>::infinity());
    // One age is the largest int32_t and the other is negative, so both ends of the stored range
    // are tested.
    for (int32_t age : {std::numeric_limits<int32_t>::max(), -4}) {
        stored->setAge(age);
        auto copy = archiveRoundTrip(stored);
        ASSERT_TRUE(copy);
        EXPECT_TRUE(copy->age() >= 0 && copy->age() <= UserBoxer::kMaxStoredAge) << age;
        // Without the limit on loading, adding a year to the largest int32_t would be signed
        // overflow, which is undefined behaviour.
        copy->newSeason();  // one more year must not overflow
        EXPECT_TRUE(copy->age() >= 1) << age;
        EXPECT_FALSE(copy->isInjured());  // an endless injury would never run down
    }
}

TEST_F(UserBoxerTest, RetirementAndThePassport) {
    startCareer();
    boxer().setAge(37);
    EXPECT_FALSE(boxer().isRetired());
    boxer().setAge(38);
    EXPECT_TRUE(boxer().isRetired());
    // The passport takes one year off, from 38 to 37, which is just enough to bring the boxer out
    // of retirement.
    boxer().doctorPassport();
    EXPECT_EQ(boxer().age(), 37);
    EXPECT_FALSE(boxer().isRetired());
    EXPECT_TRUE(boxer().doctoredPassportBought());
}

TEST_F(UserBoxerTest, CountsAreCappedButNotFloored) {
    startCareer();
    // A new career has 10 shards, so this brings the count to 99990. Adding 20 more would make
    // 100010, and the cap holds it at 99999.
    boxer().addShardType(ShardTypeDefense, 99990 - 10);
    boxer().addShardType(ShardTypeDefense, 20);
    EXPECT_EQ(boxer().shardsDefense(), 99999);
    boxer().addShardType(ShardTypeFitness, -25);
    // Only the upper end is limited: 10 - 25 gives -15 and stays there. Code that spends shards
    // has to check the balance itself.
    EXPECT_EQ(boxer().shardsFitness(), -15);
    // 7 is no shard type, so the amount is ignored and the count for it reads as 0.
    boxer().addShardType(7, 5);
    EXPECT_EQ(boxer().getShardCountForType(7), 0);
    boxer().addMedals(2000);
    EXPECT_EQ(boxer().medals(), 999);
    // Unlike the counts, the fan relationship is held at both ends, between 0 and 1.
    boxer().fanRelationshipChange(5.0f);
    EXPECT_FLOAT_EQ(boxer().fanRelationship(), 1.0f);
    boxer().fanRelationshipChange(-7.0f);
    EXPECT_FLOAT_EQ(boxer().fanRelationship(), 0.0f);
    // One slot is open from the start, so eight more would make nine; the count stops at 6. After
    // that no sum of money makes another slot available.
    for (int i = 0; i < 8; ++i) boxer().incSpecialSlotsOpen();
    EXPECT_EQ(boxer().specialSlotsOpen(), 6);
    EXPECT_FALSE(boxer().isSpecialSlotAvailable(1'000'000'000));
}

TEST_F(UserBoxerTest, InjuryAndSuspensionTexts) {
    startCareer();
    // A part of a week becomes days: half a week is 3.5 days and shows as 4, and 0.1 weeks is 0.7
    // days and shows as 1. The injury text leaves the days out at 5.5 weeks while the suspension
    // text keeps them, and only the suspension text uses a plural.
    const struct {
        float weeks;
        const char* injury;
        const char* suspension;
    } cases[] = {{0.0f, "Not injured", "Not suspended"},
                 {2.5f, "2 Week, 4 Days", "2 Weeks, 4 Days"},
                 {5.5f, "5 Week", "5 Weeks, 4 Days"},
                 {0.1f, "1 Day", "1 Day"},
                 {3.0f, "3 Week", "3 Weeks"},
                 {1.5f, "1 Week, 4 Days", "1 Week, 4 Days"}};
    for (const auto& c : cases) {
        // The add calls build on what is already there, so both durations are cleared before each
        // case.
        boxer().clearInjury();
        boxer().clearSuspension();
        boxer().addInjuryWeeks(c.weeks);
        boxer().addSuspensionWeeks(c.weeks);
        EXPECT_EQ(boxer().getInjuryDuration(), c.injury) << c.weeks;
        EXPECT_EQ(boxer().getSuspensionDuration(), c.suspension) << c.weeks;
    }
    boxer().clearInjury();
    boxer().addInjuryWeeks(0.5f);
    boxer().addInjuryWeeks(-1.0f);
    // 0.5 - 1.0 would be negative; the injury stops at 0 and counts as healed.
    EXPECT_EQ(boxer().injuryWeeks(), 0.0f);
    EXPECT_FALSE(boxer().isInjured());
}

TEST_F(UserBoxerTest, RecoveryMessageOnlyInTheWeekTheInjuryEnds) {
    UserManager& career = startCareer();
    career.userSeason()->setWeeksPlayed(10);
    // Reading the messages empties the list, so the counts below start from nothing.
    career.userMessages()->readAllMessages();
    // The first week takes 1.5 down to 0.5, the second ends the injury and posts the message, and
    // the third finds no injury and must stay silent.
    boxer().addInjuryWeeks(1.5f);
    boxer().weeklyProcessing();
    EXPECT_EQ(countMessages("Msg_Recovery"), 0);
    boxer().weeklyProcessing();
    EXPECT_EQ(countMessages("Msg_Recovery"), 1);
    boxer().weeklyProcessing();
    EXPECT_EQ(countMessages("Msg_Recovery"), 1);
}

TEST_F(UserBoxerTest, SpecialSlotReminderInWeeksOneFifteenAndThirty) {
    UserManager& career = startCareer();
    career.userSeason()->setWeeksPlayed(5);  // outside the intro and any monthly week
    career.userMessages()->readAllMessages();
    // Level 20 everywhere gives a reputation of exactly 20, the lowest that allows the reminder,
    // and the money added below covers the slot.
    for (int i = 0; i < BoxingAbilities::kAbilityCount; ++i) boxer().abilities()->at(i).setCurrentLevel(20);
    career.userFinance()->addEntry("FINANCE_GAME_REWARDS", 1'000'000);
    std::vector<int> postedInWeeks;
    for (int week = 1; week <= 40; ++week) {
        // Nothing is read inside the loop, so old reminders pile up and a new one shows only as a
        // rise in the count.
        int before = countMessages("Unlock");
        boxer().handleSpecialSlotAvailableMsg();
        if (countMessages("Unlock") > before) postedInWeeks.push_back(week);
    }
    EXPECT_EQ(postedInWeeks, (std::vector<int>{1, 15, 30}));
    // One ability at 0 lowers the mean to 31 x 20 / 32 = 19.375. This interruption must restart
    // the week count, so the next call is week one again and posts at once; had the count run on
    // from 40, nothing would be due.
    boxer().abilities()->at(0).setCurrentLevel(0);  // reputation below 20 for one week
    boxer().handleSpecialSlotAvailableMsg();
    boxer().abilities()->at(0).setCurrentLevel(20);
    int before = countMessages("Unlock");
    boxer().handleSpecialSlotAvailableMsg();
    EXPECT_EQ(countMessages("Unlock"), before + 1);
}

TEST_F(UserBoxerTest, MonthlyAbilityMessageOnlyInEveryFourthWeekWithSomethingReady) {
    UserManager& career = startCareer();
    // The starting shards are random, so they are cleared and a single ability is given enough to
    // be ready. That leaves the week number to decide whether the message appears.
    for (int i = 0; i < BoxingAbilities::kAbilityCount; ++i) boxer().abilities()->at(i).setCurrentShards(0);
    boxer().abilities()->getAbility("ABILITY_BLOCK")->setCurrentShards(50);
    std::vector<int32_t> weeks;
    for (int32_t w = 4; w < 52; ++w) {
        career.userSeason()->setWeeksPlayed(w);
        // The list is emptied each week, so a message found after the processing belongs to that
        // week.
        career.userMessages()->readAllMessages();
        boxer().weeklyProcessing();
        if (countMessages("Msg_Ability") > 0) weeks.push_back(w);
    }
    // The multiples of four from 4 to 48 make 12 weeks; the loop stops before 52.
    EXPECT_EQ(weeks.size(), 12u);
    for (int32_t w : weeks) EXPECT_EQ(w % 4, 0);
}

}  // namespace
}  // namespace velmora::test

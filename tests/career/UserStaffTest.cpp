// Employed staff: slots and prices, wages, hire and dismissal statistics, contracts, the
// coaches' shards, the doctor's recovery, best and worst members, reminders, the archive.
#include "CareerModelFixture.h"
#include "career/StaffDoctor.h"
#include "career/StaffFitnessCoach.h"
#include "career/StaffManager.h"
#include "career/StaffTrainerAttack.h"
#include "career/StaffTrainerDefense.h"
#include "platform/archive/KeyedArchiver.h"
#include "platform/archive/KeyedUnarchiver.h"

namespace velmora::test {
namespace {

// Builds a member ready to be hired: the reputation sets the quality, and the contract gives the
// minimum weeks and the weekly wage. With 0 weeks there is no minimum term left to pay off.
template <class Kind>
std::shared_ptr<Kind> member(int reputation, int weeks, int wage, const char* surname = "Smith") {
    auto m = std::make_shared<Kind>();
    m->buildStaffWithReputation(reputation, true, "Alex", surname);
    m->signContractMinWeeks(weeks, wage);
    return m;
}

// A new team has two slots, so tests that hire more people open slots first. The slot helper
// accepts at most 10, because incStaffAllowed stops raising the count there and its loop would not
// end.
class StaffTest : public CareerModelTest {
protected:
    // A hire needs a free slot: open slots up to `slots`.
    void openSlots(int32_t slots) {
        while (staff().staffAllowed() < slots) staff().incStaffAllowed();
    }

    // A kind that was never hired reads as 0, so an entry is expected to exist for every key asked
    // for.
    int64_t staffStat(const char* key) { return stats().getIntEntry(STAT_TYPE_STAFF, key)->intValue(); }
};

TEST_F(StaffTest, AFullTeamTakesNobodyMore) {
    auto first = member<StaffDoctor>(10, 0, 100, "First");
    EXPECT_TRUE(staff().employ(first));
    // The refused second hire must not use up a slot, or the manager would no longer fit.
    EXPECT_FALSE(staff().employ(first));  // already employed
    EXPECT_TRUE(staff().employ(member<StaffManager>(10, 0, 100)));
    EXPECT_FALSE(staff().employ(member<StaffFitnessCoach>(10, 0, 100)));
    EXPECT_EQ(staff().currentStaff().size(), 2u);
    // A hire refused for lack of room is not counted in the statistics.
    EXPECT_EQ(staffStat(STATS_STAFF_FITNESS_COACH_HIRE), 0);
}

TEST_F(StaffTest, SlotsStartAtTwoAndCostInOrder) {
    EXPECT_EQ(staff().staffAllowed(), 2);
    // The price list is indexed by the number of open slots: with two open, the next costs entry
    // 2, which is 25000. Having exactly the price is enough.
    EXPECT_FALSE(staff().isSlotAvailable(24999));
    EXPECT_TRUE(staff().isSlotAvailable(25000));
    EXPECT_EQ(staff().slotCosts(), (std::vector<int32_t>{5000, 10000, 25000, 100000, 500000, 2000000, 5000000,
                                                         10000000, 15000000, 25000000}));
    for (int slots = 3; slots <= 9; ++slots) {
        staff().incStaffAllowed();
        EXPECT_EQ(staff().staffAllowed(), slots);
        // The achievement belongs to the tenth slot and must not come at any earlier count.
        EXPECT_FALSE(achievements().hasEarned(27));
    }
    staff().incStaffAllowed();
    EXPECT_EQ(staff().staffAllowed(), 10);
    EXPECT_TRUE(achievements().hasEarned(27));
    // At 10 a further raise changes nothing, and no second achievement message is posted.
    staff().incStaffAllowed();
    EXPECT_EQ(staff().staffAllowed(), 10);
    // With all slots open even the largest possible balance buys nothing.
    EXPECT_FALSE(staff().isSlotAvailable(UserFinance::kBalanceCap));
    EXPECT_EQ(countTitle("Achieve_AchievedTitle"), 1);
}

TEST_F(StaffTest, HiringAndSackingCountByKind) {
    auto doctor = member<StaffDoctor>(30, 0, 100);
    auto manager = member<StaffManager>(30, 0, 100);
    auto fitness = member<StaffFitnessCoach>(30, 0, 100);
    auto defence = member<StaffTrainerDefense>(30, 0, 100);
    auto attack = member<StaffTrainerAttack>(30, 0, 100);
    openSlots(5);
    // The base class pointers let one loop hire five kinds, and the statistics must still tell
    // them apart.
    for (const auto& m : std::vector<std::shared_ptr<StaffPerson>>{doctor, manager, fitness, defence, attack})
        staff().employ(m);
    staff().sack(manager.get());
    staff().sack(manager.get());  // not employed any more: nothing counted
    staff().sack(attack.get());
    const std::pair<const char*, int> expected[] = {
        {STATS_STAFF_DOCTOR_HIRE, 1},        {STATS_STAFF_DOCTOR_FIRE, 0},
        {STATS_STAFF_MGR_HIRE, 1},           {STATS_STAFF_MGR_FIRE, 1},
        {STATS_STAFF_FITNESS_COACH_HIRE, 1}, {STATS_STAFF_TRAINERS_DEF_HIRE, 1},
        {STATS_STAFF_TRAINERS_ATT_HIRE, 1},  {STATS_STAFF_TRAINERS_ATT_FIRE, 1},
    };
    for (const auto& [key, n] : expected) EXPECT_EQ(staffStat(key), n) << key;
    EXPECT_EQ(staff().currentStaff().size(), 3u);
    EXPECT_TRUE(staff().isEmployed(doctor.get()));
    EXPECT_FALSE(staff().isEmployed(manager.get()));
    EXPECT_EQ(staff().getStaff<StaffFitnessCoach>().size(), 1u);
    EXPECT_EQ(staff().getStaff<StaffShard>().size(), 0u);  // exact kinds only
}

TEST_F(StaffTest, WagesAreBookedEveryWeekWhateverTheBalance) {
    openSlots(3);
    staff().employ(member<StaffManager>(20, 0, 1000));
    staff().employ(member<StaffDoctor>(20, 0, 2500));
    staff().employ(member<StaffFitnessCoach>(20, 0, 750));
    setBalance(-1000000);
    staff().weeklyProcessing();
    // 1000 + 2500 + 750 makes 4250, booked as one negative sum. A debt of a million does not hold
    // it back.
    EXPECT_EQ(entry(FINANCE_STAFF_WAGES), -4250);
    // The statistic keeps the sign of the booking, so wages paid are negative here as well.
    EXPECT_EQ(stats().getCurrencyEntry(STAT_TYPE_MONEY, STATS_FINANCE_WAGES_PAID)->intValue(), -4250);
    staff().weeklyProcessing();
    // The second week adds to the same line instead of replacing it.
    EXPECT_EQ(entry(FINANCE_STAFF_WAGES), -8500);
}

TEST_F(StaffTest, NobodyEmployedBooksNothing) {
    staff().weeklyProcessing();
    // Booking 0 would create a line, so with nobody employed the booking has to be skipped
    // altogether.
    EXPECT_EQ(finance().getEntry(FINANCE_STAFF_WAGES), nullptr);
}

TEST_F(StaffTest, ContractCountsDownToOneMessage) {
    auto coach = member<StaffTrainerDefense>(50, 48, 900);
    staff().employ(coach);
    // 47 of the 48 contract weeks pass, which leaves one. The price of ending the contract is the
    // remaining weeks times the wage, here 1 * 900.
    for (int week = 1; week <= 47; ++week) staff().weeklyProcessing();
    EXPECT_EQ(coach->minTerminateWeeks(), 1);
    EXPECT_EQ(coach->getTerminateContractCost(), 900);
    EXPECT_EQ(countTitle("Message_StaffMinContractTitle"), 0);
    staff().weeklyProcessing();
    // The contract has already ended by this second run. The counter must stay at 0 and the
    // message must not come again.
    staff().weeklyProcessing();
    EXPECT_EQ(coach->minTerminateWeeks(), 0);
    EXPECT_EQ(coach->getTerminateContractCost(), 0);
    EXPECT_EQ(countTitle("Message_StaffMinContractTitle"), 1);
}

TEST_F(StaffTest, CoachesPayTheirShardsEveryFourthWeek) {
    auto fitness = member<StaffFitnessCoach>(50, 0, 100);
    auto attack = member<StaffTrainerAttack>(50, 0, 100);
    staff().employ(fitness);
    staff().employ(attack);
    // The boxer may hold shards already, so the payments are measured against the counts before
    // the first week.
    const int32_t fitnessBefore = boxer().shardsFitness();
    const int32_t offenceBefore = boxer().shardsOffense();
    for (int week = 1; week <= 3; ++week) staff().weeklyProcessing();
    EXPECT_EQ(boxer().shardsFitness(), fitnessBefore);
    // The full cycle is 4 weeks, so the three processed so far pay nothing.
    EXPECT_EQ(fitness->getWeeksAsInt(), 4);
    staff().weeklyProcessing();
    EXPECT_EQ(boxer().shardsFitness(), fitnessBefore + fitness->getShardCount());
    EXPECT_EQ(boxer().shardsOffense(), offenceBefore + attack->getShardCount());
    // Each coach posts a message of his own, even when both pay in the same week.
    EXPECT_EQ(countTitle("Messages_StaffRewardTitle"), 2);
    // Four more weeks bring a second payment, which shows that the cycle starts again after
    // paying.
    for (int week = 1; week <= 4; ++week) staff().weeklyProcessing();
    EXPECT_EQ(boxer().shardsFitness(), fitnessBefore + 2 * fitness->getShardCount());
}

TEST_F(StaffTest, DoctorShortensAnInjury) {
    auto doctor = member<StaffDoctor>(60, 0, 100);
    staff().employ(doctor);
    boxer().addInjuryWeeks(2.0f);
    staff().weeklyProcessing();
    // The doctor takes his recovery value off the injury once a week. The weeks are floating-point
    // numbers, hence the tolerance.
    EXPECT_NEAR(boxer().injuryWeeks(), 2.0f - doctor->getRecoveryMulti(), 1e-5);
    staff().weeklyProcessing();
    staff().weeklyProcessing();
    // Three weeks of treatment must use up the 2 injury weeks, so at this reputation the doctor
    // has to recover at least two thirds of a week each time.
    EXPECT_FALSE(boxer().isInjured());
}

TEST_F(StaffTest, BestAndWorstPreferTheEarliestHiredAmongEquals) {
    auto d1 = member<StaffDoctor>(40, 0, 100, "First");
    auto d2 = member<StaffDoctor>(40, 0, 100, "Second");
    auto m1 = member<StaffManager>(20, 0, 100, "Low");
    auto m2 = member<StaffManager>(70, 0, 100, "High");
    auto c1 = member<StaffFitnessCoach>(20, 0, 100, "Coach");
    // The members exist but are not employed yet, so there is neither a best nor a worst one.
    EXPECT_EQ(staff().getWorstStaffMember(), nullptr);
    EXPECT_EQ(staff().getBestDoctor(), nullptr);
    openSlots(5);
    // The hiring order decides the ties: d1 comes before d2 at reputation 40, and m1 before c1 at
    // 20. The worst member is sought across all kinds.
    for (const auto& m : std::vector<std::shared_ptr<StaffPerson>>{d1, m1, d2, c1, m2}) staff().employ(m);
    EXPECT_EQ(staff().getBestDoctor(), d1.get());
    EXPECT_EQ(staff().getBestManager(), m2.get());
    EXPECT_EQ(staff().getWorstStaffMember(), m1.get());
}

TEST_F(StaffTest, NoStaffReminderInWeeksTenTwentyFiveFiftyAndHundredOnly) {
    std::vector<int> weeks;
    // Running on to week 130 shows that no reminder follows the one in week 100.
    for (int week = 1; week <= 130; ++week) {
        messages().readAllMessages();
        staff().weeklyProcessing();
        if (countTitle("Message_StaffRemindTitle")) weeks.push_back(week);
    }
    EXPECT_EQ(weeks, (std::vector<int>{10, 25, 50, 100}));
    staff().employ(member<StaffManager>(5, 0, 50));
    // A week with somebody employed ends the streak, so after the dismissal the next reminder
    // comes after ten weeks again.
    staff().weeklyProcessing();
    // This copy of the shared pointer keeps the member alive while the list drops him.
    auto m = staff().currentStaff()[0];
    staff().sack(m.get());
    weeks.clear();
    for (int week = 1; week <= 10; ++week) {
        messages().readAllMessages();
        staff().weeklyProcessing();
        if (countTitle("Message_StaffRemindTitle")) weeks.push_back(week);
    }
    EXPECT_EQ(weeks, std::vector<int>{10});
}

TEST_F(StaffTest, SlotReminderInTheFirstFifteenthAndThirtiethAffordableWeek) {
    // A wage of 0 keeps the balance at 30000, so the third slot at 25000 stays affordable in every
    // week of the loop.
    staff().employ(member<StaffManager>(5, 0, 0));
    setBalance(30000);
    std::vector<int> weeks;
    for (int week = 1; week <= 40; ++week) {
        messages().readAllMessages();
        staff().weeklyProcessing();
        if (countTitle("Message_StaffSlotAvTitle")) weeks.push_back(week);
    }
    // The count runs over affordable weeks from the first one on, and nothing more comes in the
    // ten weeks after the thirtieth.
    EXPECT_EQ(weeks, (std::vector<int>{1, 15, 30}));
}

TEST_F(StaffTest, ArchiveKeepsKindsCyclesAndSlotsButNotRepeats) {
    auto coach = member<StaffTrainerDefense>(50, 12, 900);
    staff().employ(coach);
    staff().employ(member<StaffDoctor>(33, 0, 400));
    staff().incStaffAllowed();
    // One processed week moves the coach's cycle to 1 and his contract from 12 to 11, values that
    // a newly built coach would not have.
    staff().weeklyProcessing();
    platform::KeyedArchiver coder;
    staff().encodeWithCoder(coder);
    platform::KeyedUnarchiver decoder(coder.finish());
    UserStaff loaded;
    loaded.initWithCoder(decoder);
    ASSERT_EQ(loaded.currentStaff().size(), 2u);
    EXPECT_EQ(loaded.staffAllowed(), 3);
    // The casts check that each member comes back as his own kind and in hiring order.
    auto* loadedCoach = dynamic_cast<StaffTrainerDefense*>(loaded.currentStaff()[0].get());
    ASSERT_NE(loadedCoach, nullptr);
    EXPECT_EQ(loadedCoach->currentWeek(), 1);
    EXPECT_EQ(loadedCoach->minTerminateWeeks(), 11);
    EXPECT_NE(dynamic_cast<StaffDoctor*>(loaded.currentStaff()[1].get()), nullptr);

    platform::KeyedArchiver hostile;
    // The same coach is listed twice. Loading must keep him once, since employ would not take him
    // a second time either.
    hostile.encodeObjectArray("UserStaff.currentStaff",
                              std::vector<std::shared_ptr<StaffPerson>>{coach, coach});
    hostile.encodeInt32("UserStaff.staffAllowed", 77);
    platform::KeyedUnarchiver hostileDecoder(hostile.finish());
    UserStaff guarded;
    guarded.initWithCoder(hostileDecoder);
    EXPECT_EQ(guarded.currentStaff().size(), 1u);
    // A stored slot count above the limit is brought down to 10.
    EXPECT_EQ(guarded.staffAllowed(), 10);
}

}  // namespace
}  // namespace velmora::test

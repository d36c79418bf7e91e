// A whole career played for twenty seasons week by week (no fights) by a scripted player
// who trains, invests, signs sponsors, hires staff, buys lifestyle items and interest and
// claims achievements, saving and continuing at every season's end. Every week checks the
// money, slot, shard and achievement invariants; every reload checks that nothing of the
// money or the achievements' paid flags was lost or doubled.
#include <map>
#include <random>
#include <set>

#include "../CareerCoreFixture.h"
#include "career/Achievement.h"
#include "career/Investment.h"
#include "career/InvestmentHandler.h"
#include "career/LifestyleHandler.h"
#include "career/StaffDoctor.h"
#include "career/StaffManager.h"
#include "career/UserAchievements.h"
#include "career/UserBoxer.h"
#include "career/UserEndorsements.h"
#include "career/UserFinance.h"
#include "career/UserInvestments.h"
#include "career/UserMessages.h"
#include "career/UserSeason.h"
#include "career/UserStaff.h"
#include "career/UserTraining.h"
#include "career/WorldTables.h"
#include "foundation/LanguageHelper.h"
#include "platform/log/Log.h"

namespace velmora::test {
namespace {

// Each week the scripted player collects income, spends it in a fixed order and claims rewards;
// then the week is processed, the inbox read and the invariants checked. At a season's end the
// career rolls over, is saved and continued from the store, and the loaded state must equal a
// snapshot taken before. The player's random choices draw on one seeded generator, so the order of
// the calls is part of the script. The paid achievements and the count of notices live in the
// fixture, outside the saved career, so they outlast each reload and expose a reward paid or
// announced twice.
constexpr int kSeasons = 20;

// What a save must keep of the money and the rewards.
struct MoneySnapshot {
    std::map<std::string, int64_t> ledger;
    int64_t prevWeekBalance = 0;
    int32_t interestLevel = 0;
    std::vector<std::pair<bool, bool>> achievementFlags;
    int32_t medals = 0;
    int32_t shards[3] = {0, 0, 0};
    // The shards are a plain array, for which == would compare addresses, so the elements are
    // compared one by one. A field added to the snapshot is checked only if it is added here too.
    bool operator==(const MoneySnapshot& o) const {
        return ledger == o.ledger && prevWeekBalance == o.prevWeekBalance &&
               interestLevel == o.interestLevel && achievementFlags == o.achievementFlags &&
               medals == o.medals && shards[0] == o.shards[0] && shards[1] == o.shards[1] &&
               shards[2] == o.shards[2];
    }
};

class CareerSoakTest : public CareerCoreFixture {
protected:
    UserManager& career() { return um(); }
    UserFinance& finance() { return *career().userFinance(); }
    int64_t balance() { return finance().getBalance(); }

    // True for one of oneIn equal outcomes, so roll(8) succeeds one time in eight; oneIn must be
    // at least 1. Each call moves the shared generator on, so an added, removed or reordered roll
    // changes the draws that follow.
    bool roll(int oneIn) { return std::uniform_int_distribution<int>(0, oneIn - 1)(player_) == 0; }

    // Books the price only if the balance covers it; a refusal leaves the ledger untouched.
    // Callers put it last in their conditions, so money leaves only when everything else already
    // allows the purchase.
    bool pay(const char* key, int64_t price) {
        if (balance() < price) return false;
        finance().addEntry(key, -price);
        return true;
    }

    void train() {
        UserTraining& t = *career().userBoxer()->training();
        const int64_t bar = UserTraining::getBarCost(t.getTotalBarCount());
        if (t.getTotalBarCount() < UserTraining::kMaxBars && balance() > 3 * bar &&
            pay(FINANCE_TRAINING_BAR, bar))
            t.setBarsAvailable(t.barsAvailable() + 1);
        using Get = int32_t (UserTraining::*)() const;
        using Set = void (UserTraining::*)(int32_t);
        const std::pair<Get, Set> exercises[] = {
            {&UserTraining::skipping, &UserTraining::setSkipping},
            {&UserTraining::shadowBoxing, &UserTraining::setShadowBoxing},
            {&UserTraining::spar, &UserTraining::setSpar},
            {&UserTraining::speedBag, &UserTraining::setSpeedBag},
            {&UserTraining::punchBag, &UserTraining::setPunchBag},
            {&UserTraining::weights, &UserTraining::setWeights},
        };
        // Fills the exercises in table order up to 5 each: from empty, eight bars give five to
        // skipping and three to shadow boxing. Each bar must also leave the available count, or it
        // would be counted twice.
        for (const auto& [get, set] : exercises)
            while (t.barsAvailable() > 0 && (t.*get)() < 5) {
                (t.*set)((t.*get)() + 1);
                t.setBarsAvailable(t.barsAvailable() - 1);
            }
        // The roll comes first, so each call uses up a draw even while a pill is active. Waiting
        // for zero keeps one dose at a time.
        if (roll(6) && t.drugSpar() == 0 && pay(FINANCE_TRAINING_PILLS, t.getPillCost())) {
            t.takeSparPill();
            t.setPillsBought(t.pillsBought() + 1);
        }
    }

    void invest() {
        UserInvestments& owned = *career().userInvestments();
        // Takes the first unowned investment that costs less than half the balance, at most one
        // per call; a dear one is passed over, not waited for.
        for (const auto& inv : WorldTables::investments().investments())
            if (!owned.getEntry(*inv) && balance() > 2 * static_cast<int64_t>(inv->cost())) {
                owned.buy(*inv);  // books the price itself
                break;
            }
        const int64_t repairs = owned.getRepairAllCost();
        if (repairs > 0 && roll(8) && balance() >= repairs) owned.repairAll(true);
    }

    void endorse() {
        UserEndorsements& e = *career().userEndorsements();
        // No roll is made when offerEndorsement() is true; otherwise the chance is one in ten. The
        // offers may be missing or empty, so both are ruled out before the first is taken.
        if (e.offerEndorsement() || roll(10)) {
            if (auto offers = e.getOfferedEndorsements(3); offers && !offers->empty())
                e.giveEndorsement(offers->front());
        }
        const int64_t slot = UserEndorsements::getCostFotSlot(e.slotsUnlocked());
        if (e.slotsUnlocked() < UserEndorsements::kMaxSlots && balance() > 4 * slot &&
            pay(FINANCE_ENDORSMENT_ROW_UNLOCK, slot))
            e.unlockSlot();
    }

    void manageStaff() {
        UserStaff& s = *career().userStaff();
        DataManager& market = staffPool();
        // With every slot open, staffAllowed() equals the slot maximum and would index one past
        // the last slot, so the index is held at the last one.
        const int64_t slot =
            s.slotCosts()[static_cast<size_t>(std::min(s.staffAllowed(), UserStaff::MAX_STAFF_SLOTS - 1))];
        if (s.isSlotAvailable(balance()) && balance() > 4 * slot && pay(FINANCE_STAFF_ROW_UNLOCK, slot))
            s.incStaffAllowed();
        if (static_cast<int32_t>(s.currentStaff().size()) < s.staffAllowed()) {
            // Runs over a copy of the market list, so candidate stays valid while removeStaff()
            // changes the list itself.
            for (const auto& candidate : std::vector<DataManager::StaffPtr>(market.staff())) {
                const bool doctor = dynamic_cast<StaffDoctor*>(candidate.get()) != nullptr;
                const bool manager = dynamic_cast<StaffManager*>(candidate.get()) != nullptr;
                if ((doctor && s.getBestDoctor()) || (manager && s.getBestManager())) continue;
                if (candidate->wagePerWeek() > balance() / 20) continue;
                s.employ(candidate);
                market.removeStaff(candidate.get());
                break;
            }
        }
        if (roll(26) && !s.currentStaff().empty()) {
            DataManager::StaffPtr worst;
            // The worst member is matched by address to find the shared pointer, which the market
            // needs and which keeps the member alive after sack().
            for (const auto& m : s.currentStaff())
                if (m.get() == s.getWorstStaffMember()) worst = m;
            const int64_t redundancy = worst->getTerminateContractCost();
            // Booked without the balance check in pay(), so redundancy can push the balance below
            // zero; the invariants set no lower limit on it.
            if (redundancy > 0) finance().addEntry(FINANCE_STAFF_REDUNDANCY, -redundancy);
            s.sack(worst.get());
            market.addStaff(worst);
        }
    }

    void spend() {
        if (!finance().isInterestMaxed() &&
            balance() > 3 * static_cast<int64_t>(finance().getInterestIncCost()) &&
            pay(FINANCE_INTEREST_INC, finance().getInterestIncCost()))
            finance().promoteInterestLevel();
        UserBoxer& boxer = *career().userBoxer();
        // Unlike in invest(), the break follows the first unowned item whether or not it was
        // bought, so the player saves for it. An item at 10000 needs a balance above 50000.
        for (const auto& item : WorldTables::lifestyle().lifestyle())
            if (!boxer.isLifestyleBought(*item)) {
                if (balance() > 5 * static_cast<int64_t>(item->cost()) &&
                    pay(FINANCE_LIFESTYLE_PURCHASE, item->cost()))
                    boxer.buyLifestyle(*item);
                break;
            }
    }

    // The achievements screen: each earned reward is paid once, then marked claimed.
    void claimAchievements() {
        UserBoxer& boxer = *career().userBoxer();
        for (const auto& a : career().userAchievements()->achievements()) {
            if (!a->earned() || a->claimed()) continue;
            // A second insertion of the same type fails, which catches a claimed flag that was
            // lost in a save and led to another payment.
            ASSERT_TRUE(paid_.insert(a->achieveType()).second)
                << "achievement paid twice: " << a->achieveType();
            if (a->rewardType() == ACHIEVEMENT_REWARD_MONEY)
                finance().addEntry(FINANCE_ACHIEVEMENT, a->reward());
            else if (a->rewardType() == ACHIEVEMENT_REWARD_MEDALS)
                boxer.addMedals(a->reward());
            else
                boxer.addShardType(a->shardType(), a->reward());
            a->setClaimed(true);
        }
    }

    void checkInvariants() {
        UserFinance& f = finance();
        // The balance has to equal the sum of the ledger entries, or the cap when the sum exceeds
        // it, so the two may not drift apart.
        int64_t sum = 0;
        for (const auto& key : f.getEntryKeys(false)) sum += f.getEntry(key)->amount();
        ASSERT_EQ(f.getBalance(), std::min(sum, UserFinance::kBalanceCap));
        ASSERT_LE(f.getBalance(), UserFinance::kBalanceCap);
        ASSERT_GE(f.interestLevel(), 0);
        ASSERT_LE(f.interestLevel(), 10);
        const UserBoxer& boxer = *career().userBoxer();
        for (int32_t kind = 0; kind < 3; ++kind)
            ASSERT_LE(boxer.getShardCountForType(kind), UserBoxer::kMaxShards);
        ASSERT_LE(boxer.medals(), UserBoxer::kMaxMedals);
        const UserStaff& s = *career().userStaff();
        ASSERT_GE(s.staffAllowed(), 2);
        ASSERT_LE(s.staffAllowed(), UserStaff::MAX_STAFF_SLOTS);
        ASSERT_LE(static_cast<int32_t>(s.currentStaff().size()), s.staffAllowed());
        const UserEndorsements& e = *career().userEndorsements();
        ASSERT_GE(e.slotsUnlocked(), 1);
        ASSERT_LE(e.slotsUnlocked(), UserEndorsements::kMaxSlots);
        ASSERT_LE(static_cast<int32_t>(e.currentEndorsements().size()), e.slotsUnlocked());
        ASSERT_GE(boxer.specialSlotsOpen(), 1);
        ASSERT_LE(boxer.specialSlotsOpen(), 6);
        const UserTraining& t = *boxer.training();
        ASSERT_LE(t.getTotalBarCount(), UserTraining::kMaxBars);
        ASSERT_GE(t.getDrugsInSystem(), 0);
        for (const auto& inv : career().userInvestments()->boughtInvestments()) {
            ASSERT_GE(inv->condition(), 0.0f);
            ASSERT_LE(inv->condition(), 1.0f);
        }
        // The number of earned achievements may stay or grow but not fall; each check leaves its
        // count as the base for the next.
        const int32_t earned = career().userAchievements()->getEarnedCount();
        ASSERT_GE(earned, earnedBefore_);
        earnedBefore_ = earned;
    }

    // Reads the inbox as the player does, counting the achievement notices.
    void readInbox() {
        // Notices are recognised by their title in the current language, and must be counted
        // before readAllMessages() empties the weekly list.
        const std::string title = LanguageHelper::get("Achieve_AchievedTitle");
        for (const auto& m : career().userMessages()->weeklyMessages())
            announced_ += m->title() == title ? 1 : 0;
        career().userMessages()->readAllMessages();
    }

    MoneySnapshot snapshot() {
        MoneySnapshot s;
        for (const auto& key : finance().getEntryKeys(false))
            s.ledger[key] = finance().getEntry(key)->amount();
        s.prevWeekBalance = finance().prevWeekBalance();
        s.interestLevel = finance().interestLevel();
        for (const auto& a : career().userAchievements()->achievements())
            s.achievementFlags.emplace_back(a->earned(), a->claimed());
        const UserBoxer& boxer = *career().userBoxer();
        s.medals = boxer.medals();
        for (int32_t kind = 0; kind < 3; ++kind) s.shards[kind] = boxer.getShardCountForType(kind);
        return s;
    }

    // The player's only income without fights: the reward wheels, and now and then a
    // support code's money grant.
    void collectRewards() {
        // Zero in the first season, so the weekly income grows with the career: 5000 to 40000 at
        // first, 50000 to 400000 in the tenth season.
        const int season = career().userSeason()->getCurrentYear() - 2021;
        finance().addEntry(FINANCE_GAME_REWARDS,
                           std::uniform_int_distribution<int64_t>(5000, 40000)(player_) * (season + 1));
        if (roll(200)) finance().addEntry(FINANCE_IAP, 25000000);
    }

    void playWeek() {
        if (!career().introInProgress()) {
            collectRewards();
            train();
            invest();
            endorse();
            manageStaff();
            spend();
            claimAchievements();
        }
        career().processWeek();
        readInbox();
        checkInvariants();
    }

    void SetUp() override {
        CareerCoreFixture::SetUp();
        // Saves and the weekly clock log a line each; twenty seasons of them only slow the run.
        previousSink_ = platform::setLogSink([](std::string_view) {});
    }
    void TearDown() override {
        // The log sink is global, so without this later tests would run silent.
        platform::setLogSink(previousSink_);
        CareerCoreFixture::TearDown();
    }

    platform::LogSink previousSink_;
    // The fixed seed repeats the same play on each run with one standard library; the results of
    // uniform_int_distribution may differ between libraries.
    std::mt19937 player_{424242};
    std::set<uint32_t> paid_;
    int32_t earnedBefore_ = 0;
    int announced_ = 0;
};

TEST_F(CareerSoakTest, TwentySeasonsKeepTheirInvariantsThroughEverySave) {
    startCareer();
    // The messages of a new career are cleared uncounted, so announced_ starts with the first week
    // played.
    career().userMessages()->readAllMessages();
    for (int season = 0; season < kSeasons; ++season) {
        while (!career().userSeason()->isEndOfSeason()) {
            playWeek();
            // A failed ASSERT in a helper returns only from that helper, so the test has to stop
            // itself here.
            if (HasFatalFailure()) return;
        }
        // The season review: roll over, move into week 0, save; then continue from the store.
        career().newSeason();
        career().processWeek();
        readInbox();
        checkInvariants();
        ASSERT_TRUE(host().root().saveAll());
        const MoneySnapshot saved = snapshot();
        const int64_t savedBalance = balance();
        continueCareer();
        ASSERT_TRUE(snapshot() == saved) << "season " << season;
        ASSERT_EQ(balance(), savedBalance);
        earnedBefore_ = career().userAchievements()->getEarnedCount();
    }
    EXPECT_EQ(career().userSeason()->getCurrentYear(), 2021 + kSeasons);
    // Every achievement was announced once when earned (none fell in the intro weeks).
    EXPECT_EQ(announced_, career().userAchievements()->getEarnedCount());
    // The scripted player really used every component.
    EXPECT_FALSE(career().userInvestments()->boughtInvestments().empty());
    EXPECT_GT(career().userEndorsements()->slotsUnlocked(), 1);
    EXPECT_FALSE(career().userStaff()->currentStaff().empty());
    // A new career has three bars, so more than three in use proves that at least one was bought.
    EXPECT_GT(career().userBoxer()->training()->getUsedCount(), 3);
    EXPECT_GT(finance().interestLevel(), 0);
    EXPECT_GT(career().userAchievements()->getEarnedCount(), 5);
}

}  // namespace
}  // namespace velmora::test

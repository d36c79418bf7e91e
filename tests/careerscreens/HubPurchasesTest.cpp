// The career's own checks behind the staff, market, achievements and lifestyle screens: each
// purchase says why not before any money moves, pays once, and opens slots in order; hires
// and dismissals keep each person in exactly one place.
#include "HubScreenFixture.h"
#include "career/AbilityLevel.h"
#include "career/Achievement.h"
#include "career/BoxingAbilities.h"
#include "career/LifestyleHandler.h"
#include "career/LifestyleItem.h"
#include "career/StaffDoctor.h"
#include "career/StaffFitnessCoach.h"
#include "career/StaffManager.h"
#include "career/UserAchievements.h"
#include "career/UserBoxer.h"
#include "career/UserEndorsements.h"
#include "career/UserStaff.h"
#include "career/WorldTables.h"

namespace velmora::test {

// Exercises the career objects directly, with no screen opened. The fixture starts a career, and
// setBalance books the difference under FINANCE_IAP, so the ledger keys checked here hold just
// what the purchases and dismissals booked. The purchase tests ask for the refusal reason at a
// given balance, make the purchase, repeat it, and then compare balance, ledger and slot or item
// count. The staff tests build people through member(), which signs their contract before they
// reach the team or the market, because the wage and minimum weeks decide both the hire check and
// the cost of a dismissal.
class HubPurchasesTest : public HubScreenTest {
protected:
    template <class Kind>
    static std::shared_ptr<Kind> member(int32_t reputation, int32_t minWeeks, int32_t wage,
                                        const char* surname = "Grey") {
        auto m = std::make_shared<Kind>();
        m->buildStaffWithReputation(reputation, true, "Alex", surname);
        m->signContractMinWeeks(minWeeks, wage);
        return m;
    }
    UserStaff& staff() { return *career().userStaff(); }
    // Puts the listed abilities on one level, so the boxer's reputation comes out at that same
    // number and candidates can be placed exactly on or just above it.
    void setAllAbilities(int32_t level) {
        for (const std::string& key : BoxingAbilities::listOfAbilities(false))
            career().userBoxer()->abilities()->getAbility(key)->setCurrentLevel(level);
    }
};

TEST_F(HubPurchasesTest, StaffSlotsAreSoldInOrderAndPaidOnce) {
    EXPECT_EQ(staff().nextSlotCost(), 25000);  // two slots come with the career
    // One short of the price, to pin the limit: 24999 is refused, 25000 is enough.
    setBalance(24999);
    EXPECT_EQ(staff().whyNotBuySlot(balance()), PurchaseRefusal::NoFunds);
    EXPECT_FALSE(staff().buySlot(2));
    setBalance(25000);
    EXPECT_EQ(staff().whyNotBuySlot(balance()), std::nullopt);
    // Slots are named by zero-based index. With two open the next is 2, so 5 is refused although
    // the money is there.
    EXPECT_FALSE(staff().buySlot(5));  // not the next slot
    EXPECT_TRUE(staff().buySlot(2));
    EXPECT_FALSE(staff().buySlot(2));  // the same purchase again
    EXPECT_EQ(balance(), 0);
    // Spending is booked as a negative amount. Exactly one price here shows that the refused
    // attempts booked nothing.
    EXPECT_EQ(ledger(FINANCE_STAFF_ROW_UNLOCK), -25000);
    EXPECT_EQ(staff().staffAllowed(), 3);
    while (staff().staffAllowed() < UserStaff::MAX_STAFF_SLOTS) staff().incStaffAllowed();
    // A balance far above the price rules out money as the reason: with the last slot open there
    // is nothing left to sell, and the next cost is empty rather than zero.
    EXPECT_EQ(staff().whyNotBuySlot(1'000'000'000), PurchaseRefusal::Unavailable);
    EXPECT_EQ(staff().nextSlotCost(), std::nullopt);
}

TEST_F(HubPurchasesTest, EndorsementSlotsAreSoldInOrderAndPaidOnce) {
    auto& sponsors = *career().userEndorsements();
    sponsors.unlockSlot();
    sponsors.unlockSlot();
    // The count of open slots doubles as the index of the next one: three are open, so index 3 is
    // priced, the fourth slot.
    EXPECT_EQ(UserEndorsements::getCostFotSlot(sponsors.slotsUnlocked()), 250000);  // the 4th slot
    setBalance(249999);
    EXPECT_EQ(sponsors.whyNotBuySlot(balance()), PurchaseRefusal::NoFunds);
    setBalance(300000);
    EXPECT_TRUE(sponsors.buySlot(3));
    EXPECT_FALSE(sponsors.buySlot(3));
    EXPECT_EQ(sponsors.slotsUnlocked(), 4);
    EXPECT_EQ(ledger(FINANCE_ENDORSMENT_ROW_UNLOCK), -250000);
}

TEST_F(HubPurchasesTest, ALifestyleItemIsBoughtOnce) {
    const LifestyleItem& item = *WorldTables::lifestyle().lifestyle().front();
    UserBoxer& boxer = *career().userBoxer();
    setBalance(item.cost() - 1);
    EXPECT_EQ(boxer.whyNotPurchaseLifestyle(item, balance()), PurchaseRefusal::NoFunds);
    EXPECT_FALSE(boxer.purchaseLifestyle(item));
    // Twice the price leaves enough for a second purchase, so the repeat is refused because the
    // item is owned, not for lack of funds. The balance left, one price, shows a single charge.
    setBalance(item.cost() * 2);
    EXPECT_TRUE(boxer.purchaseLifestyle(item));
    EXPECT_FALSE(boxer.purchaseLifestyle(item));
    EXPECT_EQ(boxer.whyNotPurchaseLifestyle(item, balance()), PurchaseRefusal::Unavailable);
    EXPECT_EQ(balance(), item.cost());
    EXPECT_EQ(boxer.getLifeStyleBoughtCount(), 1);
}

TEST_F(HubPurchasesTest, HireChecksComeInOrder) {
    setAllAbilities(30);  // a reputation of 30
    struct Case {
        const char* what;
        // Runs after the case's new career has started, so it works on that career's staff and not
        // on an earlier one.
        std::function<void()> arrange;
        std::shared_ptr<StaffPerson> candidate;
        int64_t balance;
        std::optional<HireRefusal> expected;
    };
    // Fills up with fitness coaches because several of them may be on the team at once, unlike
    // doctors or managers.
    const auto fill = [this] {
        while (staff().hasFreeSlot()) staff().employ(member<StaffFitnessCoach>(1, 0, 10));
    };
    // The career starts with two slots. The extra one stays free after both hires; without it the
    // answer would be NoFreeSlot before the one-doctor and one-manager rules were reached.
    const auto hireDoctorAndManager = [this] {
        staff().incStaffAllowed();
        staff().employ(member<StaffDoctor>(5, 0, 100, "Doc"));
        staff().employ(member<StaffManager>(5, 0, 100, "Boss"));
    };
    // The early candidates break several rules at once, so the answer shows which check wins. The
    // first has reputation 99 against 30 and a wage of 1,000,000 against a balance of 0, yet the
    // full team is reported. The last three meet the reputation and can pay exactly one week,
    // which leaves the one-per-kind rule to decide.
    const Case cases[] = {
        {"a full team comes first", fill, member<StaffDoctor>(99, 0, 1'000'000), 0, HireRefusal::NoFreeSlot},
        {"then the reputation", [] {}, member<StaffDoctor>(31, 0, 1'000'000), 0, HireRefusal::Reputation},
        {"a reputation equal to the boxer's is enough", [] {}, member<StaffDoctor>(30, 0, 500), 499,
         HireRefusal::NoFunds},
        {"a week's wage exactly is enough", [] {}, member<StaffDoctor>(30, 0, 500), 500, std::nullopt},
        {"one doctor", hireDoctorAndManager, member<StaffDoctor>(10, 0, 500), 500, HireRefusal::HaveDoctor},
        {"one manager", hireDoctorAndManager, member<StaffManager>(10, 0, 500), 500,
         HireRefusal::HaveManager},
        {"coaches of a kind any number of times", hireDoctorAndManager, member<StaffFitnessCoach>(10, 0, 500),
         500, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new career for each case keeps one case's hires out of the next. It also drops the
        // ability levels, so they are set again before the arrangement.
        startCareer();
        setAllAbilities(30);
        c.arrange();
        EXPECT_EQ(staff().whyNotEmploy(*c.candidate, career().userBoxer()->getReputation(), c.balance),
                  c.expected);
    }
}

TEST_F(HubPurchasesTest, SackingPaysTheContractsRestOnlyWhenItCostsAndReturnsThePersonToTheMarket) {
    DataManager& market = host.dataManager();
    // Three weeks bound at 2000 a week make the 6000 expected on dismissal; the manager's zero
    // weeks make it free.
    auto bound = member<StaffDoctor>(5, 3, 2000, "Bound");
    auto free = member<StaffManager>(5, 0, 2000, "Free");
    market.addStaff(bound);
    market.addStaff(free);
    ASSERT_TRUE(staff().hireFromPool(bound, market));
    ASSERT_TRUE(staff().hireFromPool(free, market));
    EXPECT_FALSE(staff().hireFromPool(free, market));  // already hired: nothing moves
    // Compares by pointer, so it finds this very person and not somebody with equal values.
    const auto inMarket = [&](const StaffPerson* m) {
        return std::any_of(market.staff().begin(), market.staff().end(),
                           [m](const auto& p) { return p.get() == m; });
    };
    EXPECT_FALSE(inMarket(bound.get()));

    // The free dismissal goes first, while the redundancy key is still unused. The entry itself is
    // checked because ledger() returns 0 both for a missing entry and for a zero total.
    EXPECT_EQ(staff().dismissToPool(*free, market), 0);
    EXPECT_EQ(career().userFinance()->getEntry(FINANCE_STAFF_REDUNDANCY), nullptr);
    EXPECT_EQ(staff().dismissToPool(*bound, market), 6000);
    EXPECT_EQ(ledger(FINANCE_STAFF_REDUNDANCY), -6000);
    EXPECT_EQ(staff().dismissToPool(*bound, market), 0);  // a second dismissal books nothing
    EXPECT_EQ(ledger(FINANCE_STAFF_REDUNDANCY), -6000);
    for (const StaffPerson* m :
         {static_cast<StaffPerson*>(bound.get()), static_cast<StaffPerson*>(free.get())}) {
        EXPECT_TRUE(inMarket(m));
        EXPECT_FALSE(staff().isEmployed(m));
    }
    // The doctor was dismissed twice, and inMarket would also be true for a duplicate, so the
    // copies are counted.
    EXPECT_EQ(std::count(market.staff().begin(), market.staff().end(), bound), 1);
}

TEST_F(HubPurchasesTest, AnAchievementPaysOnceAndOnlyWhenEarned) {
    UserAchievements& all = *career().userAchievements();
    // One achievement of each reward kind, earned.
    std::map<int32_t, const Achievement*> byKind;
    // emplace keeps the first achievement met for a reward kind and ignores later ones.
    for (const auto& a : all.achievements()) byKind.emplace(a->rewardType(), a.get());
    // Stops here if a kind is absent, since indexing the map with a missing key would insert a
    // null pointer that the lines below dereference.
    ASSERT_EQ(byKind.size(), 5u);
    const Achievement& money = *byKind[ACHIEVEMENT_REWARD_MONEY];
    EXPECT_FALSE(all.claim(money.achieveType()));  // not earned yet
    EXPECT_EQ(career().userFinance()->getEntry(FINANCE_ACHIEVEMENT), nullptr);

    UserBoxer& boxer = *career().userBoxer();
    // Counts before the claims, as the checks below compare against these plus one reward. Shard
    // type 2 is offence and 0 is fitness.
    const int32_t offence = boxer.getShardCountForType(2), fitness = boxer.getShardCountForType(0);
    const int32_t medals = boxer.medals();
    for (const auto& [kind, a] : byKind) {
        all.achievementGained(a->achieveType());
        EXPECT_TRUE(all.claim(a->achieveType()));
        EXPECT_FALSE(all.claim(a->achieveType()));
        EXPECT_TRUE(a->claimed());
    }
    // A total of one money reward shows that neither the second claim nor the other reward kinds
    // booked money here.
    EXPECT_EQ(ledger(FINANCE_ACHIEVEMENT), money.reward());
    EXPECT_EQ(boxer.getShardCountForType(2), offence + byKind[ACHIEVEMENT_REWARD_SHARD_OFFENSE]->reward());
    EXPECT_EQ(boxer.getShardCountForType(0), fitness + byKind[ACHIEVEMENT_REWARD_SHARD_FITNESS]->reward());
    EXPECT_EQ(boxer.medals(), medals + byKind[ACHIEVEMENT_REWARD_MEDALS]->reward());
}

}  // namespace velmora::test

// The purchases behind the growth screens: each check names why a purchase cannot happen,
// and a refused purchase pays nothing and delivers nothing, even when applied regardless.
#include <functional>

#include "GrowthScreenFixture.h"
#include "career/CareerPurchases.h"
#include "career/DataManager.h"
#include "career/SpecialAbilityHandler.h"
#include "career/WorldTables.h"

namespace velmora::test {

// Calls the purchase functions on a career directly, with no screen between. A table gives each
// refusal a set-up, a check, the matching purchase and the expected reason, and one loop runs them
// against a snapshot of the career. The buy is called after the check has refused, so a purchase
// has to test its own conditions and not rely on its caller. The last test covers a batch that is
// accepted.
class CareerPurchasesTest : public GrowthScreenTest {
protected:
    AbilityLevel& jab() { return ability("ABILITY_JAB_DAMAGE"); }
    // The lookup's result is used without a null check, so the type must be in the specials table.
    static const SpecialAbility& special(SpecialType type) {
        return *WorldTables::specials().getSpecialForType(type);
    }
    // Everything a purchase could change.
    std::vector<int64_t> state() {
        // The values are compared by position as one list. Something a new purchase changes has to
        // be added here, or a refusal that altered it would pass unnoticed. Unlocked specials are
        // represented by their number alone.
        const UserBoxer& b = boxer();
        return {balance(),
                b.shardsOffense(),
                b.medals(),
                b.specialSlotsOpen(),
                training().getTotalBarCount(),
                training().pillsBought(),
                training().drugSpar(),
                jab().currentLevel(),
                jab().currentShards(),
                static_cast<int64_t>(b.unlockedSpecialAbilities().size())};
    }
};

TEST_F(CareerPurchasesTest, EachRefusalNamesItsReasonAndChangesNothing) {
    // The steps are stored as functions because they must run after the loop has started a career
    // for the row. Values such as the pill's remaining effect are then read at that moment, not
    // when the table is built.
    struct Case {
        const char* name;
        std::function<void()> arrange;
        std::function<PurchaseRefusal()> check;
        std::function<bool()> buy;
        PurchaseRefusal expected;
    };
    // The reference is taken once, while the loop starts a career for each row, so the table
    // relies on the manager staying the same object throughout.
    UserManager& c = career();
    // Each set-up leaves one obstacle, so the reason is not in doubt. Money rows sit one below the
    // price, such as 4,999 against 5,000, while the limit rows for bars and slots ask 1 or 0 to
    // keep money out of it.
    const Case cases[] = {
        {"bar short of money", [this] { setBalance(4'999); },
         [&] { return CareerPurchases::checkTrainingBar(c, 5'000); },
         [&] { return CareerPurchases::buyTrainingBar(c, 5'000); }, PurchaseRefusal::NoFunds},
        {"thirty bars owned", [this] { training().setBarsAvailable(UserTraining::kMaxBars); },
         [&] { return CareerPurchases::checkTrainingBar(c, 1); },
         [&] { return CareerPurchases::buyTrainingBar(c, 1); }, PurchaseRefusal::AtLimit},
        {"pill still acting", [this] { training().takeSparPill(); },
         [&] { return CareerPurchases::checkPill(c, training().drugSpar(), 100); },
         [&] { return CareerPurchases::buyPill(c, training().drugSpar(), &UserTraining::takeSparPill, 100); },
         PurchaseRefusal::StillActive},
        {"pill short of money", [this] { setBalance(99); },
         [&] { return CareerPurchases::checkPill(c, 0, 100); },
         [&] { return CareerPurchases::buyPill(c, 0, &UserTraining::takeSparPill, 100); },
         PurchaseRefusal::NoFunds},
        {"shards short",
         [this] {
             // Adding 1 less the current pool leaves exactly one shard whatever the career starts
             // with, one short of the two needed.
             jab().setCurrentShards(0);
             boxer().addShardType(ShardTypeOffense, 1 - boxer().shardsOffense());  // the bar needs 2
         },
         [&] { return CareerPurchases::checkShardUpgrade(c, jab(), ShardTypeOffense); },
         [&] { return CareerPurchases::buyShardUpgrade(c, jab(), ShardTypeOffense); },
         PurchaseRefusal::ShortOfShards},
        {"overfull top-level bar",
         [this] {
             // The bar holds 30 where the top level takes 20, so the need is 20 - 30 = -10. The 50
             // extra shards rule out a shortage, leaving the limit as the reason.
             jab().setCurrentLevel(AbilityLevel::kMaxLevel);
             jab().setCurrentShards(30);
             boxer().addShardType(ShardTypeOffense, 50);
         },
         [&] { return CareerPurchases::checkShardUpgrade(c, jab(), ShardTypeOffense); },
         [&] { return CareerPurchases::buyShardUpgrade(c, jab(), ShardTypeOffense); },
         PurchaseRefusal::AtLimit},
        {"promotion before the bar is full", [this] { setBalance(1'000'000); },
         [&] { return CareerPurchases::checkPromotion(c, jab()); },
         [&] { return CareerPurchases::buyPromotion(c, jab()); }, PurchaseRefusal::Unavailable},
        {"promotion short of money",
         [this] {
             // Filling the bar removes the refusal of the row above, so the one missing unit of
             // money is what stops the promotion.
             jab().setCurrentShards(jab().getMaxShardsForCurrentLevel());
             setBalance(jab().getPromoteCost() - 1);
         },
         [&] { return CareerPurchases::checkPromotion(c, jab()); },
         [&] { return CareerPurchases::buyPromotion(c, jab()); }, PurchaseRefusal::NoFunds},
        {"slot short of money", [this] { setBalance(99'999); },
         [&] { return CareerPurchases::checkSpecialSlot(c, 100'000); },
         [&] { return CareerPurchases::buySpecialSlot(c, 100'000); }, PurchaseRefusal::NoFunds},
        {"all six slots open",
         [this] {
             while (boxer().specialSlotsOpen() < UserBoxer::kMaxSpecialSlots) boxer().incSpecialSlotsOpen();
         },
         [&] { return CareerPurchases::checkSpecialSlot(c, 0); },
         [&] { return CareerPurchases::buySpecialSlot(c, 0); }, PurchaseRefusal::AtLimit},
        {"medals short", [this] { boxer().addMedals(special(13).medalCost() - 1 - boxer().medals()); },
         [&] { return CareerPurchases::checkSpecialUnlock(c, special(13)); },
         [&] { return CareerPurchases::buySpecialUnlock(c, special(13)); }, PurchaseRefusal::ShortOfMedals},
        {"already unlocked",
         [this] {
             // The medals are added so that the refusal comes from the earlier unlock and not from
             // a shortage.
             boxer().unlockSpecialAbility(13);
             boxer().addMedals(500);
         },
         [&] { return CareerPurchases::checkSpecialUnlock(c, special(13)); },
         [&] { return CareerPurchases::buySpecialUnlock(c, special(13)); }, PurchaseRefusal::Unavailable},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // A new career for each row keeps an active pill, opened slots or an unlocked special from
        // deciding the rows after it.
        startCareer();
        k.arrange();
        // The snapshot follows the set-up, whose own changes would otherwise count as differences.
        // It is compared after both calls, so a check that altered the career would fail too.
        const std::vector<int64_t> before = state();
        EXPECT_EQ(k.check(), k.expected);
        EXPECT_FALSE(k.buy());
        EXPECT_EQ(state(), before);
    }
}

TEST_F(CareerPurchasesTest, ABatchPaysForEachLevelItGains) {
    jab().setCurrentLevel(10);
    jab().setCurrentShards(0);
    // The pool becomes exactly 100 and the balance is large, so the batch reaches its target
    // without running short.
    boxer().addShardType(ShardTypeOffense, 100 - boxer().shardsOffense());
    setBalance(10'000'000);
    // This is a copy, not a reference. The batch costs are worked out from the ability's current
    // level and shards, and jab() itself stands at 15 after the purchase.
    const AbilityLevel before = jab();
    // The last argument is the level to reach, not the number of levels to buy. The result is the
    // number gained: 15 - 10 = 5.
    const int32_t gained = CareerPurchases::buyBatchPromotion(career(), jab(), ShardTypeOffense, 15);
    EXPECT_EQ(gained, 5);
    EXPECT_EQ(jab().currentLevel(), 15);
    EXPECT_EQ(balance(), 10'000'000 - before.gatBatchPromoteCost(15));
    EXPECT_EQ(boxer().shardsOffense(), 100 - before.gatBatchShardCost(15));
}

}  // namespace velmora::test

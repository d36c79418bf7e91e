// The abilities hub driven by taps: shard upgrades and money promotions as the model prices
// them, refusals, the level-up effects of a whole reputation point, the outgrown-staff
// message, the special slots bought in order and the long press that opens the batch popup.
#include "AbilityScreenFixture.h"
#include "career/StaffManager.h"
#include "career/UserAchievements.h"
#include "career/UserStaff.h"
#include "careerscreens/BatchPromotePopupViewController.h"
#include "careerscreens/SpecialViewController.h"
#include "foundation/Helper.h"

namespace velmora::test {

// These tests put levels, bars, shards and money into the model, open the hub, tap it, and then
// compare the model, the ledger, the sounds and the popups with what the tap should have done. The
// shard and promotion tests take their prices from AbilityLevel, so they follow a change to its
// tables. The slot test uses fixed prices and must be edited with them.
TEST_F(AbilityScreenTest, ShardsFillTheBarThenMoneyPromotesAsTheModelPricesIt) {
    setAllLevels(3);
    setShards(ShardTypeOffense, 5);
    setBalance(100'000);
    show();
    // One tap moves the whole of what the empty bar lacks, not a single shard, and costs no money.
    // The five shards in the pool must therefore be enough for a level 3 bar.
    ASSERT_TRUE(tapUpgrade(kJabDamage));
    EXPECT_TRUE(lastEffectIs(SoundEffect::Click));
    EXPECT_EQ(ability(kJabDamage).currentShards(), AbilityLevel::getMaxShardsForLevel(3));
    EXPECT_EQ(boxer().shardsOffense(), 5 - AbilityLevel::getMaxShardsForLevel(3));
    EXPECT_EQ(ledger(FINANCE_ABILITY_UPGRADE), 0);

    const int64_t price = AbilityLevel::getPromoteCost(3);
    ASSERT_TRUE(tapUpgrade(kJabDamage));  // the same button, now priced in money
    EXPECT_EQ(ability(kJabDamage).currentLevel(), 4);
    EXPECT_EQ(ability(kJabDamage).currentShards(), 0);
    EXPECT_EQ(balance(), 100'000 - price);
    // Spending is booked as a negative amount, so the ledger mirrors the fall in the balance.
    EXPECT_EQ(ledger(FINANCE_ABILITY_UPGRADE), -price);
    EXPECT_EQ(timesPlayed(SoundEffect::CashRegister), 1u);
}

TEST_F(AbilityScreenTest, ShortShardsOrMoneyPlayTheErrorSoundAndChangeNothing) {
    setAllLevels(3);
    // One shard does not fill the empty level 3 bar. The tap must refuse outright instead of
    // putting in the one it has, so the pool stays at 1 and the bar at 0.
    setShards(ShardTypeDefense, 1);
    fillBar(kJabDamage);
    // One short of the price is the highest balance that still has to be refused. The bar is full,
    // so money is the sole obstacle.
    setBalance(AbilityLevel::getPromoteCost(3) - 1);
    show();
    ASSERT_TRUE(tapUpgrade(kEvade));
    EXPECT_TRUE(lastEffectIs(SoundEffect::Error));
    ASSERT_TRUE(tapUpgrade(kJabDamage));
    EXPECT_TRUE(lastEffectIs(SoundEffect::Error));
    EXPECT_EQ(ability(kEvade).currentShards(), 0);
    EXPECT_EQ(boxer().shardsDefense(), 1);
    EXPECT_EQ(ability(kJabDamage).currentLevel(), 3);
    EXPECT_EQ(balance(), AbilityLevel::getPromoteCost(3) - 1);
}

TEST_F(AbilityScreenTest, AnOverfullTopLevelBarTakesNoShardsBack) {
    setAllLevels(40);
    ability(kEvade).setCurrentLevel(AbilityLevel::kMaxLevel);
    ability(kEvade).setCurrentShards(25);  // training pushed it past the bar of 20
    // The shards a bar needs are its size less what it holds, here 20 - 25 = -5. Applied as it
    // stands, that would hand five shards back and leave 12 in the pool, so the 7 must be
    // unchanged.
    setShards(ShardTypeDefense, 7);
    show();
    // The cell is checked first, so a row that failed to appear is not mistaken for a hidden
    // button.
    ASSERT_NE(upgradeButton(kEvade), nullptr);
    EXPECT_TRUE(upgradeButton(kEvade)->isHidden());

    ASSERT_TRUE(tapOutlet("moreInfoBtn"));  // the more-info rows keep the button
    ASSERT_TRUE(tapUpgrade(kEvade));
    EXPECT_TRUE(lastEffectIs(SoundEffect::Error));
    EXPECT_EQ(ability(kEvade).currentShards(), 25);
    EXPECT_EQ(ability(kEvade).currentLevel(), AbilityLevel::kMaxLevel);
    EXPECT_EQ(boxer().shardsDefense(), 7);
}

TEST_F(AbilityScreenTest, AWholeReputationPointPlaysTheLevelUpAndSendsTheStaffMessageOnce) {
    setAllLevels(50);
    ability(kJabDamage).setCurrentLevel(49);  // reputation 49.97
    fillBar(kJabDamage);
    fillBar(kEvade);
    // The manager's reputation of 20 is far below the boxer's, which makes him the outgrown member
    // of staff.
    auto manager = std::make_shared<StaffManager>();
    manager->buildStaffWithReputation(20, true, "Pat", "Lee");
    career().userStaff()->employ(manager);
    setBalance(10'000'000);
    show();
    // This promotion lifts the last ability from 49 to 50, so the whole part of the reputation
    // goes from 49 to 50.
    ASSERT_TRUE(tapUpgrade(kJabDamage));
    EXPECT_EQ(static_cast<int>(boxer().getReputation()), 50);
    EXPECT_EQ(timesPlayed(SoundEffect::LevelUp2), 1u);
    EXPECT_EQ(staffMessages(), 1u);
    EXPECT_TRUE(career().userAchievements()->hasEarned(55));  // reputation 50
    EXPECT_FALSE(career().userAchievements()->hasEarned(56));

    // One ability at 51 raises the reputation by a fraction. The whole part stays at 50, so the
    // sound and message counts must stay at one.
    ASSERT_TRUE(tapUpgrade(kEvade));  // still within 50
    EXPECT_EQ(ability(kEvade).currentLevel(), 51);
    EXPECT_EQ(timesPlayed(SoundEffect::LevelUp2), 1u);
    EXPECT_EQ(staffMessages(), 1u);
}

TEST_F(AbilityScreenTest, ReachingTwentyOpensTheSpecialSlots) {
    setAllLevels(20);
    // A single ability at 19 holds the reputation just under 20, so one promotion crosses the line
    // while the screen is open.
    ability(kJabDamage).setCurrentLevel(19);
    fillBar(kJabDamage);
    setBalance(10'000'000);
    show();
    EXPECT_TRUE(screen->outlet("collSpecials")->isHidden());
    EXPECT_EQ(labelText(screen->outlet("lblSpecialsClosed")),
              LanguageHelper::get("Ability_SpecialClosed", {"20"}));
    ASSERT_TRUE(tapUpgrade(kJabDamage));
    advance(0.4);
    ASSERT_NE(popup(), nullptr);
    EXPECT_EQ(labelText(popup()->view().viewWithOutlet("lblText")),
              LanguageHelper::get("Ability_SpecialOpenDesc"));
    // The open screen has to swap the two views itself, since the test does not show it again.
    EXPECT_FALSE(screen->outlet("collSpecials")->isHidden());
    EXPECT_TRUE(screen->outlet("viewSpecialsClosed")->isHidden());
}

TEST_F(AbilityScreenTest, ALockedSlotBuysTheNextSlotAtItsPrice) {
    setAllLevels(20);
    boxer().incSpecialSlotsOpen();  // two open, none equipped
    setBalance(1'500'000);
    show();
    ASSERT_NE(slot(5), nullptr);
    // Tile 5 is tapped although two slots are open and index 2 is next. A locked tile offers the
    // next slot in order, not its own, which is why the same tile asks 5,000,000 after this
    // purchase.
    ASSERT_TRUE(platform::ui::TouchSimulator(*window).tap(*slot(5)));
    EXPECT_NE(popupText().find(Helper::moneyToShorthand(1'000'000)), std::string::npos);  // slot 2's price
    answer(true);
    EXPECT_EQ(boxer().specialSlotsOpen(), 3);
    EXPECT_EQ(ledger(FINANCE_SPECIAL_ROW_UNLOCK), -1'000'000);
    EXPECT_EQ(balance(), 500'000);
    EXPECT_EQ(labelText(screen->outlet("lblSpecialTitle")),
              LanguageHelper::get("Ability_SpecialTitle") + " (0/3)");

    ASSERT_TRUE(platform::ui::TouchSimulator(*window).tap(*slot(5)));  // slot 3 costs more than is left
    EXPECT_EQ(popupText(),
              LanguageHelper::get("MiscNoFundsValueDesc", {Helper::moneyToShorthand(5'000'000)}));
    dismissDialog();
    EXPECT_EQ(boxer().specialSlotsOpen(), 3);

    ASSERT_TRUE(platform::ui::TouchSimulator(*window).tap(*slot(0)));  // a vacant slot
    advance(0.3);
    EXPECT_EQ(topClass(), "SpecialViewController");
    EXPECT_FALSE(topAs<SpecialViewController>()->selectedSpecial().has_value());
}

TEST_F(AbilityScreenTest, ALongPressOpensTheBatchPopupOnly) {
    setAllLevels(10);
    // With a full bar and enough money a plain tap would promote. The unchanged level and balance
    // therefore show that lifting the finger after the hold is not taken as a tap too.
    fillBar(kJabDamage);
    setBalance(10'000'000);
    show();
    ASSERT_TRUE(longPressUpgrade(kJabDamage));
    EXPECT_NE(dynamic_cast<BatchPromotePopupViewController*>(popup()), nullptr);
    EXPECT_EQ(ability(kJabDamage).currentLevel(), 10);
    EXPECT_EQ(balance(), 10'000'000);
    EXPECT_EQ(timesPlayed(SoundEffect::CashRegister), 0u);
    ASSERT_TRUE(tapIn(*popup(), "btnNo"));
    advance(0.5);
    EXPECT_EQ(popup(), nullptr);
    EXPECT_EQ(ability(kJabDamage).currentLevel(), 10);
    EXPECT_EQ(balance(), 10'000'000);
}

}  // namespace velmora::test

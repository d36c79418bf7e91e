// The batch promotion popup opened by a long press on the abilities hub: its range is what
// money and shards pay for, Yes pays level by level with one ledger line per level (and
// stops where the money runs out), and a level nothing can pay leaves Yes disabled.
#include <cmath>

#include "AbilityScreenFixture.h"
#include "careerscreens/BatchPromotePopupViewController.h"
#include "platform/ui/Slider.h"

namespace velmora::test {

class BatchPromoteTest : public AbilityScreenTest {
protected:
    BatchPromotePopupViewController* openPopup(const std::string& key) {
        show();
        EXPECT_TRUE(longPressUpgrade(key));
        return dynamic_cast<BatchPromotePopupViewController*>(popup());
    }
    // Drags the slider's thumb past the right end of its track.
    void dragToMaximum(BatchPromotePopupViewController& batch) {
        auto* slider = batch.outlet<platform::ui::Slider>("sliderLevel");
        const platform::Rect thumb = slider->thumbRect();
        const platform::Point from = slider->convertPointToView(
            {thumb.origin.x + thumb.size.width / 2, thumb.origin.y + thumb.size.height / 2}, nullptr);
        const platform::Point to = slider->convertPointToView({slider->bounds().size.width + 40, 0}, nullptr);
        platform::ui::TouchSimulator(*window).drag(from, {to.x, from.y});
    }
    std::string text(BatchPromotePopupViewController& batch, const char* outlet) {
        return labelText(batch.outlet(outlet));
    }
};

TEST_F(BatchPromoteTest, TheSliderReachesWhatMoneyAndShardsPayForAndYesGetsThere) {
    setAllLevels(10);
    setShards(ShardTypeOffense, 30);
    setBalance(2'000'000);
    const AbilityLevel before = ability(kJabDamage);
    const int32_t highest = before.getBatchMaxPromoteLevel(2'000'000, 30);
    ASSERT_GT(highest, 11);  // a fixture that buys several levels
    auto* batch = openPopup(kJabDamage);
    ASSERT_NE(batch, nullptr);
    auto* slider = batch->outlet<platform::ui::Slider>("sliderLevel");
    EXPECT_EQ(slider->minimumValue(), 10);
    EXPECT_EQ(slider->maximumValue(), highest);
    EXPECT_FALSE(batch->outlet<RKButton>("btnYes")->isEnabled());  // nothing chosen yet

    dragToMaximum(*batch);
    EXPECT_EQ(batch->chosenLevel(), highest);
    EXPECT_EQ(text(*batch, "lvlLevelNew"), std::string("L").append(std::to_string(highest)));
    EXPECT_EQ(text(*batch, "lblCostShards"), std::to_string(before.gatBatchShardCost(highest)));
    ASSERT_TRUE(batch->outlet<RKButton>("btnYes")->isEnabled());
    ASSERT_TRUE(tapIn(*batch, "btnYes"));
    advance(0.5);
    EXPECT_EQ(popup(), nullptr);
    EXPECT_EQ(ability(kJabDamage).currentLevel(), highest);
    EXPECT_EQ(ledger(FINANCE_ABILITY_UPGRADE), -static_cast<int64_t>(before.gatBatchPromoteCost(highest)));
    EXPECT_EQ(balance(), 2'000'000 - before.gatBatchPromoteCost(highest));
    EXPECT_EQ(boxer().shardsOffense(), 30 - before.gatBatchShardCost(highest));
    EXPECT_EQ(labelText(upgradeButton(kJabDamage)->viewWithTag(RKButton::kCaptionTag)),
              std::to_string(ability(kJabDamage).getShardsRequiredForPromotion()));  // the row redrawn
}

TEST_F(BatchPromoteTest, YesStopsAtTheFirstLevelTheMoneyNoLongerPays) {
    setAllLevels(10);
    setShards(ShardTypeOffense, 40);
    setBalance(2'000'000);
    auto* batch = openPopup(kJabDamage);
    ASSERT_NE(batch, nullptr);
    dragToMaximum(*batch);
    ASSERT_GT(batch->chosenLevel(), 12);
    // The balance falls while the popup is open: it now covers two levels.
    const int64_t twoLevels = AbilityLevel::getPromoteCost(10) + AbilityLevel::getPromoteCost(11);
    setBalance(twoLevels + 1);
    ASSERT_TRUE(tapIn(*batch, "btnYes"));
    advance(0.5);
    EXPECT_EQ(ability(kJabDamage).currentLevel(), 12);
    EXPECT_EQ(ledger(FINANCE_ABILITY_UPGRADE), -twoLevels);
    EXPECT_EQ(balance(), 1);
    EXPECT_EQ(boxer().shardsOffense(), 40 - 2 * AbilityLevel::getMaxShardsForLevel(10));
}

TEST_F(BatchPromoteTest, ALevelNothingPaysForLeavesYesDisabled) {
    setAllLevels(10);
    setShards(ShardTypeOffense, 0);
    fillBar(kJabDamage);
    setBalance(0);
    auto* batch = openPopup(kJabDamage);
    ASSERT_NE(batch, nullptr);
    auto* slider = batch->outlet<platform::ui::Slider>("sliderLevel");
    EXPECT_EQ(slider->maximumValue(), slider->minimumValue());
    EXPECT_EQ(text(*batch, "lblCostMoney"), "--");
    EXPECT_EQ(text(*batch, "lblCostShards"), "--");
    auto* yes = batch->outlet<RKButton>("btnYes");
    EXPECT_FALSE(yes->isEnabled());
    EXPECT_DOUBLE_EQ(yes->getIcon()->alpha(), BatchPromotePopupViewController::kDisabledIconAlpha);
    ASSERT_TRUE(tapIn(*batch, "btnNo"));
    advance(0.5);
    EXPECT_EQ(popup(), nullptr);
    EXPECT_EQ(ability(kJabDamage).currentLevel(), 10);
}

}  // namespace velmora::test

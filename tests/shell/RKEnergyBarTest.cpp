// The energy bar: fill geometry in both directions, the per-frame easing, and easing on a
// bar that has no width yet.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "ShellUiFixture.h"
#include "platform/ui/Layer.h"
#include "shell/controls/RKEnergyBar.h"

namespace velmora {
namespace {

using platform::Rect;

// The bar is 200 points wide, so a fraction of 0.25 is 50 points. It holds two fractions, the
// value and a fainter underlay that follows it; the per-frame call moves each a fixed share of the
// way to the target, and the animated calls leave the movement to layer animations.
class RKEnergyBarTest : public test::ShellUiTest {
protected:
    std::shared_ptr<RKEnergyBar> bar = std::make_shared<RKEnergyBar>(Rect{{0, 0}, {200, 10}});
};

TEST_F(RKEnergyBarTest, FillsFromEitherEdge) {
    // The flag picks the edge: true fills from the left, false from the right.
    bar->setPercentWithUnderlay(0.25, true);
    EXPECT_EQ(bar->valueFill().frame(), (Rect{{0, 0}, {50, 10}}));
    EXPECT_EQ(bar->underlayFill().frame(), (Rect{{0, 0}, {50, 10}}));
    bar->setPercent(0.25, false);
    // Filled from the right, the same 50 points start at 200 - 50 = 150.
    EXPECT_EQ(bar->valueFill().frame(), (Rect{{150, 0}, {50, 10}}));
    EXPECT_EQ(bar->subviews().back().get(), &bar->valueFill());  // the value fill is in front
    EXPECT_EQ(bar->valueFill().backgroundColour(), platform::colours::red);
    EXPECT_EQ(bar->underlayFill().backgroundColour(), platform::Colour::rgba(1, 0, 0, 0.2));
    EXPECT_FALSE(bar->valueFill().isUserInteractionEnabled());
}

TEST_F(RKEnergyBarTest, RisingValueLeadsItsFadedCopyAndSnapsToTheTarget) {
    bar->setPercentWithUnderlay(0, true);
    // One call is one frame: the value covers 10% of the distance left and the underlay 4%, so
    // from 0 towards 1 they reach 0.1 and 0.04.
    bar->setDisplayLinkPercent(1, true);
    EXPECT_NEAR(bar->getCurrentPercent(), 0.1, 1e-12);
    EXPECT_NEAR(bar->getCurrentUnderlayPercent(), 0.04, 1e-12);
    EXPECT_NEAR(bar->valueFill().frame().size.width, 20, 1e-9);
    // The call above counts as the first step. After that a step counts when the fraction changes,
    // so each counter stops by itself once its fill is on the target.
    int valueSteps = 1, underlaySteps = 1;
    // 400 frames leave room beyond the 226 that the slower underlay needs.
    for (int i = 0; i < 400; ++i) {
        const double before = bar->getCurrentPercent();
        const double underBefore = bar->getCurrentUnderlayPercent();
        bar->setDisplayLinkPercent(1, true);
        EXPECT_LE(bar->getCurrentPercent(), 1.0);
        EXPECT_GE(bar->getCurrentPercent(), bar->getCurrentUnderlayPercent());
        if (bar->getCurrentPercent() != before) ++valueSteps;
        if (bar->getCurrentUnderlayPercent() != underBefore) ++underlaySteps;
    }
    // Exactly at the target once within 0.0001 of it: 0.9^n <= 1e-4 needs 88 steps, 0.96^n 226.
    EXPECT_EQ(bar->getCurrentPercent(), 1.0);
    EXPECT_EQ(bar->getCurrentUnderlayPercent(), 1.0);
    // The snap belongs to the step that comes within the cutoff. After 87 steps the gap is about
    // 0.000104, still too wide; step 88 brings it to 0.000094 and sets the value to 1 in the same
    // call.
    EXPECT_EQ(valueSteps, 88);
    EXPECT_EQ(underlaySteps, 226);
}

TEST_F(RKEnergyBarTest, FallingValueLeavesATrail) {
    bar->setPercentWithUnderlay(1, false);
    for (int i = 0; i < 10; ++i) bar->setDisplayLinkPercent(0.2, false);
    EXPECT_LT(bar->getCurrentPercent(), bar->getCurrentUnderlayPercent());
    // The gap of 0.8 shrinks by a tenth each frame, to about 0.279 after ten, so the value is near
    // 0.479. The underlay keeps 0.96 of its gap each time and is still near 0.732, which is the
    // trail.
    EXPECT_NEAR(bar->getCurrentPercent(), 0.2 + 0.8 * std::pow(0.9, 10), 1e-9);
    const Rect fill = bar->valueFill().frame();
    EXPECT_NEAR(fill.origin.x + fill.size.width, 200, 1e-9);  // still anchored at the right edge
}

TEST_F(RKEnergyBarTest, EasesWithoutAWidthAndShowsItOnceLaidOut) {
    auto unsized = std::make_shared<RKEnergyBar>();
    unsized->setDisplayLinkPercent(0.5, true);
    // The easing works on stored fractions and not on widths read back from the views, so it moves
    // on even while the width is 0: 10% of 0.5 is 0.05.
    EXPECT_NEAR(unsized->getCurrentPercent(), 0.05, 1e-12);
    EXPECT_TRUE(std::isfinite(unsized->valueFill().frame().size.width));
    unsized->setFrame({{0, 0}, {100, 10}});
    unsized->layoutIfNeeded();
    // Layout turns the stored fractions into widths: 0.05 x 100 = 5 for the value and 0.02 x 100 =
    // 2 for the underlay.
    EXPECT_NEAR(unsized->valueFill().frame().size.width, 5, 1e-9);
    EXPECT_NEAR(unsized->underlayFill().frame().size.width, 2, 1e-9);
}

TEST_F(RKEnergyBarTest, IgnoresATargetThatIsNotANumber) {
    bar->setPercentWithUnderlay(0.6, true);
    // A NaN that got into the stored fraction would stay, as every later step starts from the one
    // before. Such targets must be dropped before either fraction changes.
    bar->setDisplayLinkPercent(std::numeric_limits<double>::quiet_NaN(), true);
    bar->setDisplayLinkPercent(std::numeric_limits<double>::infinity(), true);
    EXPECT_DOUBLE_EQ(bar->getCurrentPercent(), 0.6);
    EXPECT_DOUBLE_EQ(bar->getCurrentUnderlayPercent(), 0.6);
}

TEST_F(RKEnergyBarTest, CutoffIsInclusive) {
    EXPECT_TRUE(RKEnergyBar::isFloatWithinCutoff(0.5, 0.5));
    // A gap of 0.00009 lies inside the cutoff of 0.0001, and the 0.0002 in the next check lies
    // outside it. The last check swaps the arguments to show that the sign does not matter.
    EXPECT_TRUE(RKEnergyBar::isFloatWithinCutoff(0.5, 0.50009));
    EXPECT_FALSE(RKEnergyBar::isFloatWithinCutoff(0.5, 0.5002));
    EXPECT_FALSE(RKEnergyBar::isFloatWithinCutoff(0.5002, 0.5));
}

TEST_F(RKEnergyBarTest, AnimatedSetsEaseOutAndReplaceEachOther) {
    bar->setPercentWithUnderlay(0, true);
    // The arguments are a duration of 1 s and a delay of 0.2 s. The value runs for half the
    // duration, from 0.2 to 0.7 s, and the underlay for all of it, until 1.2 s.
    bar->setPercentWithUnderlayAnimated(1, true, 1.0, 0.2);
    EXPECT_DOUBLE_EQ(bar->getCurrentPercent(), 1);  // the model at once
    advance(0.1);
    EXPECT_DOUBLE_EQ(shownWidth(bar->valueFill()), 0);  // still waiting out the delay
    advance(0.35);
    // At 0.45 s both are moving, and the value is ahead because it covers the same distance in
    // half the time.
    EXPECT_GT(shownWidth(bar->valueFill()), shownWidth(bar->underlayFill()));
    advance(0.3);
    EXPECT_DOUBLE_EQ(shownWidth(bar->valueFill()), 200);  // half the duration
    EXPECT_LT(shownWidth(bar->underlayFill()), 200);
    advance(0.5);
    EXPECT_DOUBLE_EQ(shownWidth(bar->underlayFill()), 200);
    bar->setPercentAnimated(0.5, true, 1.0, 0);
    bar->setPercentAnimated(0.25, true, 1.0, 0);
    // A count of 4 would mean that the first set was still there, working against the second.
    EXPECT_EQ(bar->valueFill().layer().animationCount(), 2u);  // position and bounds of the last set
    advance(1.0);
    EXPECT_DOUBLE_EQ(shownWidth(bar->valueFill()), 50);
}

}  // namespace
}  // namespace velmora

// The rimmed progress bars: geometry, animated sets, the shard bar's states and the
// underlay bar's two phases.
#include <gtest/gtest.h>

#include "ShellUiFixture.h"
#include "platform/ui/Layer.h"
#include "shell/controls/RKImageProgressBar.h"
#include "shell/controls/RKProgressBarMaxed.h"
#include "shell/controls/RKProgressUnderlayBar.h"
#include "shell/controls/RKShardProgressBar.h"

namespace velmora {
namespace {

using platform::Rect;

// A bar 102 points wide has a track of 100, so a fraction p gives a fill of 100p - 2 and the
// widths expected below can be worked out by hand: 0.3 gives 28, 0.5 gives 48, 1 gives 98. A
// view's frame is its model value and changes at once, while shownWidth, shownCentre and
// shownAlpha read what is on screen at the moment the test has reached with advance.
class ProgressBarsTest : public test::ShellUiTest {};

TEST_F(ProgressBarsTest, PlainBarLaysOutRimTrackShineAndFill) {
    auto bar = std::make_shared<RKProgressBar>(Rect{{0, 0}, {102, 12}});
    // The track is inset by 1 point on each side, so the bar's own background shows around it as
    // the rim. The shine takes the upper half of the full height, 12 / 2 = 6, not of the track.
    EXPECT_EQ(bar->track().frame(), (Rect{{1, 1}, {100, 10}}));
    EXPECT_EQ(bar->shine().frame(), (Rect{{0, 0}, {102, 6}}));
    EXPECT_EQ(bar->backgroundColour(), test::rgb(0x26AEA6));
    EXPECT_TRUE(bar->chevron().isHidden());
    // The chevron is a square as high as the track, 12 - 2 = 10, and has its size even while
    // hidden.
    EXPECT_EQ(bar->chevron().bounds().size, (platform::Size{10, 10}));
    // fill width = track width x p - 2, never below 0, not clamped above
    const std::pair<double, double> cases[] = {{0, 0}, {0.01, 0}, {0.5, 48}, {1, 98}, {1.5, 148}};
    // At 0.01 the sum is 100 x 0.01 - 2 = -1, which is raised to 0. At 1.5 it is 150 - 2 = 148,
    // wider than the track.
    for (auto [p, width] : cases) {
        bar->setProgressBar(p);
        EXPECT_DOUBLE_EQ(bar->fill().frame().size.width, width) << p;
        EXPECT_EQ(bar->fill().frame().origin, (platform::Point{1, 1}));
        EXPECT_DOUBLE_EQ(bar->fill().frame().size.height, 8);
    }
    // The fill has to be worked out again from the stored fraction: 200 x 1.5 - 2 = 298. Scaling
    // the old width of 148 with the track would give 296.
    bar->setFrame({{0, 0}, {202, 22}});
    bar->layoutIfNeeded();
    EXPECT_EQ(bar->track().frame(), (Rect{{1, 1}, {200, 20}}));
    EXPECT_DOUBLE_EQ(bar->fill().frame().size.width, 298);  // the fraction set, 1.5, of the new track
    EXPECT_DOUBLE_EQ(bar->fill().frame().size.height, 18);
}

TEST_F(ProgressBarsTest, AnimatedSetRunsItsBlockOnlyWhenItFinishes) {
    auto bar = std::make_shared<RKProgressBar>(Rect{{0, 0}, {102, 12}});
    int first = 0, second = 0;
    // This set is still running when the next one replaces it, so its block must never run. Code
    // that relies on the block for clean-up has to allow for that.
    bar->setProgressBarWithAnim(1, 1.0, [&] { ++first; });
    EXPECT_DOUBLE_EQ(bar->fill().frame().size.width, 98);  // the model takes the target at once
    advance(0.5);
    // Read halfway through, the width on screen lies strictly between the old value and the
    // target, which shows that the change is animated although the model is already at 98.
    const double halfway = test::ShellUiTest::shownWidth(bar->fill());
    EXPECT_GT(halfway, 0);
    EXPECT_LT(halfway, 98);
    bar->setProgressBarWithAnim(0.5, 1.0, [&] { ++second; });
    // 1.1 s is past the end of the second set, and 1.6 s after the first began, so a late block
    // from the first would have been counted by now.
    advance(1.1);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_DOUBLE_EQ(test::ShellUiTest::shownWidth(bar->fill()), 48);
}

TEST_F(ProgressBarsTest, MaxSweepRunsFromLeftToRightWithoutEnd) {
    auto bar = std::make_shared<RKProgressBar>(Rect{{0, 0}, {102, 12}});
    bar->animateMaxed();
    auto& chevron = bar->chevron();
    EXPECT_FALSE(chevron.isHidden());
    // The sweep starts one chevron width left of the bar, at -10, and ends one bar width plus
    // nothing more at its right edge plus that same 10, at 112, so the chevron enters and leaves
    // unseen.
    EXPECT_EQ(bar->animateMaxStartPoint(), (platform::Point{-10, 1}));
    EXPECT_EQ(bar->animateMaxEndPoint(), (platform::Point{112, 1}));
    // The points above are origins and the centre lies half a chevron further on: -10 + 10 / 2 =
    // -5.
    EXPECT_NEAR(shownCentre(chevron).x, -5, 1e-9);
    EXPECT_NEAR(shownAlpha(chevron), 0, 1e-9);
    advance(0.9);
    EXPECT_GT(shownCentre(chevron).x, -5);
    advance(60);
    EXPECT_EQ(chevron.layer().animationCount(), 2u);  // position and opacity, still sweeping
}

TEST_F(ProgressBarsTest, ShardPercentageIsClampedAndNeverNaN) {
    struct Case {
        int current, max;
        double expected;
    };
    // With a max of 0 there is no division: a positive count is full (5/0 gives 1), and a count of
    // 0 or less is empty. Otherwise the quotient is held between 0 and 1, so 15/10 gives 1 and
    // -3/10 gives 0.
    const Case cases[] = {{3, 10, 0.3}, {15, 10, 1}, {-3, 10, 0}, {5, 0, 1}, {0, 0, 0}, {-1, 0, 0}};
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(RKShardProgressBar::getShardsAsPercentage(c.current, c.max), c.expected)
            << c.current << "/" << c.max;
}

TEST_F(ProgressBarsTest, ShardBarStates) {
    struct Case {
        int current, max;
        bool fullyMaxed;
        double fillWidth;
        bool maxed;
        const char* text;
    };
    // Maxed means current >= max, which is separate from the width: 0/0 is maxed with an empty
    // fill. The word MAX depends on the fullyMaxed flag, not on the counts, as the two 12/12 rows
    // show.
    const Case cases[] = {
        {12, 12, false, 98, true, "12/12"}, {12, 12, true, 98, true, "MAX"},   {5, 0, false, 98, true, "5/0"},
        {0, 0, false, 0, true, "0/0"},      {3, 10, false, 28, false, "3/10"},
    };
    // One bar goes through the whole table, so the last row, 3/10, also checks that leaving the
    // maxed state restores the colour, hides the chevron and removes its animations.
    auto bar = std::make_shared<RKShardProgressBar>(Rect{{0, 0}, {102, 20}});
    EXPECT_DOUBLE_EQ(bar->fill().frame().size.width, 0);
    for (const Case& c : cases) {
        bar->setShardsCurrent(c.current, c.max, c.fullyMaxed);
        SCOPED_TRACE(c.text);
        EXPECT_DOUBLE_EQ(bar->fill().frame().size.width, c.fillWidth);
        EXPECT_EQ(bar->isMaxed(), c.maxed);
        EXPECT_EQ(bar->label().text(), c.text);
        EXPECT_EQ(bar->fill().backgroundColour(), test::rgb(c.maxed ? 0xCC0000 : 0x0059B3));
        EXPECT_EQ(bar->backgroundColour(), test::rgb(0x404040));
        EXPECT_EQ(bar->chevron().isHidden(), !c.maxed);
        EXPECT_EQ(bar->chevron().layer().hasAnimations(), c.maxed);
    }
}

// A bar made from a scene is built before it has its size, and a cell sets it before the
// table lays it out: once laid out, it shows the state it was given, sweep included.
TEST_F(ProgressBarsTest, ShardBarSetBeforeItsSizeShowsItsStateOnceLaidOut) {
    struct Case {
        int current, max;
        double fillWidth;
        bool maxed;
    };
    const Case cases[] = {{0, 2, 0, false}, {1, 2, 48, false}, {2, 2, 98, true}, {12, 2, 98, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.current) + "/" + std::to_string(c.max));
        auto bar = std::make_shared<RKShardProgressBar>();
        bar->setFrame({{0, 0}, {102, 20}});
        // The state is set after the frame but before layout, so the track still has no proper
        // size here. The layout that follows must apply both the fill and the sweep.
        bar->setShardsCurrent(c.current, c.max, false);
        bar->layoutIfNeeded();
        EXPECT_DOUBLE_EQ(bar->fill().frame().size.width, c.fillWidth);
        EXPECT_EQ(bar->chevron().layer().hasAnimations(), c.maxed);
        if (!c.maxed) continue;
        EXPECT_EQ(bar->chevron().bounds().size, (platform::Size{18, 18}));
        advance(1.7);  // near the end of a sweep the chevron is beyond the bar's right half
        // 51 is half of the 102 points. A sweep that was started while the bar had no width would
        // not get this far.
        EXPECT_GT(shownCentre(bar->chevron()).x, 51);
    }
    // A maxed bar that grows sweeps across its new width with a chevron of its new side.
    auto bar = std::make_shared<RKShardProgressBar>(Rect{{0, 0}, {102, 20}});
    bar->setShardsCurrent(3, 3, false);
    bar->setFrame({{0, 0}, {202, 30}});
    bar->layoutIfNeeded();
    EXPECT_DOUBLE_EQ(bar->fill().frame().size.width, 198);
    EXPECT_EQ(bar->chevron().bounds().size, (platform::Size{28, 28}));
    // The end point is the new width plus the new chevron side, 202 + 28 = 230.
    EXPECT_EQ(bar->animateMaxEndPoint(), (platform::Point{230, 1}));
    advance(1.7);
    // The sweep begun at the old size ended with its centre at 102 + 18 + 9 = 129 at most, so a
    // centre beyond 150 proves that the sweep was started again for the new size.
    EXPECT_GT(shownCentre(bar->chevron()).x, 150);
}

TEST_F(ProgressBarsTest, ShardBarCountsItsLabelWithTheFill) {
    auto bar = std::make_shared<RKShardProgressBar>(Rect{{0, 0}, {102, 20}});
    bar->setShardsCurrent(2, 10, false);
    bar->setShardsCurrentWithAnim(8, 10, false, 1.0);
    advance(0.5);
    // Halfway through, the label shows neither the old nor the new count, so the text is counted
    // up over time and not switched at the start or the end.
    EXPECT_NE(bar->label().text(), "2/10");
    EXPECT_NE(bar->label().text(), "8/10");
    advance(0.6);
    EXPECT_EQ(bar->label().text(), "8/10");
    EXPECT_DOUBLE_EQ(shownWidth(bar->fill()), 78);
}

TEST_F(ProgressBarsTest, ShardBarMaxAndResetFillsThenEmpties) {
    auto bar = std::make_shared<RKShardProgressBar>(Rect{{0, 0}, {102, 20}});
    bar->setShardsCurrent(0, 10, false);
    bar->maxAndResetWithAnim(10, 10, false, 1.0);
    // The duration covers both phases, half a second each. This is 0.01 s into the emptying, hence
    // the tolerance of 2 points on the full width.
    advance(0.51);
    EXPECT_EQ(bar->label().text(), "10/10");
    EXPECT_NEAR(shownWidth(bar->fill()), 98, 2);
    advance(0.5);
    EXPECT_DOUBLE_EQ(shownWidth(bar->fill()), 0);
    EXPECT_FALSE(bar->isMaxed());  // the max state is not touched
}

TEST_F(ProgressBarsTest, UnderlayBarLeadsOnARiseAndTrailsOnAFall) {
    auto bar = std::make_shared<RKProgressUnderlayBar>(Rect{{0, 0}, {102, 12}});
    EXPECT_DOUBLE_EQ(bar->fill().frame().size.width, 98);  // both start full
    EXPECT_DOUBLE_EQ(bar->underlay().frame().size.width, 98);
    bar->setProgressBar(0.5);
    bar->setProgressUndelayBar(0.5);
    int done = 0;
    bar->setProgressBarWithAnim(0.8, 1.0, [&] { ++done; });
    // On a rise the underlay takes the first half of the duration and reaches 80 - 2 = 78 while
    // the fill waits at 48. The fill then catches up in the second half.
    advance(0.5);
    EXPECT_DOUBLE_EQ(shownWidth(bar->underlay()), 78);
    EXPECT_DOUBLE_EQ(shownWidth(bar->fill()), 48);
    advance(0.5);
    EXPECT_DOUBLE_EQ(shownWidth(bar->fill()), 78);
    // Both phases share one block, which has run once by the time the second phase ends.
    EXPECT_EQ(done, 1);

    // On a fall the order is reversed: the fill drops first and the underlay stays at 78 to mark
    // what was lost.
    bar->setProgressBarWithAnim(0.5, 1.0);
    advance(0.5);
    EXPECT_DOUBLE_EQ(shownWidth(bar->fill()), 48);
    EXPECT_DOUBLE_EQ(shownWidth(bar->underlay()), 78);
    advance(0.5);
    EXPECT_DOUBLE_EQ(shownWidth(bar->underlay()), 48);
    // The percentage is read back from the fill's width over the track's, 48 / 100, so it comes
    // out 0.02 below the 0.5 that was set. Don't feed it back in as a target without allowing for
    // that.
    EXPECT_NEAR(bar->getCurrentPercent(), 0.48, 1e-12);
    bar->setProgressBar(0.2);
    // Setting the fill alone leaves the underlay where it was; this call brings it to the fill's
    // frame.
    bar->setProgressUndelaySync();
    EXPECT_EQ(bar->underlay().frame(), bar->fill().frame());
}

TEST_F(ProgressBarsTest, ImageBarRevealsAnImageOfTheTrackSize) {
    auto bar = std::make_shared<RKImageProgressBar>(Rect{{0, 0}, {102, 12}});
    bar->setProgressBar(0.3);
    // The fill acts as a window: it has no colour of its own and clips its content.
    EXPECT_EQ(bar->fill().backgroundColour(), platform::colours::clear);
    EXPECT_TRUE(bar->fill().clipsToBounds());
    // The image keeps the full track size at 0.3, so a lower value cuts it off instead of
    // squeezing it.
    EXPECT_EQ(bar->barImage().frame().size, bar->track().bounds().size);
    EXPECT_NE(bar->barImage().image(), nullptr);  // "ProgressBar"
}

TEST_F(ProgressBarsTest, MaxedBarStacksTwoBarsOfItsSize) {
    auto bar = std::make_shared<RKProgressBarMaxed>(Rect{{5, 5}, {80, 10}});
    EXPECT_EQ(bar->subviews().back().get(), &bar->foreground());
    // The bar sits at 5, 5 in its parent, but its inner bars use its own coordinates and so start
    // at 0, 0.
    EXPECT_EQ(bar->background().frame(), (Rect{{0, 0}, {80, 10}}));
    EXPECT_EQ(bar->background().fill().backgroundColour(), platform::Colour::grey(1, 0.2));
    // The front bar's background and track must be clear, or they would cover the bar behind it.
    // Its fill, white at 0.7, then stands out against the fainter white at 0.2.
    EXPECT_EQ(bar->foreground().backgroundColour(), platform::colours::clear);
    EXPECT_EQ(bar->foreground().track().backgroundColour(), platform::colours::clear);
    EXPECT_EQ(bar->foreground().fill().backgroundColour(), platform::Colour::grey(1, 0.7));
}

}  // namespace
}  // namespace velmora

// The ready-made animations: their timings, keys, completion rules and curves.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "ShellUiFixture.h"
#include "platform/ui/Layer.h"
#include "shell/effects/GfxHelper.h"

namespace velmora {
namespace {

namespace ui = platform::ui;
using platform::Point;
using platform::Rect;

// Starts each ready-made animation on a view, moves the clock by hand and compares what is shown
// at chosen moments with values worked out from the durations. Two states are kept apart
// throughout: the view's own properties, and the presentation values an animation displays over
// them. Completion is observed through blocks and through a delegate that records its calls. Times
// passed to the clock add up within a test, so changing one step shifts the checks after it.
class GfxHelperTest : public test::ShellUiTest {
protected:
    // Built anew for each test, so no animation carries over from one to the next.
    std::shared_ptr<ui::View> view = std::make_shared<ui::View>(Rect{{0, 0}, {50, 50}});
    // Reads the displayed transform, in radians, rather than the one set on the view.
    static double shownRotation(const ui::View& v) { return v.presentation().transform.decompose().rotation; }
};

struct Delegate : GfxAnimationDelegate {
    int starts = 0;
    // Keeps each finished flag in order, so a second or an interrupted stop would show up in the
    // comparison.
    std::vector<bool> stops;
    void animationDidStart() override { ++starts; }
    void animationDidStop(bool finished) override { stops.push_back(finished); }
};

TEST_F(GfxHelperTest, PopInWaitsGrowsPastAndSettles) {
    std::vector<bool> done;
    // Scale goes from 0 to 1.1 and back to 1 after a delay of 1.1 s. The peak is due at 1.1 + 0.5
    // = 1.6 s, which is 1.05 + 0.55 below, and the view has settled 0.25 s later.
    GfxHelper::popIn(view.get(), 0, 1.1, 1, 0.5, 1.1, [&](bool f) { done.push_back(f); });
    advance(1.05);
    EXPECT_NEAR(shownScale(*view), 0, 1e-9);  // nothing shown during the delay
    advance(0.55);
    EXPECT_NEAR(shownScale(*view), 1.1, 1e-9);
    EXPECT_TRUE(done.empty());
    advance(0.25);
    EXPECT_NEAR(shownScale(*view), 1.0, 1e-9);
    EXPECT_EQ(done, std::vector<bool>{true});
}

TEST_F(GfxHelperTest, PopOutRunsItsBlockOnlyWhenItFinishes) {
    int done = 0;
    // Adds 1 for a finished run and 100 for an interrupted one, so one number tells both how often
    // the block ran and with what.
    GfxHelper::popOut(view.get(), 0.5, 1.2, 1, 0.4, [&](bool f) { done += f ? 1 : 100; });
    advance(0.4);
    EXPECT_NEAR(shownScale(*view), 1.2, 1e-9);
    advance(0.2);
    EXPECT_EQ(done, 1);
    GfxHelper::popOut(view.get(), 0.5, 1.2, 1, 0.4, [&](bool f) { done += f ? 1 : 100; });
    advance(0.5);  // into the second phase
    view->layer().removeAllAnimations();
    advance(1);
    // Still 1: removing the animations means the block is not called at all, not that it is called
    // with false.
    EXPECT_EQ(done, 1);
}

TEST_F(GfxHelperTest, ScaleAndAlphaInterruptedDoesNotRunItsBlock) {
    int first = 0, second = 0;
    GfxHelper::scaleAndAlphaView(view.get(), 1, 1, 0.7, 1, 0, [&] { ++first; });
    advance(0.5);
    EXPECT_GT(shownScale(*view), 0.7);
    EXPECT_LT(shownScale(*view), 1);
    // Starting again replaces the running animation, whose block is then dropped.
    GfxHelper::scaleAndAlphaView(view.get(), 1, 1, 0.7, 1, 0, [&] { ++second; });
    EXPECT_NEAR(shownScale(*view), 1, 1e-9);  // starts again from its own values
    advance(1);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    // The end values stay on show after the animation has finished.
    EXPECT_NEAR(shownScale(*view), 0.7, 1e-9);
    EXPECT_NEAR(shownAlpha(*view), 0, 1e-9);
}

TEST_F(GfxHelperTest, RotationBuildsOnEachRepeatAndCanTurnBack) {
    GfxHelper::rotateView(view.get(), 1.0, 90, 3);
    EXPECT_TRUE(view->layer().hasAnimation(GfxHelper::kRotationKey));
    advance(1.5);
    // One full turn of 90 degrees plus half of the next makes 135. Without accumulation it would
    // show 45.
    EXPECT_NEAR(shownRotation(*view), 135 * std::numbers::pi / 180, 1e-5);  // cumulative
    advance(2);
    EXPECT_FALSE(view->layer().hasAnimations());

    // A negative angle turns the other way: 2.5 s of 10 s is a quarter of -360 degrees, or -90.
    // The huge repeat count stands for no end.
    GfxHelper::rotateView(view.get(), 10.0, -360, 1e30);
    advance(2.5);
    EXPECT_NEAR(shownRotation(*view), -std::numbers::pi / 2, 1e-5);
    advance(1000);
    EXPECT_TRUE(view->layer().hasAnimation(GfxHelper::kRotationKey));  // endless
}

TEST_F(GfxHelperTest, HoverPulseAndShakesUseTheirKeys) {
    const Point home = view->center();
    GfxHelper::hoverView(view.get(), 1.0, {0, 10});
    advance(1.0);
    EXPECT_NEAR(shownCentre(*view).y, home.y + 10, 1e-9);  // additive on the view's own place
    EXPECT_EQ(view->center(), home);
    GfxHelper::pulse(view.get(), 1.2, 0.5);
    GfxHelper::shakeRotate(view.get(), 0.1);
    GfxHelper::shake(view.get());
    for (const char* key :
         {GfxHelper::kHoverKey, GfxHelper::kPulseKey, GfxHelper::kShakeRotateKey, GfxHelper::kShakeKey})
        EXPECT_TRUE(view->layer().hasAnimation(key)) << key;
    advance(0.29);  // two shakes there and back: 4 x 0.07 s
    EXPECT_FALSE(view->layer().hasAnimation(GfxHelper::kShakeKey));
    advance(500);
    EXPECT_TRUE(view->layer().hasAnimation(GfxHelper::kPulseKey));
    EXPECT_TRUE(view->layer().hasAnimation(GfxHelper::kShakeRotateKey));
}

TEST_F(GfxHelperTest, FadeInOutBlinksTheGivenCount) {
    // Each blink takes 0.5 s out and 0.5 s back, so two last 2 s, and the steps below add up to
    // 2.01 s.
    GfxHelper::fadeInOut(view.get(), 0.5, 2);
    advance(0.5);
    EXPECT_NEAR(shownAlpha(*view), 0, 1e-9);
    advance(0.5);
    EXPECT_NEAR(shownAlpha(*view), 1, 1e-9);
    advance(1.01);
    EXPECT_FALSE(view->layer().hasAnimation(GfxHelper::kFadeInOutKey));
}

TEST_F(GfxHelperTest, MovesTellTheirDelegateAndLeaveTheViewWhereItWas) {
    auto delegate = std::make_shared<Delegate>();
    const Point home = view->center();
    GfxHelper::moveAndRotateFromTo(view.get(), {0, 0}, {100, 0}, std::numbers::pi, 0, 1.0, delegate);
    advance(0.5);
    EXPECT_NEAR(shownCentre(*view).x, 50, 1e-9);
    // Compared without its sign, since a half turn can be read as either plus or minus pi.
    EXPECT_NEAR(std::abs(shownRotation(*view)), std::numbers::pi / 2, 1e-6);
    advance(0.6);
    EXPECT_EQ(delegate->starts, 1);
    EXPECT_EQ(delegate->stops, std::vector<bool>{true});
    // The move is display only, so the view is seen at its old place again once it ends.
    EXPECT_EQ(shownCentre(*view), home);
}

TEST_F(GfxHelperTest, CurvedMoveLeavesAcrossArrivesDownAndCanFadeOut) {
    for (double bend : {0.25, 0.4999}) {
        const ui::BezierPath path = GfxHelper::curvedPath({0, 0}, {100, 200}, bend);
        // Samples close to both ends of the curve, where the direction of travel shows in which
        // coordinate changes more.
        const Point early = path.pointAt(0, 0.01), late = path.pointAt(0, 0.99);
        EXPECT_LT(std::abs(early.y), std::abs(early.x));            // leaves horizontally
        EXPECT_LT(std::abs(100 - late.x), std::abs(200 - late.y));  // arrives vertically
    }
    auto delegate = std::make_shared<Delegate>();
    // Mode 1 fades out along the way, and mode 2 further down fades in.
    GfxHelper::moveOverBezierPath(view.get(), {0, 0}, {100, 200}, 1.0, 1, delegate, "easeIn");
    advance(0.999);
    EXPECT_LT(shownAlpha(*view), 0.01);
    EXPECT_NEAR(shownCentre(*view).x, 100, 1);
    advance(0.01);
    EXPECT_EQ(delegate->stops, std::vector<bool>{true});
    // The fade leaves the view's own alpha at 1, so the view is fully visible again after the
    // move.
    EXPECT_DOUBLE_EQ(view->alpha(), 1);
    EXPECT_DOUBLE_EQ(shownAlpha(*view), 1);
    GfxHelper::moveOverBezierPath(view.get(), {0, 0}, {100, 200}, 1.0, 2);
    advance(0.001);
    EXPECT_LT(shownAlpha(*view), 0.01);  // fade in
}

TEST_F(GfxHelperTest, ImageCrossFadeAndNullViews) {
    auto image = std::make_shared<ui::ImageView>(Rect{{0, 0}, {40, 40}});
    const auto medal = ui::Image::named("BoxingMedal");
    int done = 0;
    GfxHelper::fadeImageToImage(image.get(), nullptr, medal, 0.5, [&] { ++done; });
    // The new image is in place at once, while the transition still blends from the old one.
    EXPECT_EQ(image->image(), medal);
    EXPECT_TRUE(image->layer().hasTransition());
    advance(0.5);
    EXPECT_EQ(done, 1);
    GfxHelper::addImageToLabelFitToSize(image.get(), medal);
    // A repeated call must not stack a second picture on the first.
    GfxHelper::addImageToLabelFitToSize(image.get(), medal);
    ASSERT_EQ(image->subviews().size(), 1u);
    EXPECT_EQ(image->subviews()[0]->frame(), (Rect{{0, 0}, {40, 40}}));

    // With no view there is nothing to animate, and the block is not run either: the count stays
    // at the 1 left by the cross-fade.
    GfxHelper::popIn(nullptr, 0, 1, 1, 1, 0, [&](bool) { ++done; });
    GfxHelper::scaleAndAlphaView(nullptr, 1, 1, 0, 1, 0, [&] { ++done; });
    GfxHelper::rotateView(nullptr, 1, 90, 1);
    GfxHelper::moveOverBezierPath(nullptr, {}, {}, 1, 1);
    advance(2);
    EXPECT_EQ(done, 1);
}

}  // namespace
}  // namespace velmora

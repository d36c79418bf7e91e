// View and layer animations at exact virtual times.
#include <cmath>
#include <numbers>
#include <optional>
#include <vector>

#include "UiTestSupport.h"
#include "platform/ui/AnimationGroup.h"
#include "platform/ui/BasicAnimation.h"
#include "platform/ui/GeometryOps.h"
#include "platform/ui/KeyframeAnimation.h"
#include "platform/ui/Layer.h"
#include "platform/ui/ViewAnimator.h"

namespace velmora::platform::ui::test {

namespace {
constexpr double kPi = std::numbers::pi;

struct Completion {
    std::optional<bool> finished;
    double at = -1;
    int calls = 0;
    ViewAnimator::Completion fn() {
        return [this](bool f) {
            finished = f;
            at = RunLoop::main().now();
            ++calls;
        };
    }
};
}  // namespace

class AnimationTest : public UiTest {
protected:
    std::shared_ptr<View> view;
    void SetUp() override {
        UiTest::SetUp();
        view = add(*window, makeRect(0, 0, 100, 100));
    }
    double shownAlpha() const { return view->presentation().opacity; }
};

struct CurveCase {
    unsigned option;
    TimingFunction curve;
};

class AnimationCurves : public AnimationTest, public ::testing::WithParamInterface<CurveCase> {};

TEST_P(AnimationCurves, PresentationFollowsTheCurveWhileTheModelIsAtTheTarget) {
    view->setAlpha(0);
    ViewAnimator::animate(1.0, 0, GetParam().option, [&] { view->setAlpha(1); });
    EXPECT_DOUBLE_EQ(view->alpha(), 1);  // the model at once
    for (double t : {0.1, 0.25, 0.5, 0.9}) {
        advance(t - RunLoop::main().now());
        EXPECT_NEAR(shownAlpha(), GetParam().curve.apply(t), 1e-9) << t;
    }
    advance(0.1);
    EXPECT_DOUBLE_EQ(shownAlpha(), 1);
    EXPECT_EQ(view->layer().animationCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Curves, AnimationCurves,
                         ::testing::Values(CurveCase{kAnimationCurveLinear, TimingFunction::linear()},
                                           CurveCase{kAnimationCurveEaseIn, TimingFunction::easeIn()},
                                           CurveCase{kAnimationCurveEaseOut, TimingFunction::easeOut()},
                                           CurveCase{kAnimationCurveEaseInOut,
                                                     TimingFunction::easeInEaseOut()}));

TEST(TimingFunctionTest, NamedCurvesHaveTheirShape) {
    EXPECT_DOUBLE_EQ(TimingFunction::linear().apply(0.3), 0.3);
    EXPECT_LT(TimingFunction::easeIn().apply(0.5), 0.5);
    EXPECT_GT(TimingFunction::easeOut().apply(0.5), 0.5);
    EXPECT_NEAR(TimingFunction::easeInEaseOut().apply(0.5), 0.5, 1e-6);
    EXPECT_DOUBLE_EQ(TimingFunction::easeIn().apply(-1), 0);
    EXPECT_DOUBLE_EQ(TimingFunction::easeIn().apply(2), 1);
}

TEST_F(AnimationTest, DelayHoldsTheOldValueAndCompletesAtDelayPlusDuration) {
    Completion done;
    ViewAnimator::animate(
        0.5, 1.1, kAnimationCurveLinear,
        [&] {
            view->setCenter({150, 150});
        },
        done.fn());
    EXPECT_EQ(view->center(), (Point{150, 150}));
    advance(1.0);
    EXPECT_EQ(view->presentation().position, (Point{50, 50}));
    advance(0.35);  // 0.25 into the run
    EXPECT_NEAR(view->presentation().position.x, 100, 1e-9);
    advance(0.249);
    EXPECT_FALSE(done.finished);
    advance(0.001);
    EXPECT_EQ(done.finished, true);
    EXPECT_NEAR(done.at, 1.6, 1e-9);
}

TEST_F(AnimationTest, RepeatWithAutoreverseRunsForthAndBackThenRestsOnTheTarget) {
    view->setAlpha(0);
    Completion done;
    ViewAnimator::animate(
        AnimationSpec{0.5, 0, kAnimationCurveLinear | kAnimationAutoreverse, 2}, [&] { view->setAlpha(1); },
        done.fn());
    advance(0.25);
    EXPECT_NEAR(shownAlpha(), 0.5, 1e-9);
    advance(0.25);
    EXPECT_NEAR(shownAlpha(), 1, 1e-9);
    advance(0.25);
    EXPECT_NEAR(shownAlpha(), 0.5, 1e-9);  // on the way back
    advance(0.5);
    EXPECT_NEAR(shownAlpha(), 0.5, 1e-9);  // second repeat, going out
    advance(0.749);
    EXPECT_FALSE(done.finished);
    advance(0.001);
    EXPECT_EQ(done.finished, true);
    EXPECT_DOUBLE_EQ(shownAlpha(), 1);
}

TEST_F(AnimationTest, EndlessRepeatNeverCompletesUntilRemovedAndThenGetsFalse) {
    view->setAlpha(0);
    Completion done;
    ViewAnimator::animate(
        0.5, 0, kAnimationRepeat | kAnimationAutoreverse | kAnimationCurveLinear, [&] { view->setAlpha(1); },
        done.fn());
    advance(100.25);
    EXPECT_NEAR(shownAlpha(), 0.5, 1e-6);
    EXPECT_FALSE(done.finished);
    view->layer().removeAllAnimations();
    EXPECT_DOUBLE_EQ(shownAlpha(), 1);  // the target stays
    EXPECT_FALSE(done.finished);        // reported on the next turn
    idle();
    EXPECT_EQ(done.finished, false);
    EXPECT_EQ(done.calls, 1);
}

TEST_F(AnimationTest, ALaterAnimationOfTheSamePropertyReplacesTheFirstFromWhereItIs) {
    Completion first, second;
    ViewAnimator::animate(
        1.0, 0, kAnimationCurveLinear,
        [&] {
            view->setCenter({150, 50});
        },
        first.fn());
    advance(0.5);
    ViewAnimator::animate(
        1.0, 0, kAnimationCurveLinear,
        [&] {
            view->setCenter({50, 50});
        },
        second.fn());
    EXPECT_NEAR(view->presentation().position.x, 100, 1e-9);  // no jump
    idle();
    EXPECT_EQ(first.finished, false);
    advance(0.5);
    EXPECT_NEAR(view->presentation().position.x, 75, 1e-9);
    advance(0.5);
    EXPECT_EQ(second.finished, true);
}

TEST_F(AnimationTest, ABlockThatChangesNothingCompletesTrueOnTheNextTurn) {
    Completion done;
    ViewAnimator::animate(
        2.0, [] {}, done.fn());
    EXPECT_FALSE(done.finished);
    idle();
    EXPECT_EQ(done.finished, true);
    EXPECT_DOUBLE_EQ(done.at, 0);
}

TEST_F(AnimationTest, FrameAnimatesPositionAndSizeAndOneCompletionCoversBoth) {
    Completion done;
    ViewAnimator::animate(
        1.0, 0, kAnimationCurveLinear, [&] { view->setFrame(makeRect(100, 100, 200, 50)); }, done.fn());
    EXPECT_EQ(view->layer().animationCount(), 2u);
    advance(0.5);
    const auto shown = view->presentation();
    EXPECT_NEAR(shown.bounds.size.width, 150, 1e-9);
    EXPECT_NEAR(shown.position.x, 125, 1e-9);  // centre 50 -> 200
    advance(0.5);
    EXPECT_EQ(done.calls, 1);
    EXPECT_EQ(done.finished, true);
}

TEST_F(AnimationTest, HitTestingUsesTheTargetAndAnimatedViewsIgnoreTouchesUnlessAllowed) {
    ViewAnimator::animate(1.0, [&] { view->setCenter({250, 250}); });
    EXPECT_EQ(window->hitTest({250, 250}), window.get());  // there already, but busy
    advance(1.0);
    EXPECT_EQ(window->hitTest({250, 250}), view.get());
    ViewAnimator::animate(1.0, 0, kAnimationAllowUserInteraction, [&] { view->setCenter({50, 50}); });
    EXPECT_EQ(window->hitTest({50, 50}), view.get());
    EXPECT_EQ(window->hitTest({250, 250}), window.get());
}

TEST_F(AnimationTest, PerformWithoutAnimationInsideABlockIsImmediate) {
    ViewAnimator::animate(1.0, [&] { ViewAnimator::performWithoutAnimation([&] { view->setAlpha(0.3); }); });
    EXPECT_EQ(view->layer().animationCount(), 0u);
    EXPECT_DOUBLE_EQ(shownAlpha(), 0.3);
}

TEST_F(AnimationTest, CumulativeRotationKeepsTurningWithoutARestart) {
    for (double degrees : {360.0, -360.0}) {
        BasicAnimation spin("transform.rotation.z");
        spin.to = degrees / 180 * kPi;
        spin.duration = 10;
        spin.cumulative = true;
        spin.repeatCount = 1e30;
        view->layer().addAnimation(spin, "rotationAnimation");
        const double start = RunLoop::main().now();
        advance(10.5);
        // Half a second into the second turn: a twentieth of a turn past one full turn; the
        // decomposed angle wraps, so compare the direction of the transform instead.
        const auto t = view->presentation().transform;
        const double angle = (degrees > 0 ? 1 : -1) * 2 * kPi * 0.05;
        EXPECT_NEAR(t.a, std::cos(angle), 1e-9);
        EXPECT_NEAR(t.b, std::sin(angle), 1e-9);
        EXPECT_TRUE(view->layer().hasAnimation("rotationAnimation"));
        (void)start;
        view->layer().removeAnimation("rotationAnimation");
        EXPECT_TRUE(view->presentation().transform.isIdentity());
    }
}

TEST_F(AnimationTest, SameKeyReplacesAndStartStopCallbacksRunAtTheirTimes) {
    std::vector<std::pair<std::string, double>> calls;
    auto note = [&](std::string what) { calls.emplace_back(std::move(what), RunLoop::main().now()); };
    BasicAnimation fade("opacity");
    fade.from = 1.0;
    fade.to = 0.0;
    fade.duration = 1;
    fade.delay = 0.5;
    fade.onStart = [&] { note("start"); };
    fade.onStop = [&](bool f) { note(f ? "stop" : "stopEarly"); };
    view->layer().addAnimation(fade, "fade");
    advance(1.0);
    view->layer().addAnimation(fade, "fade");  // replaces the first
    advance(2.0);
    const std::vector<std::pair<std::string, double>> expected{
        {"start", 0.5}, {"stopEarly", 1.0}, {"start", 1.5}, {"stop", 2.5}};
    EXPECT_EQ(calls, expected);
}

struct FillCase {
    FillMode fill;
    bool removed;
    double before;  // opacity shown during the delay
    double after;   // after the end
};

class FillModes : public AnimationTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(FillModes, ShownBeforeAndAfter) {
    BasicAnimation a("opacity");
    a.from = 0.2;
    a.to = 0.6;
    a.delay = 1;
    a.duration = 1;
    a.fillMode = GetParam().fill;
    a.removedOnCompletion = GetParam().removed;
    view->layer().addAnimation(a, "a");
    advance(0.5);
    EXPECT_DOUBLE_EQ(shownAlpha(), GetParam().before);
    advance(2);
    EXPECT_DOUBLE_EQ(shownAlpha(), GetParam().after);
    EXPECT_EQ(view->layer().hasAnimation("a"), !GetParam().removed);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, FillModes,
    ::testing::Values(FillCase{FillMode::Removed, true, 1, 1}, FillCase{FillMode::Backwards, true, 0.2, 1},
                      FillCase{FillMode::Forwards, true, 1, 1}, FillCase{FillMode::Forwards, false, 1, 0.6},
                      FillCase{FillMode::Both, false, 0.2, 0.6}, FillCase{FillMode::Removed, false, 1, 1}));

TEST_F(AnimationTest, KeyframesAtKeyTimesAndAlongAPath) {
    KeyframeAnimation shake("transform.translation.x");
    shake.values = {0.0, -5.0, 5.0, 0.0};
    shake.keyTimes = {0, 0.5, 0.75, 1};
    shake.duration = 1;
    view->layer().addAnimation(shake, "iconShake");
    advance(0.25);
    EXPECT_NEAR(view->presentation().transform.tx, -2.5, 1e-9);
    advance(0.375);  // 0.625: between -5 and 5
    EXPECT_NEAR(view->presentation().transform.tx, 0, 1e-9);
    view->layer().removeAllAnimations();

    KeyframeAnimation move("position");
    BezierPath path;
    path.moveTo({0, 0});
    path.curveTo({100, 100}, {25, 0}, {100, 75});  // leaves horizontally, arrives vertically
    move.path = path;
    move.duration = 2;
    move.fillMode = FillMode::Forwards;
    move.removedOnCompletion = false;
    view->layer().addAnimation(move);
    advance(1);
    const Point mid = path.pointAt(0, 0.5);
    EXPECT_NEAR(view->presentation().position.x, mid.x, 1e-9);
    EXPECT_NEAR(view->presentation().position.y, mid.y, 1e-9);
    advance(5);
    EXPECT_EQ(view->presentation().position, (Point{100, 100}));
}

TEST_F(AnimationTest, GroupRunsItsChildrenOnItsClockAndAdditiveMovesAddToTheModel) {
    auto move = std::make_shared<BasicAnimation>("position");
    move->from = Point{0, 0};
    move->to = Point{10, 0};
    move->additive = true;
    move->duration = 2;
    auto fade = std::make_shared<BasicAnimation>("opacity");
    fade->from = 1.0;
    fade->to = 0.0;
    fade->duration = 1;
    fade->delay = 1;
    fade->fillMode = FillMode::Forwards;
    AnimationGroup group;
    group.animations = {move, fade};
    group.duration = 2;
    group.fillMode = FillMode::Forwards;
    group.removedOnCompletion = false;
    bool stopped = false;
    group.onStop = [&](bool f) { stopped = f; };
    view->layer().addAnimation(group, "group");
    advance(0.5);
    EXPECT_NEAR(view->presentation().position.x, 52.5, 1e-9);  // model 50 + 2.5
    EXPECT_DOUBLE_EQ(shownAlpha(), 1);                         // the fade waits for its delay
    advance(1.0);
    EXPECT_NEAR(shownAlpha(), 0.5, 1e-9);
    advance(1.0);
    EXPECT_TRUE(stopped);
    EXPECT_DOUBLE_EQ(shownAlpha(), 0);   // kept at its end (fill forwards, not removed)
    EXPECT_DOUBLE_EQ(view->alpha(), 1);  // the model never changed
}

TEST_F(AnimationTest, CrossDissolveCompletesAfterItsDuration) {
    Completion done;
    ViewAnimator::transition(
        *view, 0.4, kAnimationTransitionCrossDissolve,
        [&] {
            view->setBackgroundColour({1, 0, 0, 1});
        },
        done.fn());
    EXPECT_TRUE(view->layer().hasTransition());
    EXPECT_EQ(view->backgroundColour(), (Colour{1, 0, 0, 1}));
    advance(0.399);
    EXPECT_FALSE(done.finished);
    advance(0.001);
    EXPECT_EQ(done.finished, true);
    EXPECT_FALSE(view->layer().hasTransition());
}

TEST_F(AnimationTest, DestroyedViewDropsItsCallbacks) {
    int calls = 0;
    ViewAnimator::animate(
        1.0, [&] { view->setAlpha(0); }, [&](bool) { ++calls; });
    view->removeFromSuperview();
    view.reset();
    advance(2);
    EXPECT_EQ(calls, 0);
}

}  // namespace velmora::platform::ui::test

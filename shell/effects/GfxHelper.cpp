// The ready-made view animations.
#include "shell/effects/GfxHelper.h"

#include <cmath>
#include <numbers>

#include "platform/ui/AnimationGroup.h"
#include "platform/ui/BasicAnimation.h"
#include "platform/ui/KeyframeAnimation.h"
#include "platform/ui/Layer.h"
#include "platform/ui/ViewAnimator.h"
#include "shell/effects/CosmeticRandom.h"

namespace velmora {

namespace ui = platform::ui;

namespace {

constexpr const char* kPatternBacking = "GfxHelper.imageBacking";

ui::AffineTransform scale(double s) {
    return ui::AffineTransform::makeScale(s, s);
}

void setScaleAtOnce(ui::View& view, double s) {
    ui::ViewAnimator::performWithoutAnimation([&] { view.setTransform(scale(s)); });
}

// Runs `step` with the view when it is still alive; `finished` passed through.
template <class F>
ui::ViewAnimator::Completion whileAlive(ui::View& view, F step) {
    std::weak_ptr<ui::View> weak = view.weak_from_this();
    return [weak, step](bool finished) {
        if (auto v = weak.lock()) step(*v, finished);
    };
}

void attachDelegate(ui::Animation& a, const GfxHelper::Delegate& delegate) {
    if (!delegate) return;
    a.onStart = [delegate] { delegate->animationDidStart(); };
    a.onStop = [delegate](bool finished) { delegate->animationDidStop(finished); };
}

ui::BasicAnimation endless(const std::string& keyPath, double duration) {
    ui::BasicAnimation a(keyPath);
    a.duration = duration;
    a.autoreverses = true;
    a.repeatCount = ui::Animation::kEndless;
    a.timing = ui::TimingFunction::easeInEaseOut();
    return a;
}

}  // namespace

void GfxHelper::popIn(View* view, double from, double peak, double resting, double duration, double delay,
                      Finished completion) {
    if (!view) return;
    view->layer().removeAnimation("transform");
    setScaleAtOnce(*view, from);
    ui::ViewAnimator::animate(
        duration, delay, ui::kAnimationCurveEaseInOut, [&] { view->setTransform(scale(peak)); },
        whileAlive(*view, [resting, duration, completion](View& v, bool) {
            ui::ViewAnimator::animate(
                duration / 2, [&] { v.setTransform(scale(resting)); },
                [completion](bool finished) {
                    if (completion) completion(finished);
                });
        }));
}

void GfxHelper::popOut(View* view, double from, double peak, double resting, double duration,
                       Finished completion) {
    if (!view) return;
    view->layer().removeAnimation("transform");
    setScaleAtOnce(*view, from);
    ui::ViewAnimator::animate(
        duration, [&] { view->setTransform(scale(peak)); },
        whileAlive(*view, [peak, resting, duration, completion](View& v, bool) {
            v.layer().removeAnimation("transform");
            setScaleAtOnce(v, peak);
            ui::ViewAnimator::animate(
                duration / 2, [&] { v.setTransform(scale(resting)); },
                [completion](bool finished) {
                    if (finished && completion) completion(true);
                });
        }));
}

void GfxHelper::scaleAndAlphaView(View* view, double duration, double fromScale, double toScale,
                                  double alphaSrc, double alphaDest, Block completion) {
    if (!view) return;
    view->layer().removeAllAnimations();
    ui::ViewAnimator::performWithoutAnimation([&] {
        view->setTransform(scale(fromScale));
        view->setAlpha(alphaSrc);
    });
    ui::ViewAnimator::animate(
        duration,
        [&] {
            view->setTransform(scale(toScale));
            view->setAlpha(alphaDest);
        },
        [completion = std::move(completion)](bool finished) {
            if (finished && completion) completion();
        });
}

void GfxHelper::fadeImageToImage(ui::ImageView* view, const ui::ImagePtr&, const ui::ImagePtr& destination,
                                 double duration, Block completion) {
    if (!view) return;
    ui::ViewAnimator::transition(
        *view, duration, ui::kAnimationTransitionCrossDissolve, [&] { view->setImage(destination); },
        [completion = std::move(completion)](bool finished) {
            if (finished && completion) completion();
        });
}

void GfxHelper::rotateView(View* view, double duration, double degrees, double repeatCount) {
    if (!view) return;
    ui::BasicAnimation a("transform.rotation.z");
    a.to = static_cast<double>(static_cast<float>(degrees / 180.0 * std::numbers::pi));
    a.duration = duration;
    a.cumulative = true;
    a.repeatCount = repeatCount;
    view->layer().addAnimation(a, kRotationKey);
}

void GfxHelper::hoverView(View* view, double duration, Point offset) {
    if (!view) return;
    ui::BasicAnimation a = endless("position", duration);
    a.additive = true;
    a.from = Point{0, 0};
    a.to = offset;
    view->layer().addAnimation(a, kHoverKey);
}

void GfxHelper::pulse(View* view, double toScale, double duration) {
    if (!view) return;
    ui::BasicAnimation a = endless("transform.scale", duration);
    a.to = toScale;
    view->layer().addAnimation(a, kPulseKey);
}

void GfxHelper::fadeInOut(View* view, double duration, double repeatCount) {
    if (!view) return;
    ui::BasicAnimation a("opacity");
    a.from = 1.0;
    a.to = 0.0;
    a.duration = duration;
    a.autoreverses = true;
    a.repeatCount = repeatCount;
    a.fillMode = ui::FillMode::Both;
    view->layer().addAnimation(a, kFadeInOutKey);
}

void GfxHelper::shake(View* view) {
    if (!view) return;
    ui::KeyframeAnimation a("transform");
    a.values = {ui::AffineTransform::makeTranslation(-5, 0), ui::AffineTransform::makeTranslation(5, 0)};
    a.duration = 0.07;
    a.autoreverses = true;
    a.repeatCount = 2;
    view->layer().addAnimation(a, kShakeKey);
}

void GfxHelper::shakeRotate(View* view, double duration) {
    if (!view) return;
    ui::BasicAnimation a("transform.rotation");
    a.from = std::numbers::pi / 16;
    a.to = -std::numbers::pi / 16;
    a.duration = duration;
    a.autoreverses = true;
    a.repeatCount = ui::Animation::kEndless;
    view->layer().addAnimation(a, kShakeRotateKey);
}

void GfxHelper::moveFromTo(View* view, Point from, Point to, double duration, Delegate delegate) {
    if (!view) return;
    ui::BasicAnimation a("position");
    a.from = from;
    a.to = to;
    a.duration = duration;
    a.fillMode = ui::FillMode::Forwards;
    attachDelegate(a, delegate);
    view->layer().addAnimation(a, kMoveKey);
}

void GfxHelper::moveAndRotateFromTo(View* view, Point from, Point to, double endAngle, double startAngle,
                                    double duration, Delegate delegate) {
    if (!view) return;
    moveFromTo(view, from, to, duration, std::move(delegate));
    ui::BasicAnimation spin("transform.rotation");
    spin.from = startAngle;
    spin.to = endAngle;
    spin.duration = duration;
    view->layer().addAnimation(spin, kMoveRotationKey);
}

ui::BezierPath GfxHelper::curvedPath(Point a, Point b, double c) {
    ui::BezierPath path;
    path.moveTo(a);
    path.curveTo(b, {a.x + (b.x - a.x) * c, a.y}, {b.x, b.y - (b.y - a.y) * c});
    return path;
}

void GfxHelper::moveOverBezierPath(View* view, Point from, Point to, double duration, int fadeMode,
                                   Delegate delegate, const std::string& timing) {
    if (!view) return;
    const double bend = 0.25 + 0.25 * CosmeticRandom::randomFloat0to1();
    ui::KeyframeAnimation move("position");
    move.path = curvedPath(from, to, bend);
    move.duration = duration;
    move.fillMode = ui::FillMode::Forwards;
    move.timing = ui::TimingFunction::named(timing);
    if (fadeMode <= 0) {
        attachDelegate(move, delegate);
        view->layer().addAnimation(move);
        return;
    }
    auto fade = std::make_shared<ui::BasicAnimation>("opacity");
    fade->from = fadeMode == 1 ? 1.0 : 0.0;
    fade->to = fadeMode == 1 ? 0.0 : 1.0;
    fade->duration = duration;
    ui::AnimationGroup group;
    group.animations = {std::make_shared<ui::KeyframeAnimation>(move), fade};
    group.duration = duration;
    group.fillMode = ui::FillMode::Forwards;
    attachDelegate(group, delegate);
    view->layer().addAnimation(group);
}

void GfxHelper::addImageToLabelFitToSize(View* view, const ui::ImagePtr& image) {
    if (!view) return;
    if (View* old = view->viewWithOutlet(kPatternBacking); old && old->superview() == view)
        old->removeFromSuperview();
    auto backing = std::make_shared<ui::ImageView>(platform::Rect{{0, 0}, view->bounds().size});
    backing->setOutletName(kPatternBacking);
    backing->setContentMode(ui::ContentMode::ScaleToFill);
    backing->setUserInteractionEnabled(false);
    backing->setImage(image);
    view->insertSubview(backing, 0);
}

}  // namespace velmora

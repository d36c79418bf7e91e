// The face avatar and its fight animations.
#include "shell/controls/RKAvatarView.h"

#include <cstdio>
#include <optional>

#include "career/AvatarBuilder.h"
#include "career/AvatarContainer.h"
#include "foundation/Helper.h"
#include "foundation/HelperMaths.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/ViewAnimator.h"
#include "shell/effects/CosmeticRandom.h"

namespace velmora {

namespace ui = platform::ui;

namespace {

std::shared_ptr<ui::View> clearHolder() {
    auto v = std::make_shared<ui::View>();
    v->setBackgroundColour(platform::colours::clear);
    v->setUserInteractionEnabled(false);
    return v;
}

std::shared_ptr<ui::ImageView> fittedImage() {
    auto v = std::make_shared<ui::ImageView>();
    v->setContentMode(ui::ContentMode::AspectFit);
    return v;
}

void setImage(ui::ImageView& view, const std::optional<std::string>& name) {
    if (name)
        view.setImageNamed(*name);
    else
        view.setImage(nullptr);
}

platform::Point offsetBy(platform::Point p, double dx, double dy) {
    return {p.x + dx, p.y + dy};
}

}  // namespace

template <class F>
auto RKAvatarView::weakly(F step) {
    std::weak_ptr<View> weak = weak_from_this();
    return [weak, step](bool finished) {
        if (auto self = std::static_pointer_cast<RKAvatarView>(weak.lock())) step(*self, finished);
    };
}

RKAvatarView::RKAvatarView() {
    build();
}

RKAvatarView::RKAvatarView(const platform::Rect& frame) : View(frame) {
    build();
}

void RKAvatarView::build() {
    reset();
    head_ = clearHolder();
    insertSubview(head_, 0);
    front_ = clearHolder();
    addSubview(front_);
    for (auto& layer : layers_) {
        layer = fittedImage();
        head_->addSubview(layer);
    }
    leftGlove_ = fittedImage();
    rightGlove_ = fittedImage();
    front_->addSubview(leftGlove_);
    front_->addSubview(rightGlove_);
    // Each part that moves as one is kept as one picture: the seven head layers, and each
    // glove. In a fight the head and the gloves bob apart inside the round frame, so the
    // portrait is those three pictures, cut to the frame as they are drawn.
    head_->setShouldRasterize(true);
    leftGlove_->setShouldRasterize(true);
    rightGlove_->setShouldRasterize(true);
    refreshFrame();
}

void RKAvatarView::reset() {
    gloveOffset_ = 0;
    damageMaxAlpha_ = CosmeticRandom::randomFloat(0.25, 0.75);
    damageStart_ = CosmeticRandom::randomFloat(0.8, 0.4);
}

void RKAvatarView::refreshFrame() {
    const double w = bounds().size.width;
    const double h = bounds().size.height;
    const platform::Rect full{{0, 0}, {w, h}};
    head_->setFrame(full);
    for (auto& layer : layers_) layer->setFrame(full);
    front_->setFrame(full);
    leftGlove_->setFrame({{0, h * (gloveOffset_ + kLeftGloveDrop)}, {w, h}});
    rightGlove_->setFrame({{0, h * (gloveOffset_ + kRightGloveDrop)}, {w, h}});
    headHome_ = head_->center();
    leftHome_ = leftGlove_->center();
    rightHome_ = rightGlove_->center();
}

void RKAvatarView::showAvatar(const AvatarContainer& a) {
    setImage(*layers_[Face], AvatarBuilder::getFaceImage(a.faceIndx));
    setImage(*layers_[Eyes], AvatarBuilder::getEyesImage(a.eyesIndx));
    setImage(*layers_[Eyebrow], AvatarBuilder::getEyeBrowImage(a.browIndx, a.browColour));
    setImage(*layers_[Hair], AvatarBuilder::getHairImage(a.hairIndx, a.hairColour));
    setImage(*layers_[FacialHair], AvatarBuilder::getFacialHairImage(a.faceHairIndx, a.facialhairColour));
    setImage(*leftGlove_, AvatarBuilder::getGlovesLeftImage(a.glovesIndx));
    setImage(*rightGlove_, AvatarBuilder::getGlovesRightImage(a.glovesIndx));
    setImage(*layers_[Tattoo], AvatarBuilder::getTattooImage(a.tattooIndx));
    layers_[Damage]->setImage(nullptr);
    damageImage_.clear();
    setNeedsLayout();
}

void RKAvatarView::addGlovesYOffsetPercent(double offset) {
    gloveOffset_ = offset;
    refreshFrame();
}

void RKAvatarView::startBodyAnim() {
    animateHead(*head_);
}

void RKAvatarView::startGloveAnim() {
    animateGlove(*leftGlove_);
    animateGlove(*rightGlove_);
}

void RKAvatarView::animateHead(View& head) {
    const double dx = bounds().size.width * CosmeticRandom::randomFloat(-0.02, 0.02);
    const double dy = bounds().size.height * CosmeticRandom::randomFloat(0.01, 0.005);
    const double seconds = CosmeticRandom::randomFloat(1.2, 2.2);
    const double delay = CosmeticRandom::randomFloat(0, 0.25);
    ui::ViewAnimator::animate(seconds, delay,
                              ui::kAnimationRepeat | ui::kAnimationAutoreverse | ui::kAnimationCurveEaseInOut,
                              [&] { head.setCenter(offsetBy(head.center(), dx, dy)); });
}

void RKAvatarView::animateGlove(View& glove) {
    const double dx = bounds().size.width * CosmeticRandom::randomFloat(-0.02, 0.02);
    const double dy = bounds().size.height * CosmeticRandom::randomFloat(0.01, 0.005);
    const double seconds = CosmeticRandom::randomFloat(1.2, 2.2);
    const double delay = CosmeticRandom::randomFloat(0, 0.25);
    ui::ViewAnimator::animate(
        seconds, delay, ui::kAnimationRepeat | ui::kAnimationAutoreverse | ui::kAnimationCurveEaseInOut, [&] {
            glove.setCenter(offsetBy(glove.center(), dx, dy));
            glove.setTransform(ui::AffineTransform::makeScale(kGloveIdleScale, kGloveIdleScale));
        });
}

void RKAvatarView::removeRunningAnimations() {
    leftGlove_->layer().removeAllAnimations();
    rightGlove_->layer().removeAllAnimations();
    head_->layer().removeAllAnimations();
}

void RKAvatarView::knockdownAnim() {
    removeRunningAnimations();
    dropGloves(*leftGlove_);
    dropGloves(*rightGlove_);
}

void RKAvatarView::dropGloves(View& glove) {
    const double delay = CosmeticRandom::randomFloat(0, kMaxStartDelay);
    const double drop = bounds().size.height / 2;
    ui::ViewAnimator::animate(kKnockdownSeconds, delay, ui::kAnimationCurveEaseIn,
                              [&] { glove.setCenter(offsetBy(glove.center(), 0, drop)); });
}

void RKAvatarView::getUpAnim() {
    removeRunningAnimations();
    restoreGloves();
    restoreBody();
}

void RKAvatarView::restoreGloves() {
    const double delay = CosmeticRandom::randomFloat(0, kMaxStartDelay);
    // The bob restarts only once the gloves are home: a knockdown that cuts the return short
    // keeps them down.
    ui::ViewAnimator::animate(
        kGetUpSeconds, delay, ui::kAnimationCurveEaseOut,
        [&] {
            leftGlove_->setCenter(leftHome_);
            rightGlove_->setCenter(rightHome_);
            leftGlove_->setTransform(ui::AffineTransform::identity());
            rightGlove_->setTransform(ui::AffineTransform::identity());
        },
        weakly([](RKAvatarView& self, bool finished) {
            if (finished) self.startGloveAnim();
        }));
}

void RKAvatarView::restoreBody() {
    const double delay = CosmeticRandom::randomFloat(0, kMaxStartDelay);
    ui::ViewAnimator::animate(
        kGetUpSeconds, delay, ui::kAnimationCurveEaseInOut, [&] { head_->setCenter(headHome_); },
        weakly([](RKAvatarView& self, bool finished) {
            if (finished) self.startBodyAnim();
        }));
}

void RKAvatarView::hitAnimationMsg(const std::string& message, int damage, const Colour& damageColour,
                                   const Colour& messageColour, const Colour& backColour, double seconds) {
    auto label = std::make_shared<ui::Label>(platform::Rect{{0, 0}, bounds().size});
    label->setNumberOfLines(0);
    label->setBackgroundColour(backColour);
    label->setAlignment(ui::TextAlignment::Center);
    label->setAlpha(0.8);
    const std::string text = damage != 0 ? message + "\n" + Helper::commasToLongLongNumber(damage) : message;
    label->setStyledText(Helper::highlightWithAttributeFont(text, damageColour,
                                                            {"AvenirNextCondensed-DemiBold", 30}, message,
                                                            messageColour, {"BigNoodleTitling", 20}));
    front_->addSubview(label);
    std::weak_ptr<View> weak = label;
    ui::ViewAnimator::animate(
        seconds, [&] { label->setAlpha(0); },
        [weak](bool) {
            if (auto l = weak.lock()) l->removeFromSuperview();
        });
}

void RKAvatarView::setDamageRandom() {
    char name[16];
    std::snprintf(name, sizeof name, "Damage%d", CosmeticRandom::randomInt(0, 4));
    damageImage_ = name;
    layers_[Damage]->setImageNamed(damageImage_);
}

void RKAvatarView::setDamageAlpha(double health) {
    const double target = HelperMaths::map(static_cast<float>(health), 0.0f, static_cast<float>(damageStart_),
                                           static_cast<float>(damageMaxAlpha_), 0.0f);
    ImageView& damage = *layers_[Damage];
    if (damage.alpha() < target) damage.setAlpha(target);
}

void RKAvatarView::handleDamageBasedOnHealthPercentRemaining(double health) {
    if (!(health < damageStart_)) return;
    if (!isDamageShown()) {
        setDamageRandom();
        layers_[Damage]->setAlpha(0);
    }
    setDamageAlpha(health);
}

void RKAvatarView::hideGloves() {
    leftGlove_->setHidden(true);
    rightGlove_->setHidden(true);
}

void RKAvatarView::showGloves() {
    leftGlove_->setHidden(false);
    rightGlove_->setHidden(false);
}

}  // namespace velmora

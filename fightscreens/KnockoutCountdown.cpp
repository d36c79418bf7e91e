// The knockdown count.
#include "fightscreens/KnockoutCountdown.h"

#include <algorithm>
#include <string>

#include "platform/ui/AffineTransform.h"
#include "platform/ui/Layer.h"
#include "platform/ui/ViewAnimator.h"
#include "shell/SoundEffectFactory.h"

namespace velmora {

using namespace platform::ui;

namespace {
// A count faster than a frame would show nothing.
constexpr double kShortestInterval = 1.0 / 60.0;
}  // namespace

// The constructor is private, so std::make_shared cannot reach it and the object is built with
// new. It has to live in a shared_ptr: the timer and the animation reach it through
// weak_from_this, which gives an empty pointer for an object nobody shares, and then no number
// would ever show.
std::shared_ptr<KnockoutCountdown> KnockoutCountdown::initWithView(View& view) {
    return std::shared_ptr<KnockoutCountdown>(new KnockoutCountdown(view));
}

KnockoutCountdown::KnockoutCountdown(View& view) {
    // The frame starts at 0,0 because it is in the coordinates of the view it is added to. The
    // size is read once, here.
    imageView_ = std::make_shared<ImageView>(platform::Rect{{0, 0}, view.bounds().size});
    imageView_->setContentMode(ContentMode::AspectFit);
    imageView_->setBackgroundColour(platform::Colour{0, 0, 0, 0});
    imageView_->setHidden(true);
    view.addSubview(imageView_);
}

KnockoutCountdown::~KnockoutCountdown() {
    // The timer repeats until it is invalidated, so it is stopped along with its owner.
    if (countTimer_) countTimer_->invalidate();
}

SoundEffectId KnockoutCountdown::getAudioForCount(int count) {
    if (count >= 1 && count <= 9) return SoundEffect::count(static_cast<uint32_t>(count));
    if (count == kHighestCount) return SoundEffect::BellEnd;
    return SoundEffect::Error;
}

// Starts from 0 because each tick raises the count before showing it. A count of 3 at 1 second
// shows 1, 2 and 3 at 1, 2 and 3 seconds, and the completion follows when the last 0.8 second
// animation ends. A count of 0 is raised to 1, and 15 is cut to 10.
void KnockoutCountdown::doCountdownToCount(int count, double durationPerCount, Block completion) {
    maxCount_ = std::clamp(count, 1, kHighestCount);
    currentCount_ = 0;
    finished_ = false;
    completionBlock_ = std::move(completion);
    if (countTimer_) countTimer_->invalidate();
    // A weak pointer keeps the running timer from holding the countdown alive.
    std::weak_ptr<KnockoutCountdown> weak = weak_from_this();
    countTimer_ = platform::RunLoop::main().scheduleTimer(std::max(durationPerCount, kShortestInterval), true,
                                                          [weak](platform::Timer&) {
                                                              if (auto self = weak.lock())
                                                                  self->doCountAnimation();
                                                          });
}

void KnockoutCountdown::doCountAnimation() {
    ++currentCount_;
    // At least, not equal: a count that somehow passed its end still stops.
    const bool last = currentCount_ >= maxCount_;
    // The timer stops before the last number is shown, so no further tick can replace it. From
    // here the end of the count depends on that number's animation calling finish.
    if (last && countTimer_) {
        countTimer_->invalidate();
        countTimer_.reset();
    }
    SoundEffectFactory::sharedInstance().playEffect(getAudioForCount(currentCount_));
    displayCountdown(currentCount_, last);
}

void KnockoutCountdown::displayCountdown(int number, bool last) {
    ImageView& image = *imageView_;
    image.layer().removeAllAnimations();  // ends the previous number early
    image.setHidden(false);
    image.setImageNamed("Countdown" + std::to_string(number));
    // The previous number left the picture shrunk, turned and transparent, so both values go back
    // to their start before the next animation.
    image.setTransform(AffineTransform::identity());
    image.setAlpha(1);
    std::weak_ptr<KnockoutCountdown> weak = weak_from_this();
    ViewAnimator::animate(
        kNumberSeconds,
        [&image] {
            image.setTransform(
                AffineTransform::makeScale(kNumberEndScale, kNumberEndScale).rotated(kNumberTurnRadians));
            image.setAlpha(0);
        },
        [weak, last](bool completed) {
            auto self = weak.lock();
            if (!self) return;
            // A number cut short by the next one does nothing more; the last one always ends
            // the count, cut short or not.
            if (completed) self->imageView_->setHidden(true);
            if (last) self->finish();
        });
}

void KnockoutCountdown::cancel() {
    if (countTimer_) {
        countTimer_->invalidate();
        countTimer_.reset();
    }
    // Ending the last number's animation can itself lead to finish. The call below covers the
    // other numbers, and finished_ makes the second call do nothing.
    imageView_->layer().removeAllAnimations();
    finish();
}

void KnockoutCountdown::finish() {
    if (finished_) return;
    finished_ = true;
    imageView_->removeFromSuperview();
    // The block is moved to a local before it runs, so the member is already clear if the block
    // calls back into this object. A moved-from std::function has no guaranteed state, hence the
    // explicit nullptr.
    if (auto block = std::move(completionBlock_)) {
        completionBlock_ = nullptr;
        block();
    }
}

}  // namespace velmora

// The round picture.
#include "fightscreens/FightRoundImage.h"

#include <string>

#include "foundation/Helper.h"
#include "platform/runloop/RunLoop.h"
#include "platform/ui/AffineTransform.h"
#include "platform/ui/Layer.h"
#include "platform/ui/ViewAnimator.h"
#include "shell/SoundEffectFactory.h"

namespace velmora {

using namespace platform::ui;

// Plays the round picture as a chain: the first slide's completion starts the second, whose
// completion takes the image away and runs the caller's block. The delayed steps hold the object
// only weakly, so the caller must keep the returned pointer; if it is dropped early, the chain
// stops and the block does not run.
std::shared_ptr<FightRoundImage> FightRoundImage::animate(View& parent, int round, Block completion) {
    auto image = std::shared_ptr<FightRoundImage>(new FightRoundImage(parent, round, std::move(completion)));
    image->start();
    return image;
}

// The parent's width and middle are copied here, so a later resize of the parent does not change
// the path.
FightRoundImage::FightRoundImage(View& parent, int round, Block completion)
    : parentWidth_(parent.bounds().size.width),
      middleY_(parent.bounds().size.height / 2),
      completion_(std::move(completion)) {
    const platform::Size screen = Helper::getScreenSize();
    imageView_ = std::make_shared<ImageView>(platform::Rect{{0, 0}, {screen.width / 3, screen.height / 6}});
    imageView_->setContentMode(ContentMode::AspectFit);
    imageView_->setImageNamed("Round" + std::to_string(round));
    imageView_->setUserInteractionEnabled(false);
    parent.addSubview(imageView_);
}

FightRoundImage::~FightRoundImage() = default;

void FightRoundImage::start() {
    const double width = imageView_->bounds().size.width;
    // The centre starts a full image width past the right edge: with a parent 900 wide and an
    // image 300 wide it is at 1200, and the image's left edge at 1050 is out of sight.
    imageView_->setCenter({parentWidth_ + width, middleY_});
    playWhooshLater(kFirstWhooshDelay, SoundEffect::Whoosh1);
    std::weak_ptr<FightRoundImage> weak = weak_from_this();
    ImageView& image = *imageView_;
    const platform::Point middle{parentWidth_ / 2, middleY_};
    ViewAnimator::animate(
        kSlideSeconds, 0, kAnimationCurveEaseOut, [&image, middle] { image.setCenter(middle); },
        [weak](bool completed) {
            // Only a slide that ran to its end goes on; an interrupted one ends the picture.
            if (auto self = weak.lock()) completed ? self->slideOut() : self->finish();
        });
}

void FightRoundImage::slideOut() {
    // A cancel may already have ended the picture.
    if (finished_) return;
    playWhooshLater(kSecondWhooshDelay, SoundEffect::Whoosh2);
    std::weak_ptr<FightRoundImage> weak = weak_from_this();
    ImageView& image = *imageView_;
    const platform::Point beyondLeft{-image.bounds().size.width, middleY_};
    // The rest is the delay of this second slide. The whoosh counts from the same moment, so at
    // 0.95 it falls 0.35 seconds into the 0.7-second slide.
    ViewAnimator::animate(
        kSlideSeconds, kRestSeconds, kAnimationCurveEaseIn,
        [&image, beyondLeft] { image.setCenter(beyondLeft); },
        [weak](bool) {
            if (auto self = weak.lock()) self->finish();
        });
}

void FightRoundImage::playWhooshLater(double seconds, uint32_t sound) {
    std::weak_ptr<FightRoundImage> weak = weak_from_this();
    platform::RunLoop::main().dispatchAfter(seconds, [weak, sound] {
        auto self = weak.lock();
        if (self && !self->finished_) SoundEffectFactory::sharedInstance().playEffect(sound);
    });
}

void FightRoundImage::cancel() {
    imageView_->layer().removeAllAnimations();
    finish();
}

void FightRoundImage::finish() {
    // Both slides and cancel() can arrive here; the first one wins and the others do nothing.
    if (finished_) return;
    finished_ = true;
    imageView_->removeFromSuperview();
    // The block is moved to a local and called last, so it may drop the last pointer to this
    // picture: no member is touched after it.
    if (auto block = std::move(completion_)) {
        completion_ = nullptr;
        block();
    }
}

}  // namespace velmora

// Camera flashes.
#include "shell/effects/CameraFlashHandler.h"

#include <numbers>

#include "platform/display/Screen.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ViewAnimator.h"
#include "shell/effects/CosmeticRandom.h"

namespace velmora {

namespace ui = platform::ui;

CameraFlashHandler::CameraFlashHandler(uint64_t environment, std::shared_ptr<ui::View> parentView)
    : environment_(environment), parent_(std::move(parentView)), available_(getAvailableRect(environment)) {}

CameraFlashHandler::~CameraFlashHandler() {
    stop();
}

platform::Rect CameraFlashHandler::getAvailableRect(uint64_t environment) {
    if (environment >= 2) return {};
    const platform::Size screen = platform::Screen::mainSize();
    return {{0, 0}, {screen.width, screen.height * kAvailableHeightFraction}};
}

double CameraFlashHandler::interval() const {
    return timer_ ? timer_->interval() : 0;
}

void CameraFlashHandler::startWithDuration(double minSeconds, double maxSeconds, double delay) {
    if (!doCameraFlash()) return;
    stop();
    scheduleFlash(CosmeticRandom::randomFloat(minSeconds, maxSeconds), delay);
}

void CameraFlashHandler::scheduleFlash(double interval, double delay) {
    const uint64_t generation = ++generation_;
    std::weak_ptr<int> alive = alive_;
    platform::RunLoop::main().dispatchAfter(delay, [this, alive, generation, interval] {
        if (alive.expired() || generation != generation_) return;
        if (timer_) timer_->invalidate();
        timer_ = platform::RunLoop::main().scheduleTimer(interval, true, [this, alive](platform::Timer&) {
            if (!alive.expired()) cameraFlashAnim();
        });
    });
}

void CameraFlashHandler::stop() {
    ++generation_;
    if (timer_) timer_->invalidate();
    timer_.reset();
}

void CameraFlashHandler::cameraFlashAnim() {
    if (!parent_) return;
    const platform::Point at = CosmeticRandom::randomPointInRect(available_);
    const double side = CosmeticRandom::randomFloat(20, 60);
    auto flash = std::make_shared<ui::ImageView>(platform::Rect{at, {side, side}});
    flash->setImageNamed("Flash.png");
    flash->setContentMode(ui::ContentMode::AspectFit);
    flash->setUserInteractionEnabled(false);
    flash->setTransform(ui::AffineTransform::makeRotation(CosmeticRandom::randomFloat(0, std::numbers::pi)));
    flash->setAlpha(0.8);
    parent_->addSubview(flash);
    std::weak_ptr<ui::ImageView> weak = flash;
    ui::ViewAnimator::animate(
        CosmeticRandom::randomFloat(0.1, 0.5), [&] { flash->setAlpha(0); },
        [weak](bool) {
            if (auto f = weak.lock()) f->removeFromSuperview();
        });
}

}  // namespace velmora

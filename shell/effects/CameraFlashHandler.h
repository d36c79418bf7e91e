// The crowd's camera flashes over the top of the ring (environments 0 and 1 only): a flash
// now and then while the fight runs, a burst of them while a boxer is down. Each start
// draws one interval and flashes at that fixed period until the next start or stop.
#pragma once
#include <cstdint>
#include <memory>

#include "platform/runloop/RunLoop.h"
#include "platform/ui/View.h"

namespace velmora {

class CameraFlashHandler {
public:
    static constexpr double kAvailableHeightFraction = 0.45;
    static constexpr double kNormalMin = 5, kNormalMax = 15;
    static constexpr double kKnockdownMin = 0.1, kKnockdownMax = 0.25;

    CameraFlashHandler(uint64_t environment, std::shared_ptr<platform::ui::View> parentView);
    ~CameraFlashHandler();
    CameraFlashHandler(const CameraFlashHandler&) = delete;
    CameraFlashHandler& operator=(const CameraFlashHandler&) = delete;

    // The top 0.45 of the screen for environments 0 and 1; the null rectangle otherwise.
    static platform::Rect getAvailableRect(uint64_t environment);
    bool doCameraFlash() const { return environment_ < 2; }

    void startNormal() { startWithDuration(kNormalMin, kNormalMax, 0); }
    void startKnockdown() { startWithDuration(kKnockdownMin, kKnockdownMax, 0); }
    void startWithDuration(double minSeconds, double maxSeconds, double delay);
    // After the delay (on the main queue) a repeating flash timer replaces any running one,
    // unless the handler was stopped or started again meanwhile.
    void scheduleFlash(double interval, double delay);
    void stop();
    void cameraFlashAnim();

    bool isFlashing() const { return timer_ != nullptr; }
    // The running timer's period; 0 when idle.
    double interval() const;
    const platform::Rect& availableRect() const { return available_; }

private:
    uint64_t environment_;
    std::shared_ptr<platform::ui::View> parent_;
    platform::Rect available_;
    platform::TimerPtr timer_;
    // Moves on at every start and stop, so a delayed schedule from before is dropped.
    uint64_t generation_ = 0;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace velmora

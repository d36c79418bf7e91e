// The per-frame driver of the screens: while started, it calls its
// target's refresh() once a displayed frame with the seconds since the previous frame, and
// only while the application is active (frames while inactive or in the background are
// dropped with their time). The frame time comes from the run loop's monotonic clock and is
// never negative nor longer than kMaxFrameSeconds, so a stalled process cannot make a fight
// or a wheel jump.
//
// The driver never keeps its target alive. Made for a shared target, it holds it weakly and
// stops for good once the target is gone; made for a target that keeps the driver as a
// member (the factory path), it stops when destroyed, which happens before the target goes.
#pragma once
#include <memory>

#include "foundation/DisplayLinkDriver.h"
#include "platform/ui/DisplayLink.h"

namespace velmora {

class RKDisplayLink : public DisplayLinkDriver {
public:
    static constexpr double kMaxFrameSeconds = platform::ui::DisplayLink::kMaxFrameSeconds;

    // A stopped driver for a shared target, held weakly.
    static std::unique_ptr<RKDisplayLink> initDisplayLink(const std::shared_ptr<DisplayLinkProtocol>& target);
    // A stopped driver for a target that owns it.
    explicit RKDisplayLink(DisplayLinkProtocol& target);
    ~RKDisplayLink() override;
    RKDisplayLink(const RKDisplayLink&) = delete;
    RKDisplayLink& operator=(const RKDisplayLink&) = delete;

    // Starts the frame timer when there is none; in every case the next frame time counts
    // from now, so time before the start is not passed on.
    void startDisplayLink() override;
    // Removes the frame timer; does nothing on a stopped driver.
    void stopDisplayLink() override;
    bool isRunning() const { return link_->isRunning(); }

    // The factory the fight screen's frame driver takes.
    static DisplayLinkFactory factory();

private:
    explicit RKDisplayLink(std::unique_ptr<platform::ui::DisplayLink> link);
    std::unique_ptr<platform::ui::DisplayLink> link_;
};

}  // namespace velmora

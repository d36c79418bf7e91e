// A per-frame driver on the main run loop: a repeating timer at 60 frames a second that
// passes the run loop's elapsed seconds to its target, dropping frames (and their time)
// while the application is not active.
#pragma once
#include "foundation/DisplayLinkDriver.h"
#include "platform/runloop/RunLoop.h"

namespace velmora {

class RunLoopDisplayLink : public DisplayLinkDriver {
public:
    static constexpr double kFrameInterval = 1.0 / 60.0;

    explicit RunLoopDisplayLink(DisplayLinkProtocol& target);
    ~RunLoopDisplayLink() override;
    RunLoopDisplayLink(const RunLoopDisplayLink&) = delete;
    RunLoopDisplayLink& operator=(const RunLoopDisplayLink&) = delete;

    void startDisplayLink() override;
    void stopDisplayLink() override;
    bool isRunning() const { return timer_ != nullptr; }

private:
    void frame();

    DisplayLinkProtocol& target_;
    platform::TimerPtr timer_;
    double previous_ = 0;
};

}  // namespace velmora

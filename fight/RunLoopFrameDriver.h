// A frame driver on the main run loop: a repeating timer of a fixed frame length that calls
// its target with the time since the previous frame, only while the application is active
// (frames while inactive are dropped and their time is not passed on). In virtual time every
// frame is exactly the frame length, so headless bouts are reproducible.
#pragma once
#include <memory>

#include "fight/FrameDriver.h"

namespace velmora {

class RunLoopFrameDriver : public FrameDriver {
public:
    static constexpr double kDefaultFrameSeconds = 1.0 / 60.0;

    explicit RunLoopFrameDriver(double frameSeconds = kDefaultFrameSeconds);
    ~RunLoopFrameDriver() override;
    RunLoopFrameDriver(const RunLoopFrameDriver&) = delete;
    RunLoopFrameDriver& operator=(const RunLoopFrameDriver&) = delete;

    void start(std::weak_ptr<DisplayLinkProtocol> target) override;
    void stop() override;
    bool isRunning() const override;

    double frameSeconds() const { return frameSeconds_; }

private:
    struct State;
    double frameSeconds_;
    std::shared_ptr<State> state_;
};

}  // namespace velmora

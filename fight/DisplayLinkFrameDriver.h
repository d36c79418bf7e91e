// A frame driver over any per-frame driver of the DisplayLinkDriver kind (the app's screen
// refresh, or the run loop's): the fight screen hands it its display-link factory and the
// fight loop starts and stops it. The link's target holds the loop weakly, so a loop that has
// gone is never called, and one link at most exists at a time.
#pragma once
#include <memory>

#include "fight/FrameDriver.h"
#include "foundation/DisplayLinkDriver.h"

namespace velmora {

class DisplayLinkFrameDriver : public FrameDriver {
public:
    explicit DisplayLinkFrameDriver(DisplayLinkFactory factory);
    ~DisplayLinkFrameDriver() override;
    DisplayLinkFrameDriver(const DisplayLinkFrameDriver&) = delete;
    DisplayLinkFrameDriver& operator=(const DisplayLinkFrameDriver&) = delete;

    void start(std::weak_ptr<DisplayLinkProtocol> target) override;
    void stop() override;
    bool isRunning() const override { return running_; }

private:
    class WeakTarget;
    DisplayLinkFactory factory_;
    std::unique_ptr<WeakTarget> target_;
    std::unique_ptr<DisplayLinkDriver> link_;
    bool running_ = false;
};

}  // namespace velmora

// A frame driver over a display link.
#include "fight/DisplayLinkFrameDriver.h"

namespace velmora {

// Passes frames on to the loop while it exists.
class DisplayLinkFrameDriver::WeakTarget : public DisplayLinkProtocol {
public:
    void refresh(double seconds) override {
        if (auto target = target_.lock()) target->refresh(seconds);
    }
    std::weak_ptr<DisplayLinkProtocol> target_;
};

DisplayLinkFrameDriver::DisplayLinkFrameDriver(DisplayLinkFactory factory)
    : factory_(std::move(factory)), target_(std::make_unique<WeakTarget>()) {}

DisplayLinkFrameDriver::~DisplayLinkFrameDriver() {
    stop();
}

void DisplayLinkFrameDriver::start(std::weak_ptr<DisplayLinkProtocol> target) {
    if (running_) return;
    target_->target_ = std::move(target);
    if (!link_ && factory_) link_ = factory_(*target_);
    if (!link_) return;
    link_->startDisplayLink();
    running_ = true;
}

void DisplayLinkFrameDriver::stop() {
    if (link_) link_->stopDisplayLink();
    running_ = false;
}

}  // namespace velmora

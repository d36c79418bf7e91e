// The per-frame driver over the toolkit's display link.
#include "shell/displaylink/RKDisplayLink.h"

namespace velmora {

RKDisplayLink::RKDisplayLink(std::unique_ptr<platform::ui::DisplayLink> link) : link_(std::move(link)) {}

RKDisplayLink::RKDisplayLink(DisplayLinkProtocol& target)
    : link_(std::make_unique<platform::ui::DisplayLink>(
          [&target](double seconds) { target.refresh(seconds); })) {}

std::unique_ptr<RKDisplayLink> RKDisplayLink::initDisplayLink(
    const std::shared_ptr<DisplayLinkProtocol>& target) {
    return std::unique_ptr<RKDisplayLink>(
        new RKDisplayLink(platform::ui::DisplayLink::forOwner(target, &DisplayLinkProtocol::refresh)));
}

RKDisplayLink::~RKDisplayLink() {
    stopDisplayLink();
}

void RKDisplayLink::startDisplayLink() {
    link_->start();
}

void RKDisplayLink::stopDisplayLink() {
    link_->stop();
}

DisplayLinkFactory RKDisplayLink::factory() {
    return [](DisplayLinkProtocol& target) -> std::unique_ptr<DisplayLinkDriver> {
        return std::make_unique<RKDisplayLink>(target);
    };
}

}  // namespace velmora

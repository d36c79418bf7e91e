// A built career event.
#include "events/Event.h"

#include <algorithm>

namespace velmora {

// Sets an event's four values once, with initEvent() as the way to get a shared one, and checks
// that paid answers come with a free one.
Event::Event(uint64_t eventType, bool validateCost, std::string text,
             std::vector<std::shared_ptr<EventResponse>> responses)
    : eventType_(eventType),
      validateCost_(validateCost),
      text_(std::move(text)),
      responses_(std::move(responses)) {}

std::shared_ptr<Event> Event::initEvent(uint64_t eventType, bool validateCost, std::string text,
                                        std::vector<std::shared_ptr<EventResponse>> responses) {
    return std::make_shared<Event>(eventType, validateCost, std::move(text), std::move(responses));
}

// With the flag clear the answers are not looked at. Otherwise {paid, paid} fails and {paid, free}
// passes, and an empty list passes too, since all_of holds on it.
bool Event::validate() const {
    if (!validateCost_) return true;
    const auto free = [](const std::shared_ptr<EventResponse>& r) { return r->isFree(); };
    const bool anyPaid = !std::all_of(responses_.begin(), responses_.end(), free);
    return !anyPaid || std::any_of(responses_.begin(), responses_.end(), free);
}

}  // namespace velmora

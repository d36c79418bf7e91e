// The event queue's game rules (queueing with the once-only and skip checks), handing out
// today's event and applying an answer. These are operations of the career's UserEvents
// that only the events subsystem and the screens use.
#include <algorithm>

#include "career/UserEvents.h"
#include "events/Event.h"
#include "events/EventCatalogue.h"
#include "events/EventResponse.h"

namespace velmora {

void UserEvents::addEventScheduled(uint64_t eventType, std::optional<std::string> data, int32_t weeks,
                                   bool onceOnly, bool skipIfEventPending) {
    if (onceOnly && isEventCompleted(eventType)) return;
    if (weeks == 0 && skipIfEventPending && getTodayEvent()) return;
    queueEvent(eventType, weeks, onceOnly, std::move(data));
}

void UserEvents::addEvent(uint64_t eventType, std::optional<std::string> data, bool onceOnly,
                          bool skipIfEventPending) {
    addEventScheduled(eventType, std::move(data), 0, onceOnly, skipIfEventPending);
}

bool UserEvents::isEventCompleted(uint64_t eventType) const {
    return eventType <= static_cast<uint64_t>(ScheduledEvent::kMaxEventType) &&
           isCompleted(static_cast<int32_t>(eventType));
}

UserEvents::EventPtr UserEvents::getTodayEvent() const {
    auto it = std::find_if(scheduledEvents_.begin(), scheduledEvents_.end(),
                           [](const EventPtr& e) { return e->weeks == 0; });
    return it == scheduledEvents_.end() ? nullptr : *it;
}

std::shared_ptr<Event> UserEvents::popTodaysEvent(UserManager& career) {
    EventPtr due = getTodayEvent();
    if (!due) return nullptr;
    std::shared_ptr<Event> event = EventCatalogue::build(career, due->eventType, due->data);
    if (!event) {
        // A declined event spends its entry, as if it had been shown.
        std::erase(scheduledEvents_, due);
        return nullptr;
    }
    takenEvent_ = due;
    return event;
}

void UserEvents::handleResponse(UserManager& career, const EventResponse& response) {
    // The taken entry goes first, so the effects (which may run whole weeks) and the
    // follow-ups see a queue without it.
    if (EventPtr taken = takenEvent_.lock()) std::erase(scheduledEvents_, taken);
    takenEvent_.reset();
    response.responseSelected(career);
    if (response.selectedBlock()) response.selectedBlock()(career);
}

}  // namespace velmora

// A queued event's archive form.
#include "career/ScheduledEvent.h"

#include <algorithm>

#include "platform/archive/KeyedArchiver.h"
#include "platform/archive/KeyedUnarchiver.h"

namespace velmora {

void ScheduledEvent::encodeWithCoder(platform::KeyedArchiver& coder) const {
    coder.encodeInt32("ScheduledEvent.eventType", static_cast<int32_t>(eventType));
    coder.encodeInt32("ScheduledEvent.weeks", weeks);
    if (data) coder.encodeString("ScheduledEvent.data", *data);
}

void ScheduledEvent::initWithCoder(platform::KeyedUnarchiver& coder) {
    // An unknown type is kept as unknown (a negative one must not turn into the
    // introduction, type 0); UserEvents drops such entries when it loads.
    const int32_t type = coder.decodeInt32("ScheduledEvent.eventType");
    eventType = type >= 0 ? static_cast<uint64_t>(type) : kUnknownEventType;
    // Only an entry at exactly 0 weeks is ever due: a damaged negative count would wait forever.
    weeks = std::max(coder.decodeInt32("ScheduledEvent.weeks"), 0);
    if (coder.containsKey("ScheduledEvent.data")) data = coder.decodeString("ScheduledEvent.data");
}

}  // namespace velmora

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
    // An unknown type is kept as read; UserEvents drops such entries when it loads.
    eventType = static_cast<uint64_t>(std::max(coder.decodeInt32("ScheduledEvent.eventType"), 0));
    weeks = std::max(coder.decodeInt32("ScheduledEvent.weeks"), 0);
    if (coder.containsKey("ScheduledEvent.data")) data = coder.decodeString("ScheduledEvent.data");
}

}  // namespace velmora

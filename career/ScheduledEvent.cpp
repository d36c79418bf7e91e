// A queued event's archive form.
#include "career/ScheduledEvent.h"

#include <algorithm>

#include "platform/archive/ArchiveReader.h"
#include "platform/archive/ArchiveWriter.h"

namespace velmora {

template <class Self, class Io>
void ScheduledEvent::serialise(Self& self, Io io) {
    io.int32("ScheduledEvent.eventType", self.eventType);
    io.int32("ScheduledEvent.weeks", self.weeks);
    io.optionalString("ScheduledEvent.data", self.data);
}

void ScheduledEvent::encodeWithCoder(platform::KeyedArchiver& coder) const {
    serialise(*this, platform::ArchiveWriter(coder));
}

void ScheduledEvent::initWithCoder(platform::KeyedUnarchiver& coder) {
    serialise(*this, platform::ArchiveReader(coder));
    validate();
}

void ScheduledEvent::validate() {
    // An unknown type is kept as unknown (a negative stored one, read back above the signed
    // range, must not turn into the introduction, type 0); UserEvents drops such entries.
    if (eventType > static_cast<uint64_t>(INT32_MAX)) eventType = kUnknownEventType;
    // Only an entry at exactly 0 weeks is ever due: a damaged negative count would wait forever.
    weeks = std::max(weeks, 0);
}

}  // namespace velmora

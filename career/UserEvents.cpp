// The event queue: introductory event, weekly countdown, archive and debug.
#include "career/UserEvents.h"

#include <algorithm>

#include "career/UserManager.h"
#include "platform/archive/ArchiveReader.h"
#include "platform/archive/ArchiveWriter.h"
#include "platform/log/Log.h"

namespace velmora {

namespace {
// Keeps a career's waiting events and the once-only types already queued. Each week the installed
// roll runs first and may queue something, then every waiting entry loses a week, and popDueEvent
// hands out the first entry at zero. The roll sits in one function-local static shared by all
// careers, while the two lists belong to each career and are saved with it.
UserEvents::WeeklyRoll& weeklyRoll() {
    static UserEvents::WeeklyRoll roll;
    return roll;
}
}  // namespace

void UserEvents::setWeeklyRoll(WeeklyRoll roll) {
    weeklyRoll() = std::move(roll);
}

void UserEvents::newGame() {
    scheduledEvents_.clear();
    completedEvents_.clear();
    // Each weekly step takes one week off, so this entry falls due in the tenth.
    queueEvent(kIntroEventType, kIntroEventWeeks, false);
}

void UserEvents::weeklyProcessing() {
    // The test for an installed roll is needed because calling an empty std::function throws. As
    // the countdown follows, an event that the roll queues with one week falls due in this same
    // step.
    if (weeklyRoll() && !career().introInProgress()) weeklyRoll()(career());
    countDown();
}

void UserEvents::countDown() {
    // Counting stops at zero, so an entry nobody has taken stays due in later weeks.
    for (auto& e : scheduledEvents_)
        if (e->weeks > 0) e->weeks -= 1;
}

void UserEvents::queueEvent(uint64_t eventType, int32_t weeks, bool onceOnly,
                            std::optional<std::string> data) {
    // Entries fall due at exactly 0 weeks, so a negative wait is queued as due now.
    scheduledEvents_.push_back(
        std::make_shared<ScheduledEvent>(eventType, std::max(weeks, 0), std::move(data)));
    // The type is recorded when queued, not when it happens. This method does not refuse a type
    // already recorded, so callers that want it once must ask isCompleted first.
    if (onceOnly && !isCompleted(static_cast<int32_t>(eventType)))
        completedEvents_.push_back(static_cast<int32_t>(eventType));
}

bool UserEvents::isCompleted(int32_t eventType) const {
    return std::find(completedEvents_.begin(), completedEvents_.end(), eventType) != completedEvents_.end();
}

UserEvents::EventPtr UserEvents::popDueEvent() {
    auto it = std::find_if(scheduledEvents_.begin(), scheduledEvents_.end(),
                           [](const EventPtr& e) { return e->weeks == 0; });
    if (it == scheduledEvents_.end()) return nullptr;
    // The copy keeps the entry alive once the erase drops the queue's own reference.
    EventPtr due = *it;
    scheduledEvents_.erase(it);
    return due;
}

void UserEvents::debug() const {
    platform::logLine("Current Completed Event Count:%d", static_cast<int>(completedEvents_.size()));
    platform::logLine("Current Scheduled Event Count:%d", static_cast<int>(scheduledEvents_.size()));
    for (size_t i = 0; i < scheduledEvents_.size(); ++i)
        platform::logLine("indx:%d weeks:%d", static_cast<int>(i), scheduledEvents_[i]->weeks);
}

template <class Self, class Io>
void UserEvents::serialise(Self& self, Io io) {
    io.objects("UserEvents.scheduledEvents", self.scheduledEvents_);
    io.int64Array("UserEvents.completedEvents", self.completedEvents_);
}

void UserEvents::encodeWithCoder(platform::KeyedArchiver& coder) const {
    serialise(*this, platform::ArchiveWriter(coder));
}

void UserEvents::initWithCoder(platform::KeyedUnarchiver& coder) {
    serialise(*this, platform::ArchiveReader(coder));
    validate();
}

void UserEvents::validate() {
    std::erase_if(scheduledEvents_,
                  [](const EventPtr& e) { return e->eventType > ScheduledEvent::kMaxEventType; });
    std::erase_if(completedEvents_, [](int32_t t) { return t < 0 || t > ScheduledEvent::kMaxEventType; });
}

}  // namespace velmora

// The shared haptics and the recording stand-in.
#include "platform/haptics/Haptics.h"

namespace velmora::platform {

namespace {
std::mutex sharedMutex;
std::shared_ptr<Haptics>& sharedSlot() {
    static std::shared_ptr<Haptics> slot = std::make_shared<RecordingHaptics>();
    return slot;
}
}  // namespace

Haptics& Haptics::shared() {
    std::lock_guard lock(sharedMutex);
    return *sharedSlot();
}

void Haptics::setShared(std::shared_ptr<Haptics> haptics) {
    std::lock_guard lock(sharedMutex);
    sharedSlot() = haptics ? std::move(haptics) : std::make_shared<RecordingHaptics>();
}

void RecordingHaptics::impact(ImpactStyle style) {
    std::lock_guard lock(mutex_);
    events_.push_back({true, style, NotificationFeedback::Success});
}

void RecordingHaptics::notification(NotificationFeedback kind) {
    std::lock_guard lock(mutex_);
    events_.push_back({false, ImpactStyle::Light, kind});
}

std::vector<RecordingHaptics::Event> RecordingHaptics::events() const {
    std::lock_guard lock(mutex_);
    return events_;
}

void RecordingHaptics::clear() {
    std::lock_guard lock(mutex_);
    events_.clear();
}

}  // namespace velmora::platform

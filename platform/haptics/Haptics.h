// Haptic taps. Desktops have no taptic engine, so the shared instance records what was
// asked (tests read it) and plays nothing; a backend with a rumble device can replace it.
#pragma once
#include <memory>
#include <mutex>
#include <vector>

namespace velmora::platform {

enum class ImpactStyle { Light = 0, Medium = 1, Heavy = 2, Soft = 3, Rigid = 4 };
enum class NotificationFeedback { Success = 0, Warning = 1, Error = 2 };

class Haptics {
public:
    virtual ~Haptics() = default;
    virtual void impact(ImpactStyle style) = 0;
    virtual void notification(NotificationFeedback kind) = 0;

    // The process-wide haptics (a RecordingHaptics until replaced). Use the reference at once;
    // setShared() replaces the object behind it.
    // One per process, like the device.
    static Haptics& shared();
    // Replaces the shared haptics; an empty pointer restores a fresh RecordingHaptics.
    static void setShared(std::shared_ptr<Haptics> haptics);
};

// Records every request in order; plays nothing.
class RecordingHaptics : public Haptics {
public:
    struct Event {
        bool isImpact = true;
        ImpactStyle impact = ImpactStyle::Light;
        NotificationFeedback notification = NotificationFeedback::Success;
    };

    void impact(ImpactStyle style) override;
    void notification(NotificationFeedback kind) override;
    std::vector<Event> events() const;
    void clear();

private:
    mutable std::mutex mutex_;
    std::vector<Event> events_;
};

}  // namespace velmora::platform

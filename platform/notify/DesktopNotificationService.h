// The desktop's notification service (the freedesktop notification interface on the session
// bus) through libnotify. A desktop without one, or without a session bus at all, shows
// nothing: each attempt then logs one debug line, never an error.
#pragma once
#include <mutex>

#include "platform/notify/NotificationService.h"

namespace velmora::platform {

class DesktopNotificationService : public NotificationService {
public:
    static constexpr const char* kApplicationName = "Velmora";
    static constexpr const char* kIconName = "velmora";      // the desktop entry's icon
    static constexpr const char* kDesktopEntry = "velmora";  // velmora.desktop

    bool show(const NotificationRequest& request) override;

private:
    std::mutex mutex_;  // libnotify keeps its connection in globals of its own
};

}  // namespace velmora::platform

// Showing a notification through libnotify.
#include "platform/notify/DesktopNotificationService.h"

#include <libnotify/notify.h>

#include "platform/log/Log.h"

namespace velmora::platform {

bool DesktopNotificationService::show(const NotificationRequest& request) {
    std::lock_guard lock(mutex_);
    // Only names the application; the bus is reached on the first show.
    if (!notify_is_initted() && !notify_init(kApplicationName)) {
        logDebug("No desktop notifications: libnotify did not start");
        return false;
    }
    NotifyNotification* notification =
        notify_notification_new(request.title.c_str(), request.body.c_str(), kIconName);
    // Lets the service group it under the game's desktop entry.
    notify_notification_set_hint(notification, "desktop-entry", g_variant_new_string(kDesktopEntry));
    // The service's own sound plays unless it is asked to keep quiet.
    if (!request.sound)
        notify_notification_set_hint(notification, "suppress-sound", g_variant_new_boolean(TRUE));
    GError* error = nullptr;
    const bool shown = notify_notification_show(notification, &error);
    if (!shown)
        logDebug("No desktop notification service, \"%s\" not shown: %s", request.identifier.c_str(),
                 error ? error->message : "no reason given");
    if (error) g_error_free(error);
    g_object_unref(notification);
    return shown;
}

}  // namespace velmora::platform

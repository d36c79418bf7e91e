// Where local notifications are shown once they fall due: the desktop's notification service
// in the game, a fake in tests.
#pragma once
#include "platform/notify/NotificationRequest.h"

namespace velmora::platform {

class NotificationService {
public:
    virtual ~NotificationService() = default;
    // Shows the notification; false when nothing could show it. Called on the run loop's
    // background pool, so it may block, and two calls may overlap.
    virtual bool show(const NotificationRequest& request) = 0;
};

}  // namespace velmora::platform

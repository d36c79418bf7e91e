#include "platform/notify/LocalNotifications.h"

#include <algorithm>

namespace velmora::platform {

LocalNotifications& LocalNotifications::shared() {
    static LocalNotifications instance;
    return instance;
}

void LocalNotifications::add(const NotificationRequest& request) {
    removePending({request.identifier});
    pending_.push_back(request);
}

void LocalNotifications::removePending(const std::vector<std::string>& identifiers) {
    std::erase_if(pending_, [&](const NotificationRequest& r) {
        return std::find(identifiers.begin(), identifiers.end(), r.identifier) != identifiers.end();
    });
}

void LocalNotifications::removeAllPending() {
    pending_.clear();
}

bool LocalNotifications::requestAuthorisation() {
    if (status_ == NotificationAuthorisation::NotDetermined) status_ = NotificationAuthorisation::Authorised;
    return authorised();
}

}  // namespace velmora::platform

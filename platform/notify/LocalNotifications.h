// Local notifications kept as pending requests. The desktop backend shows a request when
// it falls due while the game runs; headless runs only keep them, so tests can read them.
#pragma once
#include <optional>
#include <string>
#include <vector>

namespace velmora::platform {

struct NotificationTrigger {
    // Either an interval from now, or calendar components (unset = any) that repeat or not.
    std::optional<double> interval;
    std::optional<int> weekday;  // 1 Sunday .. 7 Saturday
    std::optional<int> hour;
    std::optional<int> minute;
    bool repeats = false;
};

struct NotificationRequest {
    std::string identifier;
    std::string title;
    std::string body;
    bool sound = true;
    NotificationTrigger trigger;
};

class LocalNotifications {
public:
    static LocalNotifications& shared();
    // Authorisation for alert and sound: always granted on the desktop.
    bool authorised() const { return true; }
    // Adds or replaces the request with the same identifier.
    void add(const NotificationRequest& request);
    void removePending(const std::vector<std::string>& identifiers);
    void removeAllPending();
    const std::vector<NotificationRequest>& pending() const { return pending_; }
private:
    std::vector<NotificationRequest> pending_;
};

}  // namespace velmora::platform

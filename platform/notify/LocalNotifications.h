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
    // Further calendar components, in the local calendar (unset = any).
    std::optional<int> year;
    std::optional<int> month;  // 1..12
    std::optional<int> day;    // 1..31
    std::optional<int> second;
};

// Whether the user lets the game show alerts and play sounds.
enum class NotificationAuthorisation { NotDetermined, Denied, Provisional, Authorised };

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
    // Authorisation for alert and sound: granted on the desktop unless a test says otherwise.
    bool authorised() const { return status_ == NotificationAuthorisation::Authorised; }
    NotificationAuthorisation authorisationStatus() const { return status_; }
    // Asks for alert and sound permission; the desktop grants it unless it was refused.
    bool requestAuthorisation();
    // Tests: the answer the notification settings give.
    void setAuthorisationStatus(NotificationAuthorisation status) { status_ = status; }
    // Adds or replaces the request with the same identifier.
    void add(const NotificationRequest& request);
    void removePending(const std::vector<std::string>& identifiers);
    void removeAllPending();
    const std::vector<NotificationRequest>& pending() const { return pending_; }

private:
    std::vector<NotificationRequest> pending_;
    NotificationAuthorisation status_ = NotificationAuthorisation::Authorised;
};

}  // namespace velmora::platform

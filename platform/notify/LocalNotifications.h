// Local notifications kept as pending requests and, once a notification service is given,
// shown through it as they fall due while the game runs (in front, minimised or without the
// focus). A request is shown once and then leaves the pending list. Nothing is shown once the
// game has quit, and headless runs only keep the requests, so tests can read them.
//
// An interval trigger falls due that many seconds after the request was added; a calendar
// trigger with year, month, day, hour, minute and second at that moment of the local calendar,
// both by the wall clock. A request whose trigger names no single moment still to come (a
// calendar moment already past, a repeating weekday or hour) is kept but never shown.
//
// Due requests are looked for by a run-loop timer at the earliest due moment, and at least
// once a minute while any wait, since the monotonic clock the run loop keeps stands still
// while the computer sleeps and the wall clock may be set. The timer draws no frame.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/notify/NotificationRequest.h"
#include "platform/notify/NotificationService.h"
#include "platform/runloop/RunLoop.h"

namespace velmora::platform {

// Whether the user lets the game show alerts and play sounds.
enum class NotificationAuthorisation { NotDetermined, Denied, Provisional, Authorised };

class LocalNotifications {
public:
    using WallClock = std::function<double()>;  // seconds since 1970
    static constexpr double kLongestWaitSeconds = 60;

    // Never destroyed: its timer may still be on the main run loop at exit.
    // One per process, like the desktop's notification service.
    static LocalNotifications& shared();
    LocalNotifications() = default;
    ~LocalNotifications();
    LocalNotifications(const LocalNotifications&) = delete;
    LocalNotifications& operator=(const LocalNotifications&) = delete;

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
    // When a pending request falls due by the wall clock; none for an unknown identifier or a
    // trigger that names no single moment.
    std::optional<double> dueTime(const std::string& identifier) const;

    // Shows due requests through `service` from now on; none keeps them only.
    void deliverThrough(std::shared_ptr<NotificationService> service);
    // Tests: the wall clock due moments are read by; empty restores the system's.
    void setWallClock(WallClock clock);

private:
    double wallNow() const;
    std::optional<double> dueMoment(const NotificationTrigger& trigger) const;
    // Sets the timer for the earliest due request (or drops it when there is nothing to show).
    void scheduleCheck();
    void showDue();

    std::vector<NotificationRequest> pending_;
    std::map<std::string, double> due_;  // by identifier; only requests that fall due
    NotificationAuthorisation status_ = NotificationAuthorisation::Authorised;
    std::shared_ptr<NotificationService> service_;
    WallClock wallClock_;
    TimerPtr timer_;
};

}  // namespace velmora::platform

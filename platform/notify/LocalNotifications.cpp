// Pending notifications and showing them as they fall due.
#include "platform/notify/LocalNotifications.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <iterator>

#include "platform/log/Log.h"

namespace velmora::platform {
namespace {

// Tests that each field is present, not its value, so hour 0 (midnight) counts. localMoment()
// dereferences all six, so this check has to come first.
bool namesOneMoment(const NotificationTrigger& t) {
    return t.year && t.month && t.day && t.hour && t.minute && t.second;
}

// The moment of the components in the local calendar (the C library's, as the game's dates).
double localMoment(const NotificationTrigger& t) {
    // mktime wants years since 1900 and months from 0, so March 2025 goes in as 125 and 2. It also
    // carries days over: 31 April becomes 1 May.
    std::tm fields{};
    fields.tm_year = *t.year - 1900;
    fields.tm_mon = *t.month - 1;
    fields.tm_mday = *t.day;
    fields.tm_hour = *t.hour;
    fields.tm_min = *t.minute;
    fields.tm_sec = *t.second;
    // A negative flag lets mktime work out whether daylight saving applies at that moment; 0 would
    // read a summer time as standard time.
    fields.tm_isdst = -1;
    return static_cast<double>(std::mktime(&fields));
}

}  // namespace

LocalNotifications& LocalNotifications::shared() {
    static auto* instance = new LocalNotifications;
    return *instance;
}

LocalNotifications::~LocalNotifications() {
    // The timer's callback holds a bare this, so it must not fire after destruction.
    if (timer_) timer_->invalidate();
}

void LocalNotifications::add(const NotificationRequest& request) {
    // Clears the old due moment as well, so a replacement that never falls due does not inherit
    // it. The replacement goes to the end of the list.
    removePending({request.identifier});
    pending_.push_back(request);
    if (auto due = dueMoment(request.trigger)) due_[request.identifier] = *due;
    scheduleCheck();
}

void LocalNotifications::removePending(const std::vector<std::string>& identifiers) {
    std::erase_if(pending_, [&](const NotificationRequest& r) {
        return std::find(identifiers.begin(), identifiers.end(), r.identifier) != identifiers.end();
    });
    for (const auto& identifier : identifiers) due_.erase(identifier);
    scheduleCheck();
}

void LocalNotifications::removeAllPending() {
    pending_.clear();
    due_.clear();
    scheduleCheck();
}

std::optional<double> LocalNotifications::dueTime(const std::string& identifier) const {
    const auto it = due_.find(identifier);
    if (it == due_.end()) return std::nullopt;
    return it->second;
}

bool LocalNotifications::requestAuthorisation() {
    // A Denied or Provisional status stays as it is, and the answer is then false.
    if (status_ == NotificationAuthorisation::NotDetermined) status_ = NotificationAuthorisation::Authorised;
    return authorised();
}

void LocalNotifications::deliverThrough(std::shared_ptr<NotificationService> service) {
    service_ = std::move(service);
    scheduleCheck();
}

void LocalNotifications::setWallClock(WallClock clock) {
    wallClock_ = std::move(clock);
    // Due moments already worked out keep their values; only the wait until them is measured anew.
    scheduleCheck();
}

double LocalNotifications::wallNow() const {
    if (wallClock_) return wallClock_();
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

std::optional<double> LocalNotifications::dueMoment(const NotificationTrigger& trigger) const {
    const double now = wallNow();
    // An interval wins over any calendar fields in the same trigger.
    if (trigger.interval) return now + *trigger.interval;
    if (!namesOneMoment(trigger)) return std::nullopt;
    // A calendar moment already past never comes round again.
    const double moment = localMoment(trigger);
    if (moment <= now) return std::nullopt;
    return moment;
}

void LocalNotifications::scheduleCheck() {
    if (timer_) timer_->invalidate();
    timer_.reset();
    if (!service_ || due_.empty()) return;
    double earliest = due_.begin()->second;
    for (const auto& [identifier, due] : due_) earliest = std::min(earliest, due);
    // A request due in 150 s is checked after 60, 120 and 150 s; one already overdue, perhaps
    // because no service was set, gets a wait of 0.
    const double wait = std::clamp(earliest - wallNow(), 0.0, kLongestWaitSeconds);
    timer_ = RunLoop::main().scheduleHousekeepingTimer(wait, false, [this](Timer&) { showDue(); });
}

void LocalNotifications::showDue() {
    const double now = wallNow();
    const auto isDue = [&](const NotificationRequest& r) {
        const auto it = due_.find(r.identifier);
        return it != due_.end() && it->second <= now;
    };
    std::vector<NotificationRequest> due;
    std::copy_if(pending_.begin(), pending_.end(), std::back_inserter(due), isDue);
    // Both passes use the same now and read due_, so its entries may go only afterwards.
    std::erase_if(pending_, isDue);
    // The desktop's service answers over D-Bus, which may keep a call waiting: never on the
    // main thread.
    for (auto& request : due) {
        // Must precede the move below, which takes the identifier away.
        due_.erase(request.identifier);
        // The job owns its request and shares the service, so it needs nothing from this object.
        // The result of show() is dropped: a failed request is not tried again.
        RunLoop::main().runInBackground(
            [service = service_, request = std::move(request)] { service->show(request); });
    }
    // The timer fires once, so later requests, or a wake-up that found nothing due, need a new
    // one.
    scheduleCheck();
}

}  // namespace velmora::platform

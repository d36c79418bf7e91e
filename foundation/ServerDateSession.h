// The process-wide server clock. It fetches the server's time on a background queue, holds
// it only when its year is 2016 to 2100, and then moves it on locally in steps of at least a
// quarter of a second, by the time the application spent active. Entering the background
// forgets it; while nothing is held the clock is not synced and gives no date. With no
// server configured the computer's clock stands in for the server's, through the same path.
//
// The clock is brought up to date when it is read, from the run loop's active time, rather
// than by a per-frame timer: a timer firing sixty times a second would keep a still screen
// drawing.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "foundation/Date.h"

namespace velmora {

class ServerDateSession {
public:
    using Completion = std::function<void()>;
    using TimeSource = std::function<std::optional<Date>()>;
    using WallClock = std::function<Date()>;
    static constexpr double kStepSeconds = 0.25;
    static constexpr int64_t kFirstYear = 2016;
    static constexpr int64_t kLastYear = 2100;

    // One per process: the game keeps one server clock.
    static ServerDateSession& sharedInstance();

    ServerDateSession();
    ~ServerDateSession();
    ServerDateSession(const ServerDateSession&) = delete;
    ServerDateSession& operator=(const ServerDateSession&) = delete;

    // Stops the clock and fetches the time anew; the completion runs only after an accepted
    // fetch, on the main run loop.
    void syncWithServer(Completion completion = {});
    bool isSynced() const { return serverDate_.has_value(); }
    // The held time, first moved on by the active time since it was last read.
    std::optional<Date> getServerDate() const;
    void applicationDidEnterBackground();
    void applicationWillEnterForeground();
    // Adds elapsed seconds: the held time moves once they reach a quarter of a second, by all
    // of them.
    void refresh(double seconds);

    // Starts or stops counting the active time; stopping also forgets the held time.
    void startDisplayLink();
    void stopDisplayLink();
    // Forgets the held time and fetches on the background queue; the result goes to
    // acceptServerDate on the main run loop.
    void getServerDateTime(Completion completion);
    // The main-thread end of a fetch: holds the date when its local year is 2016 to 2100 and
    // then runs the completion. Returns whether it was accepted.
    bool acceptServerDate(const std::optional<Date>& date, const Completion& completion);
    bool isRunning() const { return running_; }
    void debug() const;

    // Where the time is read (default: the configured server through
    // Helper::getCurrentDateTimeFromTolvaneServer, or the wall clock when no server is set)
    // and the wall clock itself (default: Date::now). An empty function restores the default.
    static void setTimeSource(TimeSource source);
    static void setWallClock(WallClock clock);

private:
    void catchUp() const;
    void addElapsed(double seconds) const;

    bool running_ = false;
    // Reading the clock moves it on, so a read of a const clock changes these.
    mutable double activeTimeRead_ = 0;  // the run loop's active time when last brought up to date
    mutable double processSlowLoop_ = 0;
    mutable std::optional<Date> serverDate_;
    std::shared_ptr<ServerDateSession*> self_;  // lets late fetch results find a dropped clock
};

}  // namespace velmora

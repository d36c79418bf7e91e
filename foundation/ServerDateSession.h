// The process-wide server clock. It fetches the server's time on a background queue, holds
// it only when its year is 2016 to 2100, and then moves it on locally from the per-frame
// driver in steps of at least a quarter of a second. Entering the background forgets it;
// while nothing is held the clock is not synced and gives no date.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "foundation/Date.h"
#include "foundation/DisplayLinkDriver.h"
#include "foundation/DisplayLinkProtocol.h"

namespace velmora {

class ServerDateSession : public DisplayLinkProtocol {
public:
    using Completion = std::function<void()>;
    using TimeSource = std::function<std::optional<Date>()>;
    static constexpr double kStepSeconds = 0.25;
    static constexpr int64_t kFirstYear = 2016;
    static constexpr int64_t kLastYear = 2100;

    static ServerDateSession& sharedInstance();

    ServerDateSession();
    ~ServerDateSession() override;
    ServerDateSession(const ServerDateSession&) = delete;
    ServerDateSession& operator=(const ServerDateSession&) = delete;

    // Stops the clock and fetches the time anew; the completion runs only after an accepted
    // fetch, on the main run loop.
    void syncWithServer(Completion completion = {});
    bool isSynced() const { return serverDate_.has_value(); }
    std::optional<Date> getServerDate() const { return serverDate_; }
    void applicationDidEnterBackground();
    void applicationWillEnterForeground();
    void refresh(double seconds) override;

    void startDisplayLink();
    void stopDisplayLink();
    // Forgets the held time and fetches on the background queue; the result goes to
    // acceptServerDate on the main run loop.
    void getServerDateTime(Completion completion);
    // The main-thread end of a fetch: holds the date when its local year is 2016 to 2100 and
    // then runs the completion. Returns whether it was accepted.
    bool acceptServerDate(const std::optional<Date>& date, const Completion& completion);
    bool isRunning() const { return displayLink_ != nullptr; }
    void debug() const;

    // Where drivers come from (default: RunLoopDisplayLink) and where the time is read
    // (default: Helper::getCurrentDateTimeFromTolvaneServer). An empty function restores
    // the default.
    static void setDisplayLinkFactory(DisplayLinkFactory factory);
    static void setTimeSource(TimeSource source);

private:
    std::unique_ptr<DisplayLinkDriver> displayLink_;
    double processSlowLoop_ = 0;
    std::optional<Date> serverDate_;
    std::shared_ptr<ServerDateSession*> self_;  // lets late fetch results find a dropped clock
};

}  // namespace velmora

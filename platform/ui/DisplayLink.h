// The per-frame callback: while running, it calls back once a frame (a 60 Hz timer on the
// main run loop, so virtual time in tests drives it exactly) with the seconds since the
// previous frame, read from the run loop's monotonic clock. While the application is not
// active the link keeps no timer, so it neither calls back nor wakes the loop; it resumes when
// the application is active again, and the time away is not handed on. A frame time is never
// negative and never more than kMaxFrameSeconds (a stalled process, a clock reset), so a
// fight or a wheel never jumps. The link does not keep its owner alive: given an owner, it
// watches it and stops for good when the owner is gone; the link also stops when destroyed.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>

namespace velmora::platform::ui {

class DisplayLink {
public:
    using Callback = std::function<void(double seconds)>;
    static constexpr double kFrameInterval = 1.0 / 60.0;
    static constexpr double kMaxFrameSeconds = 0.25;

    // Calls back while `owner` lives.
    DisplayLink(std::weak_ptr<const void> owner, Callback callback);
    // Calls back until stopped or destroyed (for an owner that keeps the link as a member).
    explicit DisplayLink(Callback callback);
    ~DisplayLink();
    DisplayLink(const DisplayLink&) = delete;
    DisplayLink& operator=(const DisplayLink&) = delete;

    // Starting a running link only restarts its frame time from now.
    void start();
    void stop();
    bool isRunning() const;
    // Replaces the run loop's clock as the source of frame times (tests); empty restores it.
    void setTimeSource(std::function<double()> now);
    // Frames called back so far by every link (main thread): a frame loop draws each one,
    // since a link's owner moves what it shows without asking.
    static uint64_t ticks();

    // A link calling `method` on `owner`, which it holds weakly.
    template <class T>
    static std::unique_ptr<DisplayLink> forOwner(const std::shared_ptr<T>& owner, void (T::*method)(double)) {
        std::weak_ptr<T> weak = owner;
        return std::make_unique<DisplayLink>(std::weak_ptr<const void>(owner), [weak, method](double s) {
            if (auto o = weak.lock()) ((*o).*method)(s);
        });
    }

private:
    struct State;
    std::shared_ptr<State> state_;
};

}  // namespace velmora::platform::ui

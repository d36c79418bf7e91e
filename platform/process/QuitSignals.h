// The signals that ask a program to end: SIGTERM (a logout, `kill`), SIGINT (Ctrl+C in its
// terminal) and SIGHUP (its terminal closed, some logouts). While an object of this class
// lives, each is a request to quit, so the game ends the way it does when its window is
// closed (a finished bout settled, the career saved) instead of dying mid-session.
//
// The handler only writes the signal's number to a pipe; a thread of this object's own reads
// it and calls `quit`, so `quit` may do what a signal handler may not (it must be safe to
// call from that thread). A second signal of the same kind ends the process the default
// way, so a program that cannot get to quit can still be stopped. One object at a time.
#pragma once
#include <array>
#include <csignal>
#include <functional>
#include <thread>

namespace velmora::platform {

class QuitSignals {
public:
    static constexpr std::array<int, 3> kSignals{SIGTERM, SIGINT, SIGHUP};
    using Quit = std::function<void(int signal)>;

    explicit QuitSignals(Quit quit);
    // Puts back the handling the signals had before.
    ~QuitSignals();
    QuitSignals(const QuitSignals&) = delete;
    QuitSignals& operator=(const QuitSignals&) = delete;

private:
    static void onSignal(int signal);
    void listen();

    Quit quit_;
    int pipe_[2] = {-1, -1};
    std::array<struct sigaction, kSignals.size()> previous_{};
    std::thread listener_;
};

}  // namespace velmora::platform

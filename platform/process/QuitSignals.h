// The signals that ask a program to end: SIGTERM (a logout, `kill`), SIGINT (Ctrl+C in its
// terminal) and SIGHUP (its terminal closed, some logouts). While an object of this class
// lives, each is a request to quit, so the game ends the way it does when its window is
// closed (a finished bout settled, the career saved) instead of dying mid-session.
//
// The handler only writes the signal's number to a pipe; a thread of this object's own reads
// it and calls `quit`, so `quit` may do what a signal handler may not (it must be safe to
// call from that thread). Only the first signal calls it: however many more come, and however
// close together (closing a terminal sends two SIGHUPs at once), they never end the process
// before its close is done. What does end it is time: when the object still lives
// `closeLimitSeconds` after the first signal, the close is taken to hang, and the process
// ends by that signal's default action, with a line in the log. One object at a time.
#pragma once
#include <array>
#include <atomic>
#include <csignal>
#include <functional>
#include <thread>

namespace velmora::platform {

class QuitSignals {
public:
    static constexpr std::array<int, 3> kSignals{SIGTERM, SIGINT, SIGHUP};
    // Far beyond a closing save of a long career (tens of milliseconds, an fsync on a slow
    // disk included), short enough that a game stuck in its close still goes.
    static constexpr double kCloseLimitSeconds = 20;
    using Quit = std::function<void(int signal)>;

    explicit QuitSignals(Quit quit, double closeLimitSeconds = kCloseLimitSeconds);
    // The owner's close is done. Puts back the handling the signals had before, unless a
    // quit was asked: the process is then on its way out, and the signals are ignored from
    // here on, so a late one cannot end it by another way than the one it chose.
    ~QuitSignals();
    QuitSignals(const QuitSignals&) = delete;
    QuitSignals& operator=(const QuitSignals&) = delete;

private:
    static void onSignal(int signal);
    void listen();
    // Whether a signal came after the listener stopped.
    bool signalLeftInPipe() const;

    Quit quit_;
    double closeLimitSeconds_;
    std::atomic<bool> quitAsked_{false};
    int pipe_[2] = {-1, -1};
    std::array<struct sigaction, kSignals.size()> previous_{};
    std::thread listener_;
};

}  // namespace velmora::platform

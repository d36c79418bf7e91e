#include "platform/process/QuitSignals.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <utility>

#include "platform/log/Log.h"
#include "platform/process/WaitDuration.h"

namespace velmora::platform {
namespace {

using Clock = std::chrono::steady_clock;

// The pipe's writing end for the handler; -1 while no object listens.
std::atomic<int> signalPipe{-1};

constexpr uint8_t kStopListening = 0;  // no signal has the number 0

// Milliseconds for poll until `deadline`, rounded up so the wait never ends early.
int millisecondsUntil(Clock::time_point deadline) {
    const double left = std::chrono::duration<double, std::milli>(deadline - Clock::now()).count();
    return left > 0 ? static_cast<int>(std::ceil(left)) : 0;
}

[[noreturn]] void endByDefaultAction(int signal, double limitSeconds) {
    logError("Signal %d: the close has not finished %g s after it; ending without it", signal, limitSeconds);
    std::signal(signal, SIG_DFL);
    std::raise(signal);
    _exit(128 + signal);  // only if the signal could not end the process
}

}  // namespace

QuitSignals::QuitSignals(Quit quit, double closeLimitSeconds)
    : quit_(std::move(quit)), closeLimitSeconds_(closeLimitSeconds) {
    // Non-blocking both ways: the handler must never block, whatever the listener is doing,
    // and the listener waits in poll.
    if (pipe2(pipe_, O_CLOEXEC | O_NONBLOCK) != 0) {
        logError("Quit signals are not handled: no pipe (errno %d)", errno);
        return;
    }
    signalPipe = pipe_[1];
    listener_ = std::thread([this] { listen(); });
    struct sigaction action {};
    action.sa_handler = &QuitSignals::onSignal;
    sigemptyset(&action.sa_mask);
    // Interrupted system calls carry on. The handler stays for every signal that comes: the
    // default action of a second one would end the process in the middle of its close.
    action.sa_flags = SA_RESTART;
    for (size_t i = 0; i < kSignals.size(); ++i) sigaction(kSignals[i], &action, &previous_[i]);
}

QuitSignals::~QuitSignals() {
    if (!listener_.joinable()) return;
    // Signals already in the pipe are heard before the stop; one that came after it still
    // counts as asking to quit.
    const uint8_t stop = kStopListening;
    while (write(pipe_[1], &stop, 1) < 0 && errno == EINTR) {
    }
    listener_.join();
    const bool ending = quitAsked_ || signalLeftInPipe();
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    for (size_t i = 0; i < kSignals.size(); ++i)
        sigaction(kSignals[i], ending ? &ignore : &previous_[i], nullptr);
    signalPipe = -1;
    close(pipe_[0]);
    close(pipe_[1]);
}

void QuitSignals::onSignal(int signal) {
    const int savedErrno = errno;  // the interrupted code may be about to read it
    const int fd = signalPipe.load();
    const auto number = static_cast<uint8_t>(signal);
    if (fd >= 0 && write(fd, &number, 1) != 1) {
        // A full pipe holds quits enough already.
    }
    errno = savedErrno;
}

bool QuitSignals::signalLeftInPipe() const {
    uint8_t signal = kStopListening;
    ssize_t got;
    while ((got = read(pipe_[0], &signal, 1)) < 0 && errno == EINTR) {
    }
    return got == 1;
}

void QuitSignals::listen() {
    int first = 0;  // the signal that asked to quit, once one has
    Clock::time_point deadline{};
    for (;;) {
        pollfd pipe{pipe_[0], POLLIN, 0};
        const int ready = poll(&pipe, 1, first ? millisecondsUntil(deadline) : -1);
        if (ready < 0 && errno == EINTR) continue;
        if (ready == 0) endByDefaultAction(first, closeLimitSeconds_);
        uint8_t signal = kStopListening;
        const ssize_t got = ready > 0 ? read(pipe_[0], &signal, 1) : -1;
        if (got < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (got != 1 || signal == kStopListening) return;
        if (first) {
            logInfo("Signal %d: already quitting", signal);
            continue;
        }
        first = signal;
        deadline =
            Clock::now() + std::chrono::duration_cast<Clock::duration>(waitDuration(closeLimitSeconds_));
        quitAsked_ = true;
        logInfo("Signal %d: quitting", signal);
        quit_(signal);
    }
}

}  // namespace velmora::platform

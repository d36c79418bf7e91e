#include "platform/process/QuitSignals.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <utility>

#include "platform/log/Log.h"

namespace velmora::platform {
namespace {

// The pipe's writing end for the handler; -1 while no object listens.
std::atomic<int> signalPipe{-1};

constexpr uint8_t kStopListening = 0;  // no signal has the number 0

}  // namespace

QuitSignals::QuitSignals(Quit quit) : quit_(std::move(quit)) {
    if (pipe2(pipe_, O_CLOEXEC) != 0) {
        logError("Quit signals are not handled: no pipe (errno %d)", errno);
        return;
    }
    // The handler must never block, whatever the listener is doing.
    fcntl(pipe_[1], F_SETFL, fcntl(pipe_[1], F_GETFL) | O_NONBLOCK);
    signalPipe = pipe_[1];
    listener_ = std::thread([this] { listen(); });
    struct sigaction action {};
    action.sa_handler = &QuitSignals::onSignal;
    sigemptyset(&action.sa_mask);
    // Interrupted system calls carry on; the second signal of a kind gets the default action.
    action.sa_flags = SA_RESTART | SA_RESETHAND;
    for (size_t i = 0; i < kSignals.size(); ++i) sigaction(kSignals[i], &action, &previous_[i]);
}

QuitSignals::~QuitSignals() {
    if (!listener_.joinable()) return;
    for (size_t i = 0; i < kSignals.size(); ++i) sigaction(kSignals[i], &previous_[i], nullptr);
    signalPipe = -1;
    const uint8_t stop = kStopListening;
    while (write(pipe_[1], &stop, 1) < 0 && errno == EINTR) {
    }
    listener_.join();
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

void QuitSignals::listen() {
    for (;;) {
        uint8_t signal = kStopListening;
        const ssize_t got = read(pipe_[0], &signal, 1);
        if (got < 0 && errno == EINTR) continue;
        if (got != 1 || signal == kStopListening) return;
        logInfo("Signal %d: quitting", signal);
        quit_(signal);
    }
}

}  // namespace velmora::platform

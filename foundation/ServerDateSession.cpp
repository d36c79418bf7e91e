// The server clock: fetch on the background queue, accept on the main run loop, move on by
// the run loop's active time when read.
#include "foundation/ServerDateSession.h"

#include <mutex>

#include "foundation/Helper.h"
#include "foundation/TimeHelper.h"
#include "platform/log/Log.h"
#include "platform/runloop/RunLoop.h"
#include "platform/settings/Settings.h"

namespace velmora {
namespace {

std::mutex hooksMutex;
ServerDateSession::TimeSource timeSource;
ServerDateSession::WallClock wallClock;

Date readWallClock() {
    ServerDateSession::WallClock clock;
    {
        std::lock_guard lock(hooksMutex);
        clock = wallClock;
    }
    return clock ? clock() : Date::now();
}

// Without a server the computer's clock answers; with one, only the server does.
std::optional<Date> readServerTime() {
    ServerDateSession::TimeSource source;
    {
        std::lock_guard lock(hooksMutex);
        source = timeSource;
    }
    if (source) return source();
    if (platform::Settings::current().serverBaseUrl.empty()) return readWallClock();
    return Helper::getCurrentDateTimeFromTolvaneServer();
}

double activeTimeNow() {
    return platform::RunLoop::main().activeTime();
}

}  // namespace

ServerDateSession& ServerDateSession::sharedInstance() {
    static auto* instance = new ServerDateSession;
    return *instance;
}

ServerDateSession::ServerDateSession() : self_(std::make_shared<ServerDateSession*>(this)) {}

ServerDateSession::~ServerDateSession() {
    *self_ = nullptr;
}

void ServerDateSession::setTimeSource(TimeSource source) {
    std::lock_guard lock(hooksMutex);
    timeSource = std::move(source);
}

void ServerDateSession::setWallClock(WallClock clock) {
    std::lock_guard lock(hooksMutex);
    wallClock = std::move(clock);
}

void ServerDateSession::syncWithServer(Completion completion) {
    stopDisplayLink();
    getServerDateTime([this, completion = std::move(completion)] {
        startDisplayLink();
        if (completion) completion();
    });
}

void ServerDateSession::applicationDidEnterBackground() {
    stopDisplayLink();
}

void ServerDateSession::applicationWillEnterForeground() {
    syncWithServer();
}

std::optional<Date> ServerDateSession::getServerDate() const {
    catchUp();
    return serverDate_;
}

void ServerDateSession::refresh(double seconds) {
    addElapsed(seconds);
}

void ServerDateSession::addElapsed(double seconds) const {
    processSlowLoop_ += seconds;
    if (processSlowLoop_ < kStepSeconds) return;
    if (serverDate_) serverDate_ = serverDate_->addingSeconds(processSlowLoop_);
    processSlowLoop_ = 0;
}

void ServerDateSession::catchUp() const {
    if (!running_) return;
    const double now = activeTimeNow();
    const double elapsed = now - activeTimeRead_;
    activeTimeRead_ = now;
    // A run loop reset in tests starts its time again from 0; nothing is taken back.
    if (elapsed > 0) addElapsed(elapsed);
}

void ServerDateSession::startDisplayLink() {
    platform::logLine("starting server date session...");
    running_ = true;
    activeTimeRead_ = activeTimeNow();
}

void ServerDateSession::stopDisplayLink() {
    platform::logLine("stopping server date session...");
    running_ = false;
    serverDate_.reset();
    processSlowLoop_ = 0;
}

void ServerDateSession::getServerDateTime(Completion completion) {
    serverDate_.reset();
    auto result = std::make_shared<std::optional<Date>>();
    std::weak_ptr<ServerDateSession*> self = self_;
    platform::RunLoop::main().runInBackground([result] { *result = readServerTime(); },
                                              [self, result, completion = std::move(completion)] {
                                                  auto alive = self.lock();
                                                  if (alive && *alive)
                                                      (*alive)->acceptServerDate(*result, completion);
                                              });
}

bool ServerDateSession::acceptServerDate(const std::optional<Date>& date, const Completion& completion) {
    if (!date) return false;
    const int64_t year = TimeHelper::getYearNo(*date);
    if (year < kFirstYear || year > kLastYear) return false;
    serverDate_ = date;
    activeTimeRead_ = activeTimeNow();  // the time moves on from here
    if (completion) completion();
    return true;
}

void ServerDateSession::debug() const {
    const auto held = getServerDate();
    platform::logLine("Server time         : %s",
                      held ? TimeHelper::dateTimeToShortString(*held).c_str() : "(null)");
}

}  // namespace velmora

// The server clock: fetch on the background queue, accept on the main run loop, advance by
// the frame driver.
#include "foundation/ServerDateSession.h"

#include <mutex>

#include "foundation/Helper.h"
#include "foundation/RunLoopDisplayLink.h"
#include "foundation/TimeHelper.h"
#include "platform/log/Log.h"
#include "platform/runloop/RunLoop.h"

namespace velmora {
namespace {

std::mutex hooksMutex;
DisplayLinkFactory displayLinkFactory;
ServerDateSession::TimeSource timeSource;

std::unique_ptr<DisplayLinkDriver> makeDisplayLink(DisplayLinkProtocol& target) {
    DisplayLinkFactory factory;
    {
        std::lock_guard lock(hooksMutex);
        factory = displayLinkFactory;
    }
    if (factory) return factory(target);
    return std::make_unique<RunLoopDisplayLink>(target);
}

std::optional<Date> readServerTime() {
    ServerDateSession::TimeSource source;
    {
        std::lock_guard lock(hooksMutex);
        source = timeSource;
    }
    return source ? source() : Helper::getCurrentDateTimeFromTolvaneServer();
}

}  // namespace

ServerDateSession& ServerDateSession::sharedInstance() {
    // Never destroyed: its driver's timer must not outlive the run loop at process exit.
    static auto* instance = new ServerDateSession;
    return *instance;
}

ServerDateSession::ServerDateSession() : self_(std::make_shared<ServerDateSession*>(this)) {}

ServerDateSession::~ServerDateSession() {
    *self_ = nullptr;
    if (displayLink_) displayLink_->stopDisplayLink();
}

void ServerDateSession::setDisplayLinkFactory(DisplayLinkFactory factory) {
    std::lock_guard lock(hooksMutex);
    displayLinkFactory = std::move(factory);
}

void ServerDateSession::setTimeSource(TimeSource source) {
    std::lock_guard lock(hooksMutex);
    timeSource = std::move(source);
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

void ServerDateSession::refresh(double seconds) {
    processSlowLoop_ += seconds;
    if (processSlowLoop_ < kStepSeconds) return;
    if (serverDate_) serverDate_ = serverDate_->addingSeconds(processSlowLoop_);
    processSlowLoop_ = 0;
}

void ServerDateSession::startDisplayLink() {
    platform::logLine("starting server date session...");
    if (displayLink_) displayLink_->stopDisplayLink();
    displayLink_ = makeDisplayLink(*this);
    displayLink_->startDisplayLink();
}

void ServerDateSession::stopDisplayLink() {
    platform::logLine("stopping server date session...");
    if (displayLink_) displayLink_->stopDisplayLink();
    displayLink_.reset();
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
    if (completion) completion();
    return true;
}

void ServerDateSession::debug() const {
    platform::logLine("Server time         : %s",
                      serverDate_ ? TimeHelper::dateTimeToShortString(*serverDate_).c_str() : "(null)");
}

}  // namespace velmora

// A notification service for tests: records every notification it is asked to show (from
// the background pool's threads) and answers as a desktop with or without a service would.
#pragma once
#include <mutex>
#include <vector>

#include "platform/notify/NotificationService.h"

namespace velmora::test {

class RecordingNotificationService : public platform::NotificationService {
public:
    explicit RecordingNotificationService(bool available = true) : available_(available) {}

    bool show(const platform::NotificationRequest& request) override {
        std::lock_guard lock(mutex_);
        asked_.push_back(request);
        return available_;
    }
    // Every notification it was asked to show, in order.
    std::vector<platform::NotificationRequest> asked() const {
        std::lock_guard lock(mutex_);
        return asked_;
    }

private:
    const bool available_;
    mutable std::mutex mutex_;
    std::vector<platform::NotificationRequest> asked_;
};

}  // namespace velmora::test

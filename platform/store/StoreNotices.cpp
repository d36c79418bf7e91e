#include "platform/store/StoreNotices.h"

#include <algorithm>
#include <utility>

namespace velmora::platform {

StoreNotices& StoreNotices::shared() {
    static auto* notices = new StoreNotices();
    return *notices;
}

void StoreNotices::post(StoreNotice notice) {
    std::lock_guard lock(mutex_);
    if (notice.kind == StoreNotice::Kind::Unreadable) {
        if (std::find(unreadableTold_.begin(), unreadableTold_.end(), notice.file) != unreadableTold_.end())
            return;
        unreadableTold_.push_back(notice.file);
    }
    pending_.push_back(std::move(notice));
}

std::vector<StoreNotice> StoreNotices::take() {
    std::lock_guard lock(mutex_);
    return std::exchange(pending_, {});
}

}  // namespace velmora::platform

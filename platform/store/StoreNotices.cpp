#include "platform/store/StoreNotices.h"

#include <algorithm>
#include <utility>

namespace velmora::platform {

StoreNotices& StoreNotices::shared() {
    static auto* notices = new StoreNotices();
    return *notices;
}

void StoreNotices::post(StoreNotice notice) {
    std::function<void()> posted;
    {
        std::lock_guard lock(mutex_);
        if (notice.kind == StoreNotice::Kind::Unreadable) {
            if (std::find(unreadableTold_.begin(), unreadableTold_.end(), notice.file) !=
                unreadableTold_.end())
                return;
            unreadableTold_.push_back(notice.file);
        }
        pending_.push_back(std::move(notice));
        posted = posted_;
    }
    if (posted) posted();
}

std::vector<StoreNotice> StoreNotices::take() {
    std::lock_guard lock(mutex_);
    return std::exchange(pending_, {});
}

void StoreNotices::careerSaveFailed(const std::filesystem::path& file, const std::string& why) {
    StoreNotice notice{StoreNotice::Kind::CareerNotSaved, file, {}, why};
    {
        std::lock_guard lock(mutex_);
        const bool told = careerNotSaved_.has_value();
        careerNotSaved_ = notice;
        if (told) return;
    }
    post(std::move(notice));
}

void StoreNotices::careerSaved() {
    std::lock_guard lock(mutex_);
    careerNotSaved_.reset();
}

std::optional<StoreNotice> StoreNotices::careerNotSaved() const {
    std::lock_guard lock(mutex_);
    return careerNotSaved_;
}

void StoreNotices::setPosted(std::function<void()> posted) {
    std::lock_guard lock(mutex_);
    posted_ = std::move(posted);
}

}  // namespace velmora::platform

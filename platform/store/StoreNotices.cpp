/*
 * Gathers notices until take() empties the list, dropping repeats of ones told before, and calls
 * the listener after a post. Failed career saves skip that filter: careerSaveFailed() posts the
 * first of a run, and careerSaved() ends the run. One mutex guards the lists, the run and the
 * listener.
 */
#include "platform/store/StoreNotices.h"

#include <algorithm>
#include <utility>

#include "platform/files/AtomicFile.h"

namespace velmora::platform {

StoreNotices& StoreNotices::shared() {
    static auto* notices = new StoreNotices();
    return *notices;
}

void StoreNotices::post(StoreNotice notice) {
    std::function<void()> posted;
    {
        std::lock_guard lock(mutex_);
        // A failed save has its own run of failures (careerSaveFailed).
        if (notice.kind != StoreNotice::Kind::CareerNotSaved) {
            if (std::find(told_.begin(), told_.end(), notice) != told_.end()) return;
            told_.push_back(notice);
        }
        pending_.push_back(std::move(notice));
        posted = posted_;
    }
    // Runs a copy after the mutex is released, so the listener may itself call take().
    if (posted) posted();
}

void StoreNotices::fileUnreadable(const std::filesystem::path& file) {
    std::error_code ec;
    // If the folder is missing, checkFolderWritable() posts its own notice and returns false,
    // which suppresses the one for the file.
    if (std::filesystem::is_directory(file.parent_path(), ec) || checkFolderWritable(file.parent_path()))
        post({StoreNotice::Kind::Unreadable, file});
}

bool StoreNotices::checkFolderWritable(const std::filesystem::path& folder) {
    auto why = whyNothingCanBeWrittenIn(folder);
    if (why) post({StoreNotice::Kind::FolderNotWritable, folder, {}, std::move(*why)});
    return !why;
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
        // Replaced on each failure, so careerNotSaved() gives the latest reason even when nothing
        // is posted.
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

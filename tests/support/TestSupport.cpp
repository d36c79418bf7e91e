#include "support/TestSupport.h"

#include <cstdlib>
#include <memory>
#include <mutex>
#include <random>

#include "platform/files/Paths.h"
#include "platform/keychain/Keychain.h"
#include "platform/log/Log.h"
#include "platform/store/EncryptedStore.h"
#include "platform/store/PlainStore.h"
#include "platform/store/StoreNotices.h"

namespace velmora::test {

TempDir::TempDir() {
    std::random_device rd;
    auto base = std::filesystem::temp_directory_path();
    do {
        path_ = base / ("velmora-test-" + std::to_string(rd()));
    } while (std::filesystem::exists(path_));
    std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

namespace {
// The shared stores reload from the current documents folder on their next use; notices
// about the files of one test, and a save that failed in it, are not shown in the next.
void resetSharedStores() {
    platform::PlainStore::resetStandard();
    platform::EncryptedStore::resetShared();
    platform::Keychain::resetShared();
    platform::StoreNotices::shared().take();
    platform::StoreNotices::shared().careerSaved();
}
}  // namespace

TempDocuments::TempDocuments() {
    platform::Paths::overrideDocuments(dir_.path());
    resetSharedStores();
}
TempDocuments::~TempDocuments() {
    platform::Paths::overrideDocuments({});
    resetSharedStores();
}

struct CapturedLog::Impl {
    std::mutex mutex;
    std::vector<std::string> lines;
    platform::LogSink previous;
};

CapturedLog::CapturedLog() : impl_(new Impl) {
    impl_->previous = platform::setLogSink([this](std::string_view line) {
        std::lock_guard lock(impl_->mutex);
        impl_->lines.emplace_back(line);
    });
}

CapturedLog::~CapturedLog() {
    platform::setLogSink(std::move(impl_->previous));
    delete impl_;
}

const std::vector<std::string>& CapturedLog::lines() const {
    return impl_->lines;
}

bool CapturedLog::contains(const std::string& text) const {
    std::lock_guard lock(impl_->mutex);
    for (auto& l : impl_->lines)
        if (l.find(text) != std::string::npos) return true;
    return false;
}

std::filesystem::path sourceDir() {
    return VELMORA_SOURCE_DIR;
}
std::filesystem::path fixture(const std::string& name) {
    return std::filesystem::path(VELMORA_FIXTURES) / name;
}

}  // namespace velmora::test

// What the player must hear about their own files: a damaged file kept aside, or a file
// that could not be read and is therefore not saved over. The stores post; the shell takes
// the notices once and shows them.
#pragma once
#include <filesystem>
#include <mutex>
#include <vector>

namespace velmora::platform {

struct StoreNotice {
    enum class Kind { KeptAside, Unreadable };
    Kind kind = Kind::KeptAside;
    std::filesystem::path file;    // the player's file
    std::filesystem::path keptAs;  // where the copy is (KeptAside)
    bool operator==(const StoreNotice&) const = default;
};

class StoreNotices {
public:
    static StoreNotices& shared();

    // An unreadable file is posted once however often it is read.
    void post(StoreNotice notice);
    // The notices not yet taken; each is handed out once.
    std::vector<StoreNotice> take();

private:
    std::mutex mutex_;
    std::vector<StoreNotice> pending_;
    std::vector<std::filesystem::path> unreadableTold_;
};

}  // namespace velmora::platform

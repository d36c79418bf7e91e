// One process at a time on a folder: an exclusive lock (flock) on a lock file in it, held
// while the object lives. The kernel lets the lock go when the process ends, however it ends
// (a crash, `kill -9`), so it is never left behind. The lock file is opened close-on-exec,
// so the programs the game starts (xdg-open, xdg-email) never hold it.
#pragma once
#include <filesystem>
#include <string>

namespace velmora::platform {

class FolderLock {
public:
    // The lock file's name; not a name the launch's sweep of killed writes removes.
    static constexpr const char* kFileName = "velmora.lock";

    enum class State {
        Held,           // this object holds the folder
        HeldElsewhere,  // another process (or another object of this one) holds it
        Unavailable,    // no lock could be taken here (folder missing or not writable, ...)
    };

    // Creates the folder when it is missing and tries the lock once, without waiting.
    // Unavailable is logged with its reason.
    explicit FolderLock(const std::filesystem::path& folder);
    // Lets the lock go.
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    State state() const { return state_; }

private:
    int fd_ = -1;
    State state_ = State::Unavailable;
};

}  // namespace velmora::platform

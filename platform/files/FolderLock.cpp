#include "platform/files/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "platform/log/Log.h"

namespace velmora::platform {
namespace {

void logUnavailable(const std::filesystem::path& file, const char* why) {
    logWarning("No lock on %s (%s): a second copy of the game on these files would not be noticed",
               file.c_str(), why);
}

}  // namespace

FolderLock::FolderLock(const std::filesystem::path& folder) {
    std::error_code ignored;  // a folder that cannot be made fails the open below, which says why
    std::filesystem::create_directories(folder, ignored);
    const std::filesystem::path file = folder / kFileName;
    // Read-only is enough for flock, so a lock file already there is taken in a folder that
    // is no longer writable; never through a link, never blocking on something not a file.
    fd_ = open(file.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644);
    if (fd_ < 0) {
        logUnavailable(file, std::strerror(errno));
        return;
    }
    struct stat info {};
    if (fstat(fd_, &info) != 0 || !S_ISREG(info.st_mode)) {
        logUnavailable(file, "not a plain file");
        return;
    }
    int locked;
    while ((locked = flock(fd_, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
    }
    if (locked == 0) {
        state_ = State::Held;
    } else if (errno == EWOULDBLOCK) {
        state_ = State::HeldElsewhere;
    } else {
        logUnavailable(file, std::strerror(errno));
    }
}

FolderLock::~FolderLock() {
    if (fd_ >= 0) close(fd_);
}

}  // namespace velmora::platform

// A folder in which no file can be made for as long as the object lives, its files still
// readable: read-only for an ordinary account, immutable for root (whom permissions do not
// stop). whyUnwritable() is empty when neither works here (a file system without the flag).
#pragma once
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

namespace velmora::test {

class UnwritableFolder {
public:
    explicit UnwritableFolder(std::filesystem::path folder) : folder_(std::move(folder)) {
        if (::geteuid() == 0)
            immutable_ = setImmutable(true);
        else
            ::chmod(folder_.c_str(), 0555);
    }
    ~UnwritableFolder() {
        if (immutable_) setImmutable(false);
        ::chmod(folder_.c_str(), 0755);
    }
    UnwritableFolder(const UnwritableFolder&) = delete;
    UnwritableFolder& operator=(const UnwritableFolder&) = delete;

    // Why a file cannot be made in it (the errno's words); empty when it can.
    std::string whyUnwritable() const {
        const std::filesystem::path probe = folder_ / "probe";
        const int fd = ::open(probe.c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0600);
        if (fd < 0) return std::strerror(errno);
        ::close(fd);
        ::unlink(probe.c_str());
        return {};
    }

private:
    bool setImmutable(bool on) {
        const int fd = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0) return false;
        int flags = 0;
        bool set = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        if (set) {
            flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
            set = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        }
        ::close(fd);
        return set;
    }

    std::filesystem::path folder_;
    bool immutable_ = false;
};

}  // namespace velmora::test

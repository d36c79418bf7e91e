#include "platform/files/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <fstream>

#include "platform/log/Log.h"

namespace velmora::platform {

namespace {
// Reading a folder as a stream throws from some library versions; it is simply no file.
bool isReadableFile(const std::filesystem::path& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

// The file read with one call for the size it has, then to its end (it may have grown since).
// A byte-wise stream iterator took some 3 ms for a 600 KB font.
template <class Container>
std::optional<Container> readWhole(const std::filesystem::path& path) {
    if (!isReadableFile(path)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    Container data;
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    if (!ec && size > 0) {
        data.resize(static_cast<size_t>(size));
        in.read(reinterpret_cast<char*>(data.data()), static_cast<std::streamsize>(size));
        data.resize(static_cast<size_t>(in.gcount()));
    }
    char more[16 * 1024];
    while (in.read(more, sizeof more) || in.gcount() > 0) data.insert(data.end(), more, more + in.gcount());
    if (in.bad()) return std::nullopt;
    return data;
}

}  // namespace

std::optional<Bytes> readFile(const std::filesystem::path& path) {
    return readWhole<Bytes>(path);
}

std::optional<std::string> readTextFile(const std::filesystem::path& path) {
    return readWhole<std::string>(path);
}

namespace {
// The name mkstemp gave: "." + the file's name + "." + six letters or digits.
bool isTemporaryName(const std::string& name) {
    constexpr size_t kSuffix = 7;  // ".XXXXXX"
    if (name.size() < 2 + kSuffix || name[0] != '.' || name[name.size() - kSuffix] != '.') return false;
    return std::all_of(name.end() - 6, name.end(), [](unsigned char c) { return std::isalnum(c) != 0; });
}

// mkstemp's template for a temporary file of `name` in `folder` (isTemporaryName's form).
std::string temporaryTemplate(const std::filesystem::path& folder, const std::string& name) {
    std::string hidden = ".";  // appended piecewise: GCC 12 warns falsely on "literal" + std::string
    hidden += name;
    hidden += ".XXXXXX";
    return (folder / hidden).string();
}

bool writeAll(int fd, const void* data, size_t size) {
    auto* p = static_cast<const uint8_t*>(data);
    while (size > 0) {
        ssize_t n = ::write(fd, p, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

std::atomic<void (*)(AtomicWriteStep)> writeObserver{nullptr};

void reachedStep(AtomicWriteStep step) {
    if (auto observer = writeObserver.load()) observer(step);
}

// Logs the failure and leaves errno saying why, for a caller that tells the player.
bool failedWrite(const std::filesystem::path& path, int why) {
    logError("Write failed:%s (%s)", path.c_str(), std::strerror(why));
    errno = why;
    return false;
}

void syncFolder(const std::filesystem::path& folder) {
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}
}  // namespace

void setAtomicWriteObserver(void (*observer)(AtomicWriteStep step)) {
    writeObserver.store(observer);
}

std::optional<std::string> whyNothingCanBeWrittenIn(const std::filesystem::path& folder) {
    std::string tmpl = temporaryTemplate(folder, "write-check");
    const int fd = ::mkstemp(tmpl.data());
    if (fd < 0) return std::string(std::strerror(errno));
    ::close(fd);
    ::unlink(tmpl.c_str());
    return std::nullopt;
}

int removeAtomicWriteLeftovers(const std::filesystem::path& folder) {
    int removed = 0;
    std::error_code ec;
    for (auto it = std::filesystem::directory_iterator(folder, ec);
         !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
        if (!it->is_regular_file(ec) || !isTemporaryName(it->path().filename().string())) continue;
        std::error_code removeError;
        if (std::filesystem::remove(it->path(), removeError)) ++removed;
    }
    if (removed > 0) logInfo("Removed %d unfinished temporary files from %s", removed, folder.c_str());
    return removed;
}

bool writeFileAtomically(const std::filesystem::path& path, const void* data, size_t size, unsigned mode) {
    auto folder = path.parent_path();
    std::error_code ec;
    if (!folder.empty()) std::filesystem::create_directories(folder, ec);

    std::string tmpl = temporaryTemplate(folder, path.filename().string());
    int fd = ::mkstemp(tmpl.data());
    if (fd < 0) return failedWrite(path, errno);
    bool ok = ::fchmod(fd, mode) == 0 && writeAll(fd, data, size) && ::fsync(fd) == 0;
    int why = ok ? 0 : errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        why = errno;
    }
    if (ok) reachedStep(AtomicWriteStep::TemporaryWritten);
    if (ok && ::rename(tmpl.c_str(), path.c_str()) != 0) {
        ok = false;
        why = errno;
    }
    if (!ok) {
        ::unlink(tmpl.c_str());
        return failedWrite(path, why);
    }
    reachedStep(AtomicWriteStep::Replaced);
    syncFolder(folder);
    return true;
}

}  // namespace velmora::platform

// Bounded reads of the player's property-list files and keeping damaged ones aside.
#include "platform/store/PlistFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>

#include "platform/log/Log.h"
#include "platform/store/PlainStore.h"

namespace velmora::platform {

namespace {

// Owns the descriptor, so every return path in read() closes it. A negative value from a failed
// open is left alone, and copying is deleted because two owners would close the same number twice.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

PlistFileRead failed(FileState state, std::string reason) {
    return {state, {}, std::move(reason)};
}

// One read() may deliver less than asked, so it repeats until `size` bytes are in or the file
// ends. Bytes added to the file after its size was taken are not read. On false, errno still holds
// the cause for the caller's message.
bool readAll(int fd, std::string& text, size_t size) {
    text.resize(size);
    size_t done = 0;
    while (done < size) {
        ssize_t n = ::read(fd, text.data() + done, size - done);
        // A signal arrived before any byte was read; nothing is lost by asking again.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) break;  // shrank while being read
        done += static_cast<size_t>(n);
    }
    // Drops the zero bytes that the first resize put there and no read filled. Left in, they would
    // make textProblem() call a shortened file binary data.
    text.resize(done);
    return true;
}

// compare() stops at the end of the text, so a remainder shorter than `prefix` just does not
// match. `at` may equal the text's size but not exceed it, or compare() throws.
bool startsWith(const std::string& text, size_t at, const char* prefix) {
    return text.compare(at, std::strlen(prefix), prefix) == 0;
}

// Without this test of the character after the name, a tag such as <dictionary> would count as a
// <dict>.
bool isNameEnd(char c) {
    return c == '>' || c == '/' || c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Whether the tag name at `nameAt` is exactly `name`.
bool isNamed(const std::string& text, size_t nameAt, const char* name) {
    const size_t length = std::strlen(name);
    return startsWith(text, nameAt, name) && nameAt + length < text.size() &&
           isNameEnd(text[nameAt + length]);
}

bool isContainer(const std::string& text, size_t nameAt) {
    return isNamed(text, nameAt, "array") || isNamed(text, nameAt, "dict");
}

std::string timeStamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

}  // namespace

// Scans from tag to tag with a plain counter instead of recursion, so deep nesting costs no stack
// here. With maxNesting 1, <plist><dict><array> is refused at <array>, where the depth reaches 2.
std::optional<std::string> PlistFile::textProblem(const std::string& xml, int maxNesting) {
    if (xml.empty()) return "empty";
    if (startsWith(xml, 0, "bplist")) return "a binary property list, not XML";
    if (xml.find('\0') != std::string::npos) return "binary data, not text";
    int depth = 0;
    bool opened = false;
    size_t at = xml.find('<');
    while (at != std::string::npos) {
        if (startsWith(xml, at, "<!--")) return "holds a comment";
        if (startsWith(xml, at, "<![")) return "holds a CDATA section";
        const size_t end = xml.find('>', at);
        if (end == std::string::npos) return "cut short";
        // Nothing else may open inside a tag, so every tag is seen whole.
        if (xml.find('<', at + 1) < end) return "a tag opens inside another";
        if (startsWith(xml, at, "</")) {
            if (isNamed(xml, at + 2, "plist")) {
                // White space may follow the end tag, so a final newline is accepted.
                if (xml.find_first_not_of(" \t\r\n", end + 1) != std::string::npos)
                    return "text after </plist>";
                return std::nullopt;
            }
            if (isContainer(xml, at + 2)) --depth;
        } else if (xml[at + 1] != '?' && xml[at + 1] != '!' && xml[end - 1] != '/') {
            // Self-closing tags such as <dict/>, the <?xml line and the DOCTYPE don't get here, as
            // they open no level. The counter goes up before it is compared: with a cap of 64, the
            // 64th level passes and the 65th is refused.
            if (isContainer(xml, at + 1) && ++depth > maxNesting) return "nested deeper than the cap";
            if (isNamed(xml, at + 1, "plist")) opened = true;
        }
        at = xml.find('<', end);
    }
    // Reached only when the tags run out before </plist>; `opened` just picks the wording.
    return opened ? "cut short" : "not a property list";
}

PlistFileRead PlistFile::parse(const std::string& text, const PlistLimits& limits) {
    // read() has compared the file's size already, but text handed straight to parse() meets the
    // cap only here.
    if (text.size() > limits.maxBytes) return failed(FileState::Damaged, "larger than the cap");
    if (auto problem = textProblem(text, limits.maxNesting)) return failed(FileState::Damaged, *problem);
    auto parsed = plistFromXml(text);
    if (!parsed) return failed(FileState::Damaged, "not a readable property list");
    if (!parsed->is<PlistDict>()) return failed(FileState::Damaged, "its root is not a dictionary");
    return {FileState::Loaded, std::move(std::get<PlistDict>(parsed->value)), {}};
}

PlistFileRead PlistFile::read(const std::filesystem::path& file, const PlistLimits& limits) {
    // Non-blocking, so a pipe put in the file's place cannot stall the start.
    FileDescriptor fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (fd.get() < 0) {
        // Only a missing name counts as Absent. A plain file standing where the folder should be
        // gives ENOTDIR, which is Unreadable, so the caller can tell the two apart.
        if (errno == ENOENT) return failed(FileState::Absent, {});
        return failed(FileState::Unreadable, std::strerror(errno));
    }
    // Asks about the open descriptor, not the path, so type and size belong to the file that is
    // read even if the path is replaced meanwhile.
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0) return failed(FileState::Unreadable, std::strerror(errno));
    if (S_ISDIR(info.st_mode)) return failed(FileState::Unreadable, "a folder stands in its place");
    if (!S_ISREG(info.st_mode)) return failed(FileState::Unreadable, "not a plain file");
    // Checked before reading, so a huge file costs nothing.
    if (static_cast<uint64_t>(info.st_size) > limits.maxBytes)
        return failed(FileState::Damaged, "larger than the cap");
    std::string text;
    if (!readAll(fd.get(), text, static_cast<size_t>(info.st_size)))
        return failed(FileState::Unreadable, std::strerror(errno));
    return parse(text, limits);
}

std::optional<std::filesystem::path> PlistFile::moveAside(const std::filesystem::path& file) {
    // rename() replaces an existing target, so a name not in use is looked for first: the plain
    // time stamp, then the same with -2, -3 and so on. symlink_status() doesn't follow links, so a
    // link pointing nowhere also counts as taken.
    const std::string base = file.string() + ".damaged-" + timeStamp();
    std::filesystem::path aside = base;
    std::error_code ec;
    for (int n = 2;
         std::filesystem::symlink_status(aside, ec).type() != std::filesystem::file_type::not_found; ++n)
        aside = base + "-" + std::to_string(n);
    if (::rename(file.c_str(), aside.c_str()) != 0) {
        logError("Could not keep the damaged file aside:%s (%s)", file.c_str(), std::strerror(errno));
        return std::nullopt;
    }
    logWarning("Damaged file kept aside as %s", aside.c_str());
    return aside;
}

}  // namespace velmora::platform

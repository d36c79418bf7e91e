// Zip extraction and creation over minizip. Entry names come from outside, so every name is
// reduced to a relative path first, links are refused, and files are written through a
// temporary name inside the destination.
#include "platform/files/ZipArchive.h"

#include <fcntl.h>
#include <minizip/unzip.h>
#include <minizip/zip.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <vector>

#include "platform/files/AtomicFile.h"
#include "platform/files/ZipCrypto.h"
#include "platform/log/Log.h"

namespace velmora::platform {

namespace fs = std::filesystem;

namespace {

constexpr unsigned kUnixHost = 3;
constexpr unsigned long kTypeMask = 0170000;
constexpr unsigned long kSymlinkType = 0120000;
constexpr unsigned long kDirectoryType = 0040000;
constexpr unsigned long kRegularFileMode = 0100644;
constexpr size_t kChunk = 64 * 1024;

// Entry names may hold anything; keep log lines printable.
std::string printable(const std::string& text) {
    std::string out = text.substr(0, 200);
    for (char& c : out) {
        auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7f) c = '?';
    }
    return out;
}

bool isSymbolicLink(const unz_file_info64& info) {
    return ((info.external_fa >> 16) & kTypeMask) == kSymlinkType;
}

bool isDirectoryEntry(const std::string& name, const unz_file_info64& info) {
    if (!name.empty() && (name.back() == '/' || name.back() == '\\')) return true;
    return ((info.external_fa >> 16) & kTypeMask) == kDirectoryType;
}

enum class Outcome { Done, Unsafe, Failed };

// Creates destination/relative one level at a time, refusing to pass through a link that
// was already there (it could lead anywhere).
Outcome makeFolders(const fs::path& destination, const fs::path& relative) {
    fs::path current = destination;
    for (const auto& part : relative) {
        current /= part;
        struct stat st {};
        if (::lstat(current.c_str(), &st) != 0) {
            if (::mkdir(current.c_str(), 0755) != 0 && errno != EEXIST) return Outcome::Failed;
            if (::lstat(current.c_str(), &st) != 0) return Outcome::Failed;
        }
        if (S_ISLNK(st.st_mode)) return Outcome::Unsafe;
        if (!S_ISDIR(st.st_mode)) return Outcome::Failed;
    }
    return Outcome::Done;
}

bool writeAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        ssize_t written = ::write(fd, data, size);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        data += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

// Streams an entry that minizip can open itself; closing checks its CRC.
bool copyPlainEntry(unzFile zip, int fd) {
    if (unzOpenCurrentFile(zip) != UNZ_OK) return false;
    std::vector<char> buffer(kChunk);
    bool ok = true;
    for (;;) {
        int read = unzReadCurrentFile(zip, buffer.data(), static_cast<unsigned>(buffer.size()));
        if (read < 0) ok = false;
        if (read <= 0) break;
        if (!writeAll(fd, buffer.data(), static_cast<size_t>(read))) {
            ok = false;
            break;
        }
    }
    return (unzCloseCurrentFile(zip) == UNZ_OK) && ok;
}

// Turns the raw bytes of an encrypted entry into its contents: the 12-byte cipher header,
// then decryption, inflation when deflated, and the size and CRC checks at the end.
class EncryptedEntry {
public:
    EncryptedEntry(const unz_file_info64& info, const std::string& password, bool deflated, int fd)
        : crypto_(password),
          deflated_(deflated),
          fd_(fd),
          expectedSize_(info.uncompressed_size),
          expectedCrc_(static_cast<uint32_t>(info.crc)),
          // With sizes after the data (flag bit 3) the check byte comes from the DOS time.
          checkByte_(static_cast<uint8_t>((info.flag & 8u) ? (info.dosDate >> 8) : (info.crc >> 24))),
          out_(kChunk) {
        if (deflated_) inflating_ = inflateInit2(&stream_, -MAX_WBITS) == Z_OK;
    }
    ~EncryptedEntry() {
        if (inflating_) inflateEnd(&stream_);
    }
    EncryptedEntry(const EncryptedEntry&) = delete;
    EncryptedEntry& operator=(const EncryptedEntry&) = delete;

    bool feed(uint8_t* data, size_t size) {
        while (headerFill_ < header_.size() && size > 0) {
            header_[headerFill_++] = *data++;
            --size;
            if (headerFill_ == header_.size() && !crypto_.openHeader(header_, checkByte_)) return false;
        }
        if (size == 0) return true;
        crypto_.decrypt(data, size);
        if (!deflated_) return emit(data, size);
        return inflateSome(data, size);
    }

    bool finish() const {
        return headerFill_ == header_.size() && (!deflated_ || ended_) && written_ == expectedSize_ &&
               crc_ == expectedCrc_;
    }

private:
    bool inflateSome(uint8_t* data, size_t size) {
        if (!inflating_ || ended_) return inflating_;  // bytes after the end are ignored
        stream_.next_in = data;
        stream_.avail_in = static_cast<uInt>(size);
        do {
            stream_.next_out = out_.data();
            stream_.avail_out = static_cast<uInt>(out_.size());
            int result = inflate(&stream_, Z_NO_FLUSH);
            if (result == Z_STREAM_END)
                ended_ = true;
            else if (result != Z_OK && result != Z_BUF_ERROR)
                return false;
            size_t produced = out_.size() - stream_.avail_out;
            if (!emit(out_.data(), produced)) return false;
            if (result == Z_BUF_ERROR && produced == 0) break;  // wants more input
        } while (!ended_ && (stream_.avail_in > 0 || stream_.avail_out == 0));
        return true;
    }

    bool emit(const uint8_t* data, size_t size) {
        written_ += size;
        if (written_ > expectedSize_) return false;  // more than the entry claims: refuse
        crc_ = static_cast<uint32_t>(crc32(crc_, data, static_cast<uInt>(size)));
        return writeAll(fd_, reinterpret_cast<const char*>(data), size);
    }

    ZipCrypto crypto_;
    bool deflated_;
    int fd_;
    uint64_t expectedSize_;
    uint32_t expectedCrc_;
    uint8_t checkByte_;
    std::array<uint8_t, ZipCrypto::kHeaderSize> header_{};
    size_t headerFill_ = 0;
    z_stream stream_{};
    bool inflating_ = false;
    bool ended_ = false;
    std::vector<uint8_t> out_;
    uint64_t written_ = 0;
    uint32_t crc_ = 0;
};

// Reads the entry's bytes as stored and decrypts them here (see ZipCrypto.h for why).
bool copyEncryptedEntry(unzFile zip, const unz_file_info64& info, const std::string& password, int fd) {
    int method = 0;
    int level = 0;
    if (unzOpenCurrentFile2(zip, &method, &level, 1) != UNZ_OK) return false;
    bool ok = method == 0 || method == Z_DEFLATED;
    EncryptedEntry entry(info, password, method == Z_DEFLATED, fd);
    std::vector<uint8_t> buffer(kChunk);
    while (ok) {
        int read = unzReadCurrentFile(zip, buffer.data(), static_cast<unsigned>(buffer.size()));
        if (read < 0) ok = false;
        if (read <= 0) break;
        ok = entry.feed(buffer.data(), static_cast<size_t>(read));
    }
    ok = ok && entry.finish();
    return (unzCloseCurrentFile(zip) == UNZ_OK) && ok;
}

// Writes the current entry to `target` through a temporary file beside it; the checksum
// (and with it the password) is verified before the rename.
bool extractFile(unzFile zip, const unz_file_info64& info, const std::optional<std::string>& password,
                 const fs::path& target) {
    const bool encrypted = (info.flag & 1u) != 0;
    if (encrypted && !password) return false;

    std::string temp = (target.parent_path() / ".unzip-XXXXXX").string();
    int fd = ::mkstemp(temp.data());
    if (fd < 0) return false;
    bool ok = encrypted ? copyEncryptedEntry(zip, info, *password, fd) : copyPlainEntry(zip, fd);
    ok = (::fchmod(fd, 0644) == 0) && ok;
    ok = (::close(fd) == 0) && ok;
    // rename() replaces a link at the target rather than following it.
    ok = ok && ::rename(temp.c_str(), target.c_str()) == 0;
    if (!ok) ::unlink(temp.c_str());
    return ok;
}

Outcome extractCurrent(unzFile zip, const fs::path& destination, const std::optional<std::string>& password) {
    unz_file_info64 info{};
    std::vector<char> nameBuffer(65536 + 1, '\0');
    if (unzGetCurrentFileInfo64(zip, &info, nameBuffer.data(), nameBuffer.size() - 1, nullptr, 0, nullptr,
                                0) != UNZ_OK)
        return Outcome::Failed;
    std::string name(nameBuffer.data(), std::min<size_t>(info.size_filename, nameBuffer.size() - 1));

    if (isSymbolicLink(info)) {
        logWarning("Skipping symbolic link in zip: %s", printable(name).c_str());
        return Outcome::Unsafe;
    }
    auto relative = ZipArchive::safeEntryPath(name);
    if (!relative) {
        logWarning("Skipping unsafe zip entry: %s", printable(name).c_str());
        return Outcome::Unsafe;
    }
    const bool folder = isDirectoryEntry(name, info);
    if (!folder && relative->empty()) {
        logWarning("Skipping unsafe zip entry: %s", printable(name).c_str());
        return Outcome::Unsafe;
    }
    Outcome made = makeFolders(destination, folder ? *relative : relative->parent_path());
    if (made == Outcome::Unsafe)
        logWarning("Skipping zip entry behind a symbolic link: %s", printable(name).c_str());
    if (made != Outcome::Done || folder) return made;
    return extractFile(zip, info, password, destination / *relative) ? Outcome::Done : Outcome::Failed;
}

// Time stamp of a file in the zip's local-time form.
zip_fileinfo entryInfo(const fs::path& file) {
    zip_fileinfo zi{};
    struct stat st {};
    std::time_t when = ::stat(file.c_str(), &st) == 0 ? st.st_mtime : std::time(nullptr);
    std::tm local{};
    ::localtime_r(&when, &local);
    if (local.tm_year < 80) local = std::tm{0, 0, 0, 1, 0, 80, 0, 0, 0, 0, nullptr};
    zi.tmz_date.tm_sec = static_cast<uInt>(local.tm_sec);
    zi.tmz_date.tm_min = static_cast<uInt>(local.tm_min);
    zi.tmz_date.tm_hour = static_cast<uInt>(local.tm_hour);
    zi.tmz_date.tm_mday = static_cast<uInt>(local.tm_mday);
    zi.tmz_date.tm_mon = static_cast<uInt>(local.tm_mon);
    zi.tmz_date.tm_year = static_cast<uInt>(local.tm_year + 1900);
    zi.external_fa = kRegularFileMode << 16;
    return zi;
}

uint32_t crcOf(const Bytes& data) {
    uLong crc = crc32(0L, Z_NULL, 0);
    for (size_t at = 0; at < data.size(); at += kChunk)
        crc = crc32(crc, data.data() + at, static_cast<uInt>(std::min(kChunk, data.size() - at)));
    return static_cast<uint32_t>(crc);
}

// Raw deflate of the whole file, as a zip entry holds it.
std::optional<Bytes> deflateRaw(const Bytes& data) {
    z_stream stream{};
    if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, DEF_MEM_LEVEL,
                     Z_DEFAULT_STRATEGY) != Z_OK)
        return std::nullopt;
    Bytes out(deflateBound(&stream, static_cast<uLong>(data.size())));
    stream.next_in = const_cast<Bytef*>(data.data());
    stream.avail_in = static_cast<uInt>(data.size());
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    int result = deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    if (result != Z_STREAM_END) return std::nullopt;
    return out;
}

bool writeChunks(zipFile zip, const uint8_t* data, size_t size) {
    for (size_t at = 0; at < size; at += kChunk) {
        auto chunk = static_cast<unsigned>(std::min(kChunk, size - at));
        if (zipWriteInFileInZip(zip, data + at, chunk) != ZIP_OK) return false;
    }
    return true;
}

bool openEntry(zipFile zip, const std::string& name, const zip_fileinfo& zi, bool raw, bool encrypted,
               size_t size) {
    const uLong madeBy = (kUnixHost << 8) | 20;
    const int zip64 = size >= 0xffffffffULL ? 1 : 0;
    return zipOpenNewFileInZip4_64(zip, name.c_str(), &zi, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                   Z_DEFAULT_COMPRESSION, raw ? 1 : 0, -MAX_WBITS, DEF_MEM_LEVEL,
                                   Z_DEFAULT_STRATEGY, nullptr, 0, madeBy, encrypted ? 1u : 0u,
                                   zip64) == ZIP_OK;
}

// Compressed and encrypted here, handed to minizip as raw bytes with the encrypted flag.
bool addEncrypted(zipFile zip, const std::string& name, const zip_fileinfo& zi, const Bytes& data,
                  const std::string& password) {
    // Files this size are read whole anyway; the cipher needs the CRC before the first byte.
    if (data.size() > 0x7fffffffu) return false;
    const uint32_t crc = crcOf(data);
    auto compressed = deflateRaw(data);
    if (!compressed || !openEntry(zip, name, zi, true, true, data.size())) return false;
    ZipCrypto crypto(password);
    auto header = crypto.makeHeader(static_cast<uint8_t>(crc >> 24));
    crypto.encrypt(compressed->data(), compressed->size());
    bool ok = writeChunks(zip, header.data(), header.size()) &&
              writeChunks(zip, compressed->data(), compressed->size());
    return (zipCloseFileInZipRaw64(zip, data.size(), crc) == ZIP_OK) && ok;
}

bool addFile(zipFile zip, const fs::path& file, const std::string& name,
             const std::optional<std::string>& password) {
    auto data = readFile(file);
    if (!data) return false;
    zip_fileinfo zi = entryInfo(file);
    if (password) return addEncrypted(zip, name, zi, *data, *password);
    if (!openEntry(zip, name, zi, false, false, data->size())) return false;
    bool ok = writeChunks(zip, data->data(), data->size());
    return (zipCloseFileInZip(zip) == ZIP_OK) && ok;
}

// The folder's regular files by name, in a stable order.
std::optional<std::vector<std::string>> regularFiles(const fs::path& folder) {
    std::error_code ec;
    std::vector<std::string> names;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code typeError;
        if (it->symlink_status(typeError).type() == fs::file_type::regular)
            names.push_back(it->path().filename().string());
    }
    if (ec) return std::nullopt;
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

std::optional<fs::path> ZipArchive::safeEntryPath(const std::string& entryName) {
    if (entryName.empty()) return std::nullopt;
    for (char c : entryName) {
        auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7f) return std::nullopt;
    }
    std::string name = entryName;
    std::replace(name.begin(), name.end(), '\\', '/');
    if (name.front() == '/') return std::nullopt;
    if (name.size() >= 2 && name[1] == ':' && std::isalpha(static_cast<unsigned char>(name[0])))
        return std::nullopt;

    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string::npos) end = name.size();
        std::string part = name.substr(start, end - start);
        start = end + 1;
        if (part.empty() || part == ".") continue;
        if (part == "..") {
            if (parts.empty()) return std::nullopt;
            parts.pop_back();
            continue;
        }
        parts.push_back(std::move(part));
    }
    fs::path relative;
    for (const auto& part : parts) relative /= part;
    return relative;
}

bool ZipArchive::extract(const fs::path& zipFile, const fs::path& destination,
                         const std::optional<std::string>& password) {
    std::error_code ec;
    fs::create_directories(destination, ec);
    if (ec || !fs::is_directory(destination)) {
        logWarning("Could not create %s folder!", destination.c_str());
        return false;
    }
    unzFile zip = unzOpen64(zipFile.c_str());
    if (!zip) {
        logWarning("Error opening zip");
        return false;
    }
    bool ok = true;
    int step = unzGoToFirstFile(zip);
    while (step == UNZ_OK) {
        if (extractCurrent(zip, destination, password) == Outcome::Failed) {
            ok = false;
            break;
        }
        step = unzGoToNextFile(zip);
    }
    if (ok && step != UNZ_END_OF_LIST_OF_FILE) ok = false;
    if (!ok) logWarning("Error unzipping file");
    if (unzClose(zip) != UNZ_OK) {
        logWarning("Error closing zip");
        return false;
    }
    return ok;
}

bool ZipArchive::zipFolder(const fs::path& folder, const fs::path& zipFile,
                           const std::optional<std::string>& password) {
    auto names = regularFiles(folder);
    std::string temp =
        (zipFile.parent_path().empty() ? fs::path(".") : zipFile.parent_path()).string() + "/.zip-XXXXXX";
    int fd = names ? ::mkstemp(temp.data()) : -1;
    if (fd >= 0) ::close(fd);
    ::zipFile zip = fd >= 0 ? zipOpen64(temp.c_str(), APPEND_STATUS_CREATE) : nullptr;
    if (!zip) {
        if (fd >= 0) ::unlink(temp.c_str());
        logWarning("Could not create zip file:%s", zipFile.c_str());
        return false;
    }
    for (const auto& name : *names) {
        fs::path file = folder / name;
        if (!addFile(zip, file, name, password)) {
            logWarning("Could not add file to zip:%s", file.c_str());
            zipClose(zip, nullptr);
            ::unlink(temp.c_str());
            return false;
        }
    }
    bool ok = zipClose(zip, nullptr) == ZIP_OK && ::chmod(temp.c_str(), 0644) == 0 &&
              ::rename(temp.c_str(), zipFile.c_str()) == 0;
    if (!ok) {
        ::unlink(temp.c_str());
        logWarning("Could not create zip file:%s", zipFile.c_str());
    }
    return ok;
}

}  // namespace velmora::platform

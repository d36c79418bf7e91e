// Name lists by country and random names.
#include "career/NameBuilder.h"

#include <algorithm>
#include <condition_variable>
#include <exception>
#include <fstream>
#include <memory>
#include <mutex>
#include <sstream>

#include "foundation/HelperMaths.h"
#include "platform/files/AtomicFile.h"
#include "platform/files/Paths.h"
#include "platform/files/ZipArchive.h"
#include "platform/log/Log.h"
#include "platform/process/WaitDuration.h"
#include "platform/runloop/RunLoop.h"
#include "platform/settings/Settings.h"

namespace velmora {

namespace fs = std::filesystem;

namespace {

std::unique_ptr<NameBuilder>& instance() {
    static std::unique_ptr<NameBuilder> shared;
    return shared;
}

const char kMaleFile[] = "FirstnamesMale.txt";
const char kFemaleFile[] = "FirstnamesFemale.txt";
const char kSurnameFile[] = "Surnames.txt";

// True when the bytes are well-formed UTF-8 (lead byte, then the right number of
// continuation bytes).
bool isUtf8(const std::string& s) {
    size_t i = 0;
    while (i < s.size()) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        size_t extra;
        if (c < 0x80)
            extra = 0;
        else if ((c & 0xE0) == 0xC0)
            extra = 1;
        else if ((c & 0xF0) == 0xE0)
            extra = 2;
        else if ((c & 0xF8) == 0xF0)
            extra = 3;
        else
            return false;
        if (i + extra >= s.size() && extra > 0) return false;
        for (size_t k = 1; k <= extra; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
        i += extra + 1;
    }
    return true;
}

std::string trimmed(const std::string& s) {
    const char* ws = " \t\r\n\v\f";
    size_t b = s.find_first_not_of(ws);
    if (b == std::string::npos) return {};
    size_t e = s.find_last_not_of(ws);
    return s.substr(b, e - b + 1);
}

// Sub-folder names, sorted so that every run sees the same order; none when the folder
// is missing or has no entries.
std::optional<std::vector<std::string>> directoriesAt(const fs::path& folder) {
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) return std::nullopt;
    std::vector<std::string> dirs;
    bool anyEntry = false;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        anyEntry = true;
        if (entry.is_directory(ec)) dirs.push_back(entry.path().filename().string());
    }
    if (!anyEntry) return std::nullopt;
    std::sort(dirs.begin(), dirs.end());
    return dirs;
}

std::vector<std::string> codesWithNames(const std::vector<std::string>& codes,
                                        const std::map<std::string, std::vector<std::string>>& dict) {
    std::vector<std::string> out;
    for (const auto& code : codes)
        if (auto it = dict.find(code); it != dict.end() && !it->second.empty()) out.push_back(code);
    return out;
}

}  // namespace

NameBuilder& NameBuilder::sharedInstance() {
    auto& shared = instance();
    if (!shared) shared = std::make_unique<NameBuilder>();
    return *shared;
}

void NameBuilder::closeBuilder() {
    instance().reset();
}

fs::path NameBuilder::getRootFolder() {
    return platform::Paths::documents() / "Names";
}

fs::path NameBuilder::getFilename(const std::string& code, const std::string& file) {
    return getRootFolder() / code / file;
}

bool NameBuilder::isExtracted() {
    auto dirs = directoriesAt(getRootFolder());
    std::error_code ec;
    return dirs && !dirs->empty() && fs::exists(getRootFolder() / kCompleteMarker, ec);
}

// Unpacks into a folder of its own and renames the result into place only once every entry
// is out, so a full disk or a kill never leaves a half folder that looks complete.
void NameBuilder::extractNames() {
    const fs::path documents = platform::Paths::documents();
    const fs::path staging = documents / ".Names.unpacking";
    std::error_code ec;
    fs::remove_all(staging, ec);
    const fs::path unpacked = staging / "Names";
    if (!extractData("Names", staging) || !fs::is_directory(unpacked, ec) ||
        !platform::writeFileAtomically(unpacked / kCompleteMarker, std::string())) {
        platform::logWarning("Name data could not be unpacked completely; trying again on the next start");
        fs::remove_all(staging, ec);
        return;
    }
    const fs::path root = getRootFolder();
    const fs::path previous = staging / "previous";
    if (fs::exists(root, ec)) fs::rename(root, previous, ec);
    if (!ec) fs::rename(unpacked, root, ec);
    if (ec) platform::logWarning("Name data could not be put in place: %s", ec.message().c_str());
    fs::remove_all(staging, ec);
}

bool NameBuilder::extractData(const std::string& baseName, const fs::path& destination) {
    platform::logLine("Extracting name data %s to %s", baseName.c_str(), destination.string().c_str());
    fs::path archive = platform::Paths::resources() / (baseName + ".zip");
    std::error_code ec;
    if (!fs::is_regular_file(archive, ec)) return false;
    return platform::ZipArchive::extract(archive, destination);
}

// A background read handed to the main thread: the worker fills `lists` and sets
// `finished`; the main thread takes them once, from the read's `done` or from
// waitUntilReady, whichever comes first (the builder then forgets the read).
struct NameBuilder::PendingRead {
    std::mutex mutex;
    std::condition_variable finishedChanged;
    bool finished = false;
    Lists lists;
};

void NameBuilder::preLoad(bool force) {
    // Never two unpacks into the same folder at once: a read running on the pool ends first.
    // One still running past the wait limit (a disk that stopped answering) is left to bring
    // its lists when it ends, rather than freezing the game meanwhile.
    const double limit = platform::Settings::current().waitLimitSeconds;
    if (!waitUntilReady(limit)) {
        platform::logWarning("The name lists were still being read after %.1f s: not reading them again",
                             limit);
        return;
    }
    if (force || !isExtracted()) extractNames();
    cacheNames();
}

void NameBuilder::cacheNames() {
    install(readLists());
}

void NameBuilder::preLoadInBackground() {
    if (ready_.isReady() || pending_) return;
    auto read = std::make_shared<PendingRead>();
    pending_ = read;
    // Only files are touched off the main thread; the builder may be closed meanwhile
    // (its read is then dropped), so the worker holds the read, never the builder.
    auto work = [read] {
        Lists lists;
        try {
            if (!isExtracted()) extractNames();
            lists = readLists();
        } catch (const std::exception& e) {
            // No names rather than a launch waiting for ever; the next start tries again.
            platform::logWarning("Name data could not be read: %s", e.what());
        }
        std::lock_guard lock(read->mutex);
        read->lists = std::move(lists);
        read->finished = true;
        read->finishedChanged.notify_all();
    };
    std::weak_ptr<PendingRead> weak = read;
    auto done = [weak] {
        auto read = weak.lock();
        if (auto& builder = instance(); read && builder) builder->takePendingRead(read);
    };
    platform::RunLoop::main().runInBackground(std::move(work), std::move(done));
}

void NameBuilder::whenReady(std::function<void()> block) {
    ready_.whenReady(std::move(block));
    preLoadInBackground();
}

void NameBuilder::waitUntilReady() {
    waitUntilReady(platform::kWaitForever);
}

bool NameBuilder::waitUntilReady(double seconds) {
    std::shared_ptr<PendingRead> read = pending_;
    if (!read) return true;
    {
        std::unique_lock lock(read->mutex);
        if (!read->finishedChanged.wait_for(lock, platform::waitDuration(seconds),
                                            [&read] { return read->finished; }))
            return false;
    }
    takePendingRead(read);
    return true;
}

void NameBuilder::takePendingRead(const std::shared_ptr<PendingRead>& read) {
    if (!read || read != pending_) return;  // taken already, or a closed builder's read
    Lists lists;
    {
        std::lock_guard lock(read->mutex);
        if (!read->finished) return;
        lists = std::move(read->lists);
    }
    pending_.reset();
    install(std::move(lists));
}

NameBuilder::Lists NameBuilder::readLists() {
    Lists lists;
    lists.supportedCountries = directoriesAt(getRootFolder());
    const std::vector<std::string> codes = lists.supportedCountries.value_or(std::vector<std::string>{});
    for (const auto& code : codes) {
        if (auto names = readNames(getFilename(code, kMaleFile))) lists.male[code] = std::move(*names);
        if (auto names = readNames(getFilename(code, kFemaleFile))) lists.female[code] = std::move(*names);
        if (auto names = readNames(getFilename(code, kSurnameFile))) lists.surnames[code] = std::move(*names);
    }
    return lists;
}

void NameBuilder::install(Lists lists) {
    const std::vector<std::string> codes = lists.supportedCountries.value_or(std::vector<std::string>{});
    supportedCountries_ = std::move(lists.supportedCountries);
    firstnameMaleDict_ = std::move(lists.male);
    firstnameFemaleDict_ = std::move(lists.female);
    surnameDict_ = std::move(lists.surnames);
    withMale_ = codesWithNames(codes, firstnameMaleDict_);
    withFemale_ = codesWithNames(codes, firstnameFemaleDict_);
    withSurname_ = codesWithNames(codes, surnameDict_);
    ++timesRead_;
    ready_.markReady();
}

std::optional<std::vector<std::string>> NameBuilder::readNames(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream buffer;
    buffer << in.rdbuf();
    std::string text = buffer.str();
    if (!isUtf8(text)) return std::nullopt;
    std::vector<std::string> names;
    size_t start = 0;
    while (start <= text.size()) {
        size_t nl = text.find('\n', start);
        std::string piece = text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
        if (!piece.empty() && piece.back() == '\r') piece.pop_back();
        if (!piece.empty() && piece[0] != '#') {
            std::string name = trimmed(piece);
            if (!name.empty()) names.push_back(std::move(name));
        }
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    return names;
}

std::optional<std::string> NameBuilder::pickRandomName(const std::vector<std::string>* list) {
    if (!list || list->empty()) return std::nullopt;
    return (*list)[static_cast<size_t>(HelperMaths::randomIndxFromList(*list))];
}

bool NameBuilder::isCountrySupported(const std::string& code) const {
    if (!supportedCountries_) return false;
    return std::binary_search(supportedCountries_->begin(), supportedCountries_->end(), code);
}

std::optional<std::string> NameBuilder::pickRandomCountry() const {
    if (!supportedCountries_ || supportedCountries_->empty()) return std::nullopt;
    return (*supportedCountries_)[static_cast<size_t>(HelperMaths::randomIndxFromList(*supportedCountries_))];
}

std::optional<std::string> NameBuilder::pickFrom(const NameDict& dict,
                                                 const std::vector<std::string>& withNames,
                                                 const std::string& code) const {
    auto listFor = [&](const std::string& c) -> const std::vector<std::string>* {
        auto it = dict.find(c);
        return it == dict.end() ? nullptr : &it->second;
    };
    if (auto name = pickRandomName(listFor(code))) return name;
    // No country has names of this kind: borrowing would never end.
    if (withNames.empty()) return std::nullopt;
    while (true) {
        auto other = pickRandomCountry();
        if (!other) return std::nullopt;
        if (auto name = pickRandomName(listFor(*other))) return name;
    }
}

std::optional<std::string> NameBuilder::getMaleFirstNameFromCountry(const std::string& code) const {
    return pickFrom(firstnameMaleDict_, withMale_, code);
}
std::optional<std::string> NameBuilder::getFemaleFirstNameFromCountry(const std::string& code) const {
    return pickFrom(firstnameFemaleDict_, withFemale_, code);
}
std::optional<std::string> NameBuilder::getSurnameFromCountry(const std::string& code) const {
    return pickFrom(surnameDict_, withSurname_, code);
}

std::optional<std::string> NameBuilder::getMaleFirstName() const {
    auto code = pickRandomCountry();
    return code ? getMaleFirstNameFromCountry(*code) : std::nullopt;
}
std::optional<std::string> NameBuilder::getFemaleFirstName() const {
    auto code = pickRandomCountry();
    return code ? getFemaleFirstNameFromCountry(*code) : std::nullopt;
}
std::optional<std::string> NameBuilder::getSurname() const {
    auto code = pickRandomCountry();
    return code ? getSurnameFromCountry(*code) : std::nullopt;
}

std::optional<std::string> NameBuilder::drawFrom(const NameDict& dict,
                                                 const std::vector<std::string>& withNames,
                                                 const IndexDraw& draw) {
    if (withNames.empty() || !draw) return std::nullopt;
    auto it = dict.find(withNames[std::min(draw(withNames.size()), withNames.size() - 1)]);
    if (it == dict.end() || it->second.empty()) return std::nullopt;
    return it->second[std::min(draw(it->second.size()), it->second.size() - 1)];
}

std::optional<std::string> NameBuilder::getMaleFirstName(const IndexDraw& draw) const {
    return drawFrom(firstnameMaleDict_, withMale_, draw);
}
std::optional<std::string> NameBuilder::getSurname(const IndexDraw& draw) const {
    return drawFrom(surnameDict_, withSurname_, draw);
}

}  // namespace velmora

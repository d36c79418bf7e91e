// The plain key-value store: typed values in memory, kept in one XML property-list file
// (libplist) that is replaced atomically on every synchronize.
#include "platform/store/PlainStore.h"

#include <plist/plist.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <mutex>

#include "platform/files/AtomicFile.h"
#include "platform/files/Paths.h"
#include "platform/log/Log.h"
#include "platform/store/PlistXmlWriter.h"
#include "platform/store/StoreNotices.h"
#include "platform/store/StoreWriter.h"
#include "platform/text/Utf8.h"

namespace velmora::platform {

namespace {

// Property-list dates count seconds from 2001-01-01, libplist in whole 32-bit seconds.
constexpr double kSecondsFrom1970To2001 = 978307200.0;

struct PlistFree {
    void operator()(plist_t p) const { plist_free(p); }
};
using PlistPtr = std::unique_ptr<void, PlistFree>;

plist_t toNode(const PlistValue& value);
plist_t dictNode(const PlistDict& values);

plist_t dateNode(const PlistDate& date) {
    double since2001 = std::floor(date.secondsSince1970 - kSecondsFrom1970To2001);
    if (!std::isfinite(since2001)) since2001 = 0;
    since2001 = std::clamp(since2001, double(std::numeric_limits<int32_t>::min()),
                           double(std::numeric_limits<int32_t>::max()));
    return plist_new_date(static_cast<int32_t>(since2001), 0);
}

plist_t toNode(const PlistValue& value) {
    return std::visit(
        [](const auto& v) -> plist_t {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, bool>) {
                return plist_new_bool(v ? 1 : 0);
            } else if constexpr (std::is_same_v<T, int64_t>) {
                return plist_new_uint(static_cast<uint64_t>(v));
            } else if constexpr (std::is_same_v<T, double>) {
                return plist_new_real(v);
            } else if constexpr (std::is_same_v<T, std::string>) {
                return plist_new_string(v.c_str());
            } else if constexpr (std::is_same_v<T, PlistData>) {
                return plist_new_data(reinterpret_cast<const char*>(v.data()), v.size());
            } else if constexpr (std::is_same_v<T, PlistDate>) {
                return dateNode(v);
            } else if constexpr (std::is_same_v<T, PlistArray>) {
                plist_t array = plist_new_array();
                for (auto& item : v) plist_array_append_item(array, toNode(item));
                return array;
            } else {
                return dictNode(v);
            }
        },
        value.value);
}

// Reads `node` into `out`; nodes of kinds the store never writes (uid, key) give false and
// are left out.
bool fromNode(plist_t node, int depth, PlistValue& out) {
    if (!node || depth > 512) return false;
    switch (plist_get_node_type(node)) {
        case PLIST_BOOLEAN: {
            uint8_t b = 0;
            plist_get_bool_val(node, &b);
            out.value = b != 0;
            return true;
        }
        case PLIST_UINT: {
            uint64_t u = 0;
            plist_get_uint_val(node, &u);
            out.value = static_cast<int64_t>(u);
            return true;
        }
        case PLIST_REAL: {
            double d = 0;
            plist_get_real_val(node, &d);
            out.value = d;
            return true;
        }
        case PLIST_STRING: {
            uint64_t len = 0;
            const char* s = plist_get_string_ptr(node, &len);
            out.value = s ? std::string(s, len) : std::string();
            return true;
        }
        case PLIST_DATA: {
            uint64_t len = 0;
            const auto* d = reinterpret_cast<const uint8_t*>(plist_get_data_ptr(node, &len));
            out.value = d ? PlistData(d, d + len) : PlistData();
            return true;
        }
        case PLIST_DATE: {
            int32_t sec = 0, usec = 0;
            plist_get_date_val(node, &sec, &usec);
            out.value = PlistDate{sec + usec / 1e6 + kSecondsFrom1970To2001};
            return true;
        }
        case PLIST_ARRAY: {
            PlistArray array;
            uint32_t n = plist_array_get_size(node);
            array.reserve(n);
            for (uint32_t i = 0; i < n; ++i) {
                PlistValue item;
                if (fromNode(plist_array_get_item(node, i), depth + 1, item))
                    array.push_back(std::move(item));
            }
            out.value = std::move(array);
            return true;
        }
        case PLIST_DICT: {
            PlistDict dict;
            plist_dict_iter it = nullptr;
            plist_dict_new_iter(node, &it);
            for (;;) {
                char* key = nullptr;
                plist_t item = nullptr;
                plist_dict_next_item(node, it, &key, &item);
                if (!item) {
                    free(key);
                    break;
                }
                PlistValue value;
                if (fromNode(item, depth + 1, value)) dict[key ? key : ""] = std::move(value);
                free(key);
            }
            free(it);
            out.value = std::move(dict);
            return true;
        }
        default:
            return false;
    }
}

// A key that is not UTF-8 (a damaged file read in) is left out: written back as it came it
// would make the file text that XML readers refuse.
plist_t dictNode(const PlistDict& values) {
    plist_t dict = plist_new_dict();
    for (auto& [key, item] : values) {
        if (Utf8::isValid(key))
            plist_dict_set_item(dict, key.c_str(), toNode(item));
        else
            logWarning("A store key of %zu bytes that is not UTF-8 was left out", key.size());
    }
    return dict;
}

// A shared store over a file in the documents folder, reloaded in place after a reset so
// references handed out earlier (the encrypted store holds one) stay valid.
// Each shared store has a lock of its own: the career file is read on the background pool at
// launch, and reading it must not hold up the options the main thread reads meanwhile.
struct SharedStore {
    explicit SharedStore(const char* name) : fileName(name) {}
    const char* fileName;
    std::mutex mutex;
    std::unique_ptr<PlainStore> store;
    bool stale = false;
};

SharedStore standardStore{"Preferences.plist"};
SharedStore careerStore{"Career.plist"};

std::string nodeToXml(plist_t node) {
    PlistPtr root(node);
    char* xml = nullptr;
    uint32_t length = 0;
    plist_to_xml(root.get(), &xml, &length);
    if (!xml) return {};
    std::string text(xml, length);
    plist_to_xml_free(xml);
    return text;
}

// The text of a store file: a career's data entries written in one pass, anything else
// through libplist (the same bytes either way).
void storeText(const PlistDict& values, std::string& out) {
    if (!PlistXmlWriter::writeDataDictionary(values, out)) out = nodeToXml(dictNode(values));
}

}  // namespace

std::string plistToXml(const PlistValue& value) {
    return nodeToXml(toNode(value));
}

std::optional<PlistValue> plistFromXml(const std::string& xml) {
    if (xml.empty() || xml.size() > PlistFile::kMaxFileBytes) return std::nullopt;
    // libplist parses and frees recursively: deep nesting must never reach it.
    if (PlistFile::textProblem(xml, PlistFile::kMaxNesting)) return std::nullopt;
    plist_t node = nullptr;
    plist_from_xml(xml.data(), static_cast<uint32_t>(xml.size()), &node);
    PlistPtr root(node);
    PlistValue value;
    if (!fromNode(root.get(), 0, value)) return std::nullopt;
    return value;
}

namespace {
PlainStore& sharedStore(SharedStore& shared) {
    std::lock_guard lock(shared.mutex);
    const auto file = Paths::documents() / shared.fileName;
    if (!shared.store) {
        shared.store = std::make_unique<PlainStore>(file);
    } else if (shared.stale) {
        shared.store->reloadFrom(file);
    }
    shared.stale = false;
    return *shared.store;
}
}  // namespace

PlainStore& PlainStore::standard() {
    return sharedStore(standardStore);
}
PlainStore& PlainStore::career() {
    return sharedStore(careerStore);
}

void PlainStore::resetStandard() {
    StoreWriter::shared().flush();
    for (SharedStore* shared : {&standardStore, &careerStore}) {
        std::lock_guard lock(shared->mutex);
        shared->stale = true;
    }
}

PlainStore::PlainStore(std::filesystem::path file) {
    reload(std::move(file));
}

PlainStore::~PlainStore() {
    StoreWriter::shared().flush();
}

void PlainStore::reloadFrom(std::filesystem::path file) {
    StoreWriter::shared().flush();
    reload(std::move(file));
}

void PlainStore::reload(std::filesystem::path file) {
    std::lock_guard lock(mutex_);
    file_ = std::move(file);
    values_.clear();
    writable_ = true;
    ++loadCount_;
    PlistFileRead read = PlistFile::read(file_);
    state_ = read.state;
    switch (read.state) {
        case FileState::Absent:
            return;  // a first start
        case FileState::Loaded:
            values_ = std::move(read.values);
            return;
        case FileState::Damaged:
            keepDamagedAside(read.reason);
            return;
        case FileState::Unreadable:
            logError("Could not read %s (%s): running without saving over it", file_.c_str(),
                     read.reason.c_str());
            writable_ = false;
            StoreNotices::shared().fileUnreadable(file_);
            return;
    }
}

// Renames the file aside before anything can be written over it; when even that fails the
// file is left alone and never written.
void PlainStore::keepDamagedAside(const std::string& reason, StoreNotice::Kind told) {
    logWarning("Store file is damaged (%s), starting empty:%s", reason.c_str(), file_.c_str());
    auto aside = PlistFile::moveAside(file_);
    if (!aside) {
        writable_ = false;
        StoreNotices::shared().fileUnreadable(file_);
        return;
    }
    StoreNotices::shared().post({told, file_, *aside});
}

bool PlainStore::keepAside(StoreNotice::Kind told) {
    StoreWriter::shared().flush();
    std::lock_guard lock(mutex_);
    if (!writable_) return false;
    values_.clear();
    std::error_code ec;
    if (!std::filesystem::exists(file_, ec)) return true;
    keepDamagedAside(
        told == StoreNotice::Kind::KeptAside ? "a damaged entry" : "no entry opens with the pass phrase",
        told);
    return writable_;
}

FileState PlainStore::fileState() const {
    std::lock_guard lock(mutex_);
    return state_;
}

int PlainStore::loadCount() const {
    std::lock_guard lock(mutex_);
    return loadCount_;
}

bool PlainStore::isWritable() const {
    std::lock_guard lock(mutex_);
    return writable_;
}

bool PlainStore::contains(const std::string& key) const {
    std::lock_guard lock(mutex_);
    return values_.count(key) != 0;
}

std::optional<PlistValue> PlainStore::get(const std::string& key) const {
    std::lock_guard lock(mutex_);
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

void PlainStore::set(const std::string& key, PlistValue value) {
    std::lock_guard lock(mutex_);
    values_[key] = std::move(value);
}

void PlainStore::remove(const std::string& key) {
    std::lock_guard lock(mutex_);
    values_.erase(key);
}

PlistDict PlainStore::entriesStartingWith(const std::string& prefix) const {
    std::lock_guard lock(mutex_);
    PlistDict found;
    for (auto it = values_.lower_bound(prefix); it != values_.end() && it->first.rfind(prefix, 0) == 0; ++it)
        found.insert(*it);
    return found;
}

bool PlainStore::empty() const {
    std::lock_guard lock(mutex_);
    return values_.empty();
}

void PlainStore::removeAll() {
    std::lock_guard lock(mutex_);
    values_.clear();
}

namespace {
// The number a value holds, for the typed reads (bool, integer or double).
std::optional<double> numberOf(const PlistValue& v) {
    if (auto b = v.get<bool>()) return *b ? 1.0 : 0.0;
    if (auto i = v.get<int64_t>()) return static_cast<double>(*i);
    if (auto d = v.get<double>()) return *d;
    return std::nullopt;
}
}  // namespace

bool PlainStore::getBool(const std::string& key, bool fallback) const {
    auto v = get(key);
    if (!v) return fallback;
    if (auto i = v->get<int64_t>()) return *i != 0;
    auto n = numberOf(*v);
    return n ? *n != 0 : fallback;
}

int64_t PlainStore::getInt(const std::string& key, int64_t fallback) const {
    auto v = get(key);
    if (!v) return fallback;
    if (auto i = v->get<int64_t>()) return *i;
    auto n = numberOf(*v);
    // Doubles convert toward zero; values outside the 64-bit range give the default.
    if (!n || !(std::fabs(*n) < 9.2e18)) return fallback;
    return static_cast<int64_t>(*n);
}

double PlainStore::getDouble(const std::string& key, double fallback) const {
    auto v = get(key);
    if (!v) return fallback;
    return numberOf(*v).value_or(fallback);
}

std::string PlainStore::getString(const std::string& key, const std::string& fallback) const {
    auto v = get(key);
    if (!v || !v->is<std::string>()) return fallback;
    return *v->get<std::string>();
}

std::optional<PlistData> PlainStore::getData(const std::string& key) const {
    std::lock_guard lock(mutex_);
    auto it = values_.find(key);
    if (it == values_.end() || !it->second.is<PlistData>()) return std::nullopt;
    return *it->second.get<PlistData>();
}

// On the writer thread: the text is made under the lock, the slow write and fsync run
// without it so the main thread can go on reading and changing the store.
bool PlainStore::writeNow() {
    // Kept between writes on the writer thread, so a save reuses the last one's pages.
    thread_local std::string xml;
    std::filesystem::path file;
    FileWriter writer;
    {
        std::lock_guard lock(mutex_);
        if (!writable_) {
            logWarning("Not saving over an unreadable file:%s", file_.c_str());
            lastFailure_ = kNotWrittenOver;
            return false;
        }
        storeText(values_, xml);
        file = file_;
        writer = fileWriter_;
    }
    errno = 0;
    const bool written = !xml.empty() && (writer ? writer(file, xml) : writeFileAtomically(file, xml));
    if (!written) {
        const std::string why = errno != 0 ? std::strerror(errno) : "the file's text could not be made";
        logError("Could not save the store:%s (%s)", file.c_str(), why.c_str());
        std::lock_guard lock(mutex_);
        lastFailure_ = why;
    }
    return written;
}

void PlainStore::setFileWriter(FileWriter writer) {
    std::lock_guard lock(mutex_);
    fileWriter_ = std::move(writer);
}

bool PlainStore::writeAndWait() {
    auto written = StoreWriter::shared().enqueue(this, {}, [this] { return writeNow(); });
    StoreWriter::shared().flush();  // says so in the log when the disk is slow
    return written.get();
}

bool PlainStore::synchronize() {
    return writeAndWait();
}

void PlainStore::synchronizeLater() {
    StoreWriter::shared().enqueue(this, {}, [this] { return writeNow(); });
}

bool PlainStore::setAllAndSynchronize(const PlistDict& entries) {
    PlistDict previous;  // entries that existed before, to restore on failure
    {
        std::lock_guard lock(mutex_);
        for (auto& [key, value] : entries) {
            auto it = values_.find(key);
            if (it != values_.end()) previous.emplace(key, std::move(it->second));
            values_[key] = value;
        }
    }
    if (writeAndWait()) return true;
    std::lock_guard lock(mutex_);
    for (auto& [key, value] : entries) {
        (void)value;
        auto old = previous.find(key);
        if (old == previous.end())
            values_.erase(key);
        else
            values_[key] = std::move(old->second);
    }
    return false;
}

void PlainStore::setAllLater(std::function<std::optional<PlistDict>()> produce, Written written) {
    auto apply = [this, produce = std::move(produce)] {
        auto entries = produce();
        if (!entries) return;
        std::lock_guard lock(mutex_);
        for (auto& [key, value] : *entries) values_[key] = std::move(value);
    };
    StoreWriter::Written told;
    if (written) {
        told = [this, written = std::move(written)](bool ok) {
            std::string why;
            if (!ok) {
                std::lock_guard lock(mutex_);
                why = lastFailure_;
            }
            written(ok, why);
        };
    }
    StoreWriter::shared().enqueue(
        this, std::move(apply), [this] { return writeNow(); }, std::move(told));
}

std::string PlainStore::exportXml() const {
    std::lock_guard lock(mutex_);
    std::string xml;
    storeText(values_, xml);
    return xml;
}

}  // namespace velmora::platform

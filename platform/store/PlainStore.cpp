// The plain key-value store: typed values in memory, kept in one XML property-list file
// (libplist) that is replaced atomically on every synchronize.
#include "platform/store/PlainStore.h"

#include <plist/plist.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>
#include <mutex>

#include "platform/files/AtomicFile.h"
#include "platform/files/Paths.h"
#include "platform/log/Log.h"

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
            if (fromNode(plist_array_get_item(node, i), depth + 1, item)) array.push_back(std::move(item));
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
    default: return false;
    }
}

plist_t dictNode(const PlistDict& values) {
    plist_t dict = plist_new_dict();
    for (auto& [key, item] : values) plist_dict_set_item(dict, key.c_str(), toNode(item));
    return dict;
}

std::mutex standardMutex;
std::unique_ptr<PlainStore> standardStore;
bool standardStale = false;

std::filesystem::path standardFile() { return Paths::documents() / "Preferences.plist"; }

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

}  // namespace

std::string plistToXml(const PlistValue& value) { return nodeToXml(toNode(value)); }

std::optional<PlistValue> plistFromXml(const std::string& xml) {
    if (xml.empty() || xml.size() > std::numeric_limits<uint32_t>::max()) return std::nullopt;
    plist_t node = nullptr;
    plist_from_xml(xml.data(), static_cast<uint32_t>(xml.size()), &node);
    PlistPtr root(node);
    PlistValue value;
    if (!fromNode(root.get(), 0, value)) return std::nullopt;
    return value;
}

PlainStore& PlainStore::standard() {
    std::lock_guard lock(standardMutex);
    if (!standardStore) {
        standardStore = std::make_unique<PlainStore>(standardFile());
    } else if (standardStale) {
        // Reloaded in place, so references handed out earlier (the encrypted store holds
        // one) stay valid.
        standardStore->reload(standardFile());
    }
    standardStale = false;
    return *standardStore;
}

void PlainStore::resetStandard() {
    std::lock_guard lock(standardMutex);
    standardStale = true;
}

PlainStore::PlainStore(std::filesystem::path file) { reload(std::move(file)); }

void PlainStore::reload(std::filesystem::path file) {
    std::lock_guard lock(mutex_);
    file_ = std::move(file);
    values_.clear();
    auto text = readTextFile(file_);
    if (!text) return;  // no file yet: a fresh store
    auto parsed = plistFromXml(*text);
    if (parsed && parsed->is<PlistDict>()) {
        values_ = std::move(std::get<PlistDict>(parsed->value));
        return;
    }
    // Keep the damaged file aside for a bug report; the next synchronize replaces it.
    logWarning("Preferences file is damaged, starting empty:%s", file_.c_str());
    std::error_code ec;
    std::filesystem::copy_file(file_, file_.string() + ".damaged",
                               std::filesystem::copy_options::overwrite_existing, ec);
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

bool PlainStore::writeLocked() {
    std::string xml = nodeToXml(dictNode(values_));
    if (xml.empty() || !writeFileAtomically(file_, xml)) {
        logError("Could not save preferences:%s", file_.c_str());
        return false;
    }
    return true;
}

bool PlainStore::synchronize() {
    std::lock_guard lock(mutex_);
    return writeLocked();
}

bool PlainStore::setAllAndSynchronize(const PlistDict& entries) {
    std::lock_guard lock(mutex_);
    PlistDict previous;  // entries that existed before, to restore on failure
    for (auto& [key, value] : entries) {
        auto it = values_.find(key);
        if (it != values_.end()) previous.emplace(key, std::move(it->second));
        values_[key] = value;
    }
    if (writeLocked()) return true;
    for (auto& [key, value] : entries) {
        (void)value;
        auto old = previous.find(key);
        if (old == previous.end()) values_.erase(key);
        else values_[key] = std::move(old->second);
    }
    return false;
}

std::string PlainStore::exportXml() const {
    std::lock_guard lock(mutex_);
    return nodeToXml(dictNode(values_));
}

}  // namespace velmora::platform

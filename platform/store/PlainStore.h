// The plain key-value store (the game's "user defaults"): typed values by key, kept in one
// XML property-list file that is replaced atomically on synchronize(). Each call locks the
// store, so calls from several threads are serialised (all() is a plain view: main thread).
// Dates are kept to the whole second, as the property-list format writes them.
#pragma once
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include "platform/store/PlistValue.h"

namespace velmora::platform {

class PlainStore {
public:
    // The process-wide store in Paths::documents()/"Preferences.plist", loaded on first use.
    static PlainStore& standard();
    // Drops the shared instance's contents (tests; the next standard() reloads from the
    // current documents folder). The instance itself stays, so references stay valid.
    static void resetStandard();

    // A store over `file`; a missing, unreadable or corrupt file starts empty (a corrupt
    // one is logged and copied aside as "<file>.damaged" before it can be overwritten).
    explicit PlainStore(std::filesystem::path file);
    PlainStore(const PlainStore&) = delete;
    PlainStore& operator=(const PlainStore&) = delete;

    bool contains(const std::string& key) const;
    std::optional<PlistValue> get(const std::string& key) const;
    void set(const std::string& key, PlistValue value);
    void remove(const std::string& key);
    void removeAll();

    // Typed reads: the default when the key is absent or holds another kind
    // (integers and doubles convert to each other and to bool).
    bool getBool(const std::string& key, bool fallback = false) const;
    int64_t getInt(const std::string& key, int64_t fallback = 0) const;
    double getDouble(const std::string& key, double fallback = 0) const;
    std::string getString(const std::string& key, const std::string& fallback = {}) const;
    std::optional<PlistData> getData(const std::string& key) const;

    // Writes the whole store to its file atomically. Returns false (and logs) on failure;
    // the previous file then stays as it was.
    bool synchronize();
    // Sets many entries and writes once: either all of them reach the file or none do
    // (on failure the in-memory store is rolled back too).
    bool setAllAndSynchronize(const PlistDict& entries);

    // The whole store as XML property-list text (UTF-8).
    std::string exportXml() const;
    const PlistDict& all() const { return values_; }
    const std::filesystem::path& file() const { return file_; }

private:
    void reload(std::filesystem::path file);
    bool writeLocked();

    mutable std::mutex mutex_;
    std::filesystem::path file_;
    PlistDict values_;
};

// XML property-list text <-> value, through libplist. Parsing failures give nullopt.
std::string plistToXml(const PlistValue& value);
std::optional<PlistValue> plistFromXml(const std::string& xml);

}  // namespace velmora::platform

// The plain key-value store (the game's "user defaults"): typed values by key, kept in one
// XML property-list file that is replaced atomically on synchronize(). Each call locks the
// store, so calls from several threads are serialised (all() is a plain view: main thread).
// Every write goes through the store writer's thread; synchronizeLater() does not wait.
// Dates are kept to the whole second, as the property-list format writes them.
#pragma once
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>

#include "platform/store/PlistFile.h"
#include "platform/store/PlistValue.h"
#include "platform/store/StoreNotices.h"

namespace velmora::platform {

class PlainStore {
public:
    // The app options in Paths::documents()/"Preferences.plist", loaded on first use.
    // One per process each: the player has one options file and one career file.
    static PlainStore& standard();
    // The career's encrypted entries in Paths::documents()/"Career.plist", apart from the
    // options so an option change never rewrites the career.
    static PlainStore& career();
    // Drops both shared instances' contents once pending writes are done (tests; the next
    // standard() or career() reloads from the current documents folder). The instances
    // stay, so references stay valid.
    static void resetStandard();

    // A store over `file`. A missing file starts empty. A damaged one (over the size or
    // nesting caps, not a property list, not a dictionary) is renamed aside with a time
    // stamp and the player told; an unreadable one starts empty and is never written over.
    explicit PlainStore(std::filesystem::path file);
    ~PlainStore();  // waits for this store's pending writes
    // Waits for pending writes, then reads `file` afresh (the shared instances after a reset).
    void reloadFrom(std::filesystem::path file);
    PlainStore(const PlainStore&) = delete;
    PlainStore& operator=(const PlainStore&) = delete;

    bool contains(const std::string& key) const;
    std::optional<PlistValue> get(const std::string& key) const;
    void set(const std::string& key, PlistValue value);
    void remove(const std::string& key);
    void removeAll();
    bool empty() const;

    // Typed reads: the default when the key is absent or holds another kind
    // (integers and doubles convert to each other and to bool).
    bool getBool(const std::string& key, bool fallback = false) const;
    int64_t getInt(const std::string& key, int64_t fallback = 0) const;
    double getDouble(const std::string& key, double fallback = 0) const;
    std::string getString(const std::string& key, const std::string& fallback = {}) const;
    std::optional<PlistData> getData(const std::string& key) const;

    // Writes the whole store to its file atomically and waits for it. Returns false (and
    // logs) on failure; the previous file then stays as it was.
    bool synchronize();
    // The same write on the writer thread without waiting; writes asked for while one is
    // still waiting are made once.
    void synchronizeLater();
    // Sets many entries and writes once: either all of them reach the file or none do
    // (on failure the in-memory store is rolled back too).
    bool setAllAndSynchronize(const PlistDict& entries);
    // What a write hears on the writer thread: whether it reached the file and, when not,
    // why, in words a player can be shown ("No space left on device").
    using Written = std::function<void(bool ok, const std::string& why)>;
    // Why nothing is written to a file that could not be read.
    static constexpr const char* kNotWrittenOver = "its file could not be read when the game started";
    // Runs `produce` on the writer thread, sets the entries it gives and writes the file
    // (the heavy part of a save, off the main thread). A failed write is logged; the entries
    // stay in memory. `written` hears the outcome on the writer thread;
    // StoreWriter::shared().flush() waits for it.
    void setAllLater(std::function<std::optional<PlistDict>()> produce, Written written = {});

    // How the file's text reaches the disk: writeFileAtomically unless set; false with errno
    // saying why. Tests give one that fails, as a full disk would.
    using FileWriter = std::function<bool(const std::filesystem::path& file, const std::string& text)>;
    void setFileWriter(FileWriter writer);

    // What the load found; an unreadable file is never written over.
    FileState fileState() const;
    bool isWritable() const;
    // Renames the file aside with a time stamp (a career entry turned out damaged), tells
    // the player (`told`: what kind of notice says so) and starts empty. False when the file
    // could not be moved (then it is not written over either).
    bool keepAside(StoreNotice::Kind told = StoreNotice::Kind::KeptAside);
    // Counts loads of the file (a reset, a reload), so a check made on one load can be
    // made again on the next.
    int loadCount() const;

    // The whole store as XML property-list text (UTF-8).
    std::string exportXml() const;
    const PlistDict& all() const { return values_; }
    // A copy of the entries whose keys start with `prefix` (any thread).
    PlistDict entriesStartingWith(const std::string& prefix) const;
    const std::filesystem::path& file() const { return file_; }

private:
    void reload(std::filesystem::path file);
    void keepDamagedAside(const std::string& reason, StoreNotice::Kind told = StoreNotice::Kind::KeptAside);
    bool writeNow();
    bool writeAndWait();

    mutable std::mutex mutex_;
    std::filesystem::path file_;
    PlistDict values_;
    FileState state_ = FileState::Absent;
    bool writable_ = true;
    int loadCount_ = 0;
    FileWriter fileWriter_;
    // Why the last write failed (read on the writer thread, after that write).
    std::string lastFailure_;
};

// XML property-list text <-> value, through libplist. Parsing failures give nullopt, and so
// does text over PlistFile's size or nesting caps (checked before libplist sees it).
std::string plistToXml(const PlistValue& value);
std::optional<PlistValue> plistFromXml(const std::string& xml);

}  // namespace velmora::platform

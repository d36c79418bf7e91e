// The cross-promotion list: downloaded from the configured server's "/gameads/GameAds.txt"
// when the factory is created, parsed leniently (a bad line is skipped, never fatal), one
// entry picked with the priorities as weights, and its picture fetched for the title
// screen's panel. With no server configured nothing is fetched and no entry is ever offered.
//
// List format: one entry a line, exactly four ";"-separated fields: picture address, store
// address (empty: coming soon), priority (leading decimal integer, else 0), unused. Lines
// beginning "//" and lines naming this game's own store identifier are skipped.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shell/RemoteAdEntry.h"

namespace velmora {

class RemoteAdFactory : public std::enable_shared_from_this<RemoteAdFactory> {
public:
    static constexpr const char* kListPath = "/gameads/GameAds.txt";
    using EntryPtr = std::shared_ptr<RemoteAdEntry>;
    using EntryList = std::vector<EntryPtr>;

    // The one factory; creating it starts the list download.
    // One per process: the list is downloaded once per run.
    static RemoteAdFactory& sharedInstance();
    // Drops the factory; a download under way then finishes unheard.
    static void closeFactory();

    // entries() becomes none at once; the list is fetched in the background and becomes
    // entries() on the main run loop (empty when it could not be read). Of overlapping
    // downloads the last one started wins.
    void getAdListingAsync(bool skipOwnEntries);
    // Blocking fetch and parse (call off the main thread); empty when offline or unreadable.
    static EntryList getAdListing(bool skipOwnEntries);
    // The entries of a list text, in file order. `ownStoreId` empty skips nothing.
    static EntryList parseAdListing(std::string_view text, const std::string& ownStoreId);

    // An entry with its picture for the panel, or nullptr. With no entries it starts a new
    // download and gives nullptr. Blocks on the picture's download: use getRemotAdAsync on
    // the main thread.
    EntryPtr getRemotAd();
    // The same with the picture fetched in the background; `done` runs on the main run loop.
    void getRemotAdAsync(std::function<void(EntryPtr)> done);

    // Weighted pick on the cosmetic random stream: r uniform in [0, total), the first entry
    // whose running total exceeds r, else the last. Negative priorities weigh 0. nullptr
    // for an empty list.
    static EntryPtr pickRandomWeighted(const EntryList& entries);
    // The picture at an https address, or nullptr (other schemes, failed read, not a picture).
    static std::shared_ptr<const RemoteAdImage> getImageFromURL(const std::string& url);
    // This game's own store identifier: the last path component of its store address.
    static std::string getAppStoreId();
    static std::string storeIdFromUrl(const std::string& url);
    // Logs 16 dashes, each entry's toString(), 16 dashes.
    void debug() const;

    // None while a download is under way and before the first has finished.
    const std::optional<EntryList>& entries() const { return entries_; }

private:
    void finishDownload(uint64_t generation, EntryList list);

    std::optional<EntryList> entries_;
    uint64_t generation_ = 0;
};

}  // namespace velmora

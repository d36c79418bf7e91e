// First names and surnames by country, read from the "Names" folder of the documents
// folder (unpacked from the bundle's "Names.zip"), and random names by country.
#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/runloop/ReadyWaiters.h"

namespace velmora {

class NameBuilder {
public:
    // One per process: the name lists are fixed data, read once.
    static NameBuilder& sharedInstance();
    static void closeBuilder();

    // Unpacks the archive when forced or not yet unpacked, then reads every list (after a
    // read running on the background pool has ended). When that read is still running after
    // the settings' wait limit, it does nothing more: the read brings its lists when it ends.
    void preLoad(bool force);

    // The launch's read: unpacks (when not yet unpacked) and reads every list on the
    // background pool into lists of its own, which the main thread takes over in one step,
    // so nothing ever sees them half-read. Does nothing when the lists are read or being read.
    void preLoadInBackground();
    // True once a read has finished and its lists are in place.
    bool isReady() const { return ready_.isReady(); }
    // Runs `block` on the main thread once the lists are in place (now when they are),
    // starting the background read when nothing has started it.
    void whenReady(std::function<void()> block);
    // Blocks until the background read has finished and puts its lists in place; for tools
    // and tests that need the names at a known moment. Returns at once when none is running.
    void waitUntilReady();
    // The same, waiting at most `seconds`; false when the read is still running then.
    bool waitUntilReady(double seconds);
    // How many times lists were put in place (each read counts once).
    int timesRead() const { return timesRead_; }

    // Sub-folders of the names folder, sorted by name; none when the folder is missing or empty.
    const std::optional<std::vector<std::string>>& getSupportedCountries() const {
        return supportedCountries_;
    }
    bool isCountrySupported(const std::string& code) const;
    std::optional<std::string> pickRandomCountry() const;

    // A random name of that kind, preferably of that country, else borrowed from a random
    // country that has one; none when no country has names of that kind.
    std::optional<std::string> getMaleFirstNameFromCountry(const std::string& code) const;
    std::optional<std::string> getFemaleFirstNameFromCountry(const std::string& code) const;
    std::optional<std::string> getSurnameFromCountry(const std::string& code) const;
    std::optional<std::string> getMaleFirstName() const;
    std::optional<std::string> getFemaleFirstName() const;
    std::optional<std::string> getSurname() const;
    // A name of that kind from a country that has one, drawn through `draw` (an index below
    // its argument), so names made for looks can come from another random stream.
    using IndexDraw = std::function<size_t(size_t)>;
    std::optional<std::string> getMaleFirstName(const IndexDraw& draw) const;
    std::optional<std::string> getSurname(const IndexDraw& draw) const;

    static std::filesystem::path getRootFolder();
    static std::filesystem::path getFilename(const std::string& code, const std::string& file);
    // The file an unpack writes last; a names folder without it is unpacked again.
    static constexpr const char* kCompleteMarker = ".complete";
    // True when the names folder holds country folders and was unpacked completely.
    static bool isExtracted();
    static void extractNames();
    static bool extractData(const std::string& baseName, const std::filesystem::path& destination);
    void cacheNames();
    // The names of one file: comments ("#") and empty lines skipped, each trimmed; none
    // when the file is missing or not UTF-8.
    static std::optional<std::vector<std::string>> readNames(const std::filesystem::path& path);
    static std::optional<std::string> pickRandomName(const std::vector<std::string>* list);

private:
    using NameDict = std::map<std::string, std::vector<std::string>>;
    // Every list of one read, made apart from the ones in use.
    struct Lists {
        std::optional<std::vector<std::string>> supportedCountries;
        NameDict male, female, surnames;
    };
    struct PendingRead;

    static Lists readLists();
    void install(Lists lists);
    void takePendingRead(const std::shared_ptr<PendingRead>& read);

    static std::optional<std::string> drawFrom(const NameDict& dict,
                                               const std::vector<std::string>& withNames,
                                               const IndexDraw& draw);
    std::optional<std::string> pickFrom(const NameDict& dict, const std::vector<std::string>& withNames,
                                        const std::string& code) const;

    std::optional<std::vector<std::string>> supportedCountries_;
    NameDict firstnameMaleDict_;
    NameDict firstnameFemaleDict_;
    NameDict surnameDict_;
    // The supported codes holding a non-empty list of each kind.
    std::vector<std::string> withMale_, withFemale_, withSurname_;

    platform::ReadyWaiters ready_;
    int timesRead_ = 0;
    std::shared_ptr<PendingRead> pending_;
};

}  // namespace velmora

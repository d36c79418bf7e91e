// First names and surnames by country, read from the "Names" folder of the documents
// folder (unpacked from the bundle's "Names.zip"), and random names by country.
#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace velmora {

class NameBuilder {
public:
    static NameBuilder& sharedInstance();
    static void closeBuilder();

    // Unpacks the archive when forced or not yet unpacked, then reads every list.
    void preLoad(bool force);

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
};

}  // namespace velmora

// The table of 211 countries by code, flags by code and random nationalities weighted
// toward boxing nations or populous nations. Process-wide; filled at launch.
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "career/Country.h"

namespace velmora {

class CountryFactory {
public:
    // One per process: the country table is fixed data, read-only once filled.
    static CountryFactory& sharedInstance();
    static void closeFactory();

    // Fills the table (211 countries).
    void preLoad() { addCountries(); }
    void tidyUp();
    void addCountries();
    // Files a country under its code, replacing any record of that code.
    void addCountry(const std::string& code, const std::string& name, uint64_t region);

    // nullptr for a code not in the table.
    const Country* getCountry(const std::string& code) const;
    // The flag image name (the code) when the code is in the table.
    std::optional<std::string> getFlagForCountry(const std::string& code) const;
    // nullptr on an empty table.
    const Country* getRandomCountry() const;
    const Country* getRandomCountryPopulationBased() const;
    const Country* getRandomCountryBoxingBased() const;
    static bool isGBR(const std::string& code);
    // Every code; with `sorted` ordered by display name, else by code.
    std::vector<std::string> getAllFlagsFilenames(bool sorted) const;

    static std::vector<std::string> getPrimaryBoxingNationalities();
    static std::vector<std::string> getSecondaryBoxingNationalities();
    static std::vector<std::string> getPrimaryNationalitiesPopulationBased();
    static std::vector<std::string> getSecondaryNationalitiesPopulationBased();

    const std::map<std::string, std::shared_ptr<Country>>& countries() const { return countries_; }

private:
    // The record of a code drawn from `list`, or a uniform draw when there is none.
    const Country* fromListOrRandom(const std::vector<std::string>& list) const;
    const Country* countryForCode(const std::optional<std::string>& code) const;

    std::map<std::string, std::shared_ptr<Country>> countries_;
    // Codes in the order added, for the uniform draw.
    std::vector<std::string> order_;
};

}  // namespace velmora

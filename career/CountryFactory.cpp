// The country table and the weighted nationality draws.
#include "career/CountryFactory.h"

#include <algorithm>
#include <memory>

#include "foundation/HelperMaths.h"

namespace velmora {

namespace {

std::unique_ptr<CountryFactory>& instance() {
    static std::unique_ptr<CountryFactory> shared;
    return shared;
}

struct Row {
    const char* code;
    const char* name;
    uint64_t region;
};

// Alphabetical by code, except that "JAP" follows "JPN" and "FRO" comes last.
const Row kRows[] = {
    {"AFG", "Afghanistan", 1},
    {"AHO", "Netherlands Antilles", 7},
    {"ALB", "Albania", 5},
    {"ALG", "Algeria", 2},
    {"AND", "Andorra", 5},
    {"ANG", "Angola", 2},
    {"ANT", "Antigua and Barbuda", 7},
    {"ARG", "Argentina", 7},
    {"ARM", "Armenia", 0},
    {"ARU", "Aruba", 7},
    {"ASA", "American Samoa", 7},
    {"AUS", "Australia", 4},
    {"AUT", "Austria", 5},
    {"AZE", "Azerbaijan", 0},
    {"BAH", "Bahamas", 7},
    {"BAN", "Bangladesh", 1},
    {"BAR", "Barbados", 7},
    {"BDI", "Burundi", 2},
    {"BEL", "Belgium", 5},
    {"BEN", "Benin", 2},
    {"BER", "Bermuda", 7},
    {"BHU", "Bhutan", 0},
    {"BIH", "Bosnia and Herzegovina", 5},
    {"BIZ", "Belize", 7},
    {"BLR", "Belarus", 5},
    {"BOL", "Bolivia", 7},
    {"BOT", "Botswana", 7},
    {"BRA", "Brazil", 7},
    {"BRN", "Bahrain", 1},
    {"BRU", "Brunei", 4},
    {"BUL", "Bulgaria", 5},
    {"BUR", "Burkina Faso", 2},
    {"CAF", "Central African Republic", 2},
    {"CAM", "Cambodia", 2},
    {"CAN", "Canada", 6},
    {"CAY", "Cayman Islands", 7},
    {"CGO", "Republic of the Congo", 2},
    {"CHA", "Chad", 7},
    {"CHI", "Chile", 7},
    {"CHN", "China", 1},
    {"CIV", "Cote d'Ivoire", 2},
    {"CMR", "Cameroon", 2},
    {"COD", "Democratic Republic of the Congo", 2},
    {"COK", "Cook Islands", 4},
    {"COL", "Colombia", 7},
    {"COM", "Comoros", 2},
    {"CPV", "Cape Verde", 2},
    {"CRC", "Costa Rica", 7},
    {"CRO", "Croatia", 5},
    {"CUB", "Cuba", 6},
    {"CYP", "Cyprus", 0},
    {"CZE", "Czech Republic", 5},
    {"DEN", "Denmark", 5},
    {"DJI", "Djibouti", 2},
    {"DMA", "Dominica", 6},
    {"DOM", "Dominican Republic", 6},
    {"ECU", "Ecuador", 7},
    {"EGY", "Egypt", 2},
    {"ENG", "England", 5},
    {"ERI", "Eritrea", 2},
    {"ESA", "El Salvador", 7},
    {"ESP", "Spain", 5},
    {"EST", "Estonia", 5},
    {"ETH", "Ethiopia", 2},
    {"FIJ", "Fiji", 4},
    {"FIN", "Finland", 5},
    {"FRA", "France", 5},
    {"FSM", "Micronesia", 4},
    {"GAB", "Gabon", 2},
    {"GAM", "Gambia", 2},
    {"GBR", "Great Britain", 5},
    {"GBS", "Guinea-Bissau", 2},
    {"GEO", "Georgia", 0},
    {"GEQ", "Equatorial Guinea", 2},
    {"GER", "Germany", 5},
    {"GHA", "Ghana", 2},
    {"GRE", "Greece", 5},
    {"GRN", "Grenada", 7},
    {"GUA", "Guatemala", 7},
    {"GUI", "Guinea", 2},
    {"GUM", "Guam", 4},
    {"GUY", "Guyana", 7},
    {"HAI", "Haiti", 7},
    {"HKG", "Hong Kong", 1},
    {"HON", "Honduras", 7},
    {"HUN", "Hungary", 5},
    {"INA", "Indonesia", 0},
    {"IND", "India", 1},
    {"IRI", "Iran", 1},
    {"IRL", "Ireland", 5},
    {"IRQ", "Iraq", 0},
    {"ISL", "Iceland", 5},
    {"ISR", "Israel", 0},
    {"ISV", "United States Virgin Islands", 7},
    {"ITA", "Italy", 5},
    {"IVB", "British Virgin Islands", 7},
    {"JAM", "Jamaica", 6},
    {"JOR", "Jordan", 0},
    {"JPN", "Japan", 1},
    {"JAP", "Japan", 1},
    {"KAZ", "Kazakhstan", 1},
    {"KEN", "Kenya", 2},
    {"KGZ", "Kyrgyzstan", 1},
    {"KIR", "Kiribati", 4},
    {"KOR", "South Korea", 1},
    {"KSA", "Saudi Arabia", 1},
    {"KUW", "Kuwait", 0},
    {"LAO", "Laos", 1},
    {"LAT", "Latvia", 5},
    {"LBA", "Libya", 0},
    {"LBR", "Liberia", 2},
    {"LCA", "Saint Lucia", 6},
    {"LES", "Lesotho", 2},
    {"LIB", "Lebanon", 2},
    {"LIE", "Liechtenstein", 5},
    {"LTU", "Lithuania", 5},
    {"LUX", "Luxembourg", 5},
    {"MAD", "Madagascar", 2},
    {"MAR", "Morocco", 2},
    {"MAS", "Malaysia", 1},
    {"MAW", "Malawi", 2},
    {"MDA", "Moldova", 5},
    {"MDV", "Maldives", 1},
    {"MEX", "Mexico", 7},
    {"MGL", "Mongolia", 1},
    {"MHL", "Marshall Islands", 4},
    {"MKD", "Macedonia", 5},
    {"MLI", "Mali", 2},
    {"MLT", "Malta", 5},
    {"MNE", "Montenegro", 5},
    {"MON", "Monaco", 5},
    {"MOZ", "Mozambique", 2},
    {"MRI", "Mauritius", 2},
    {"MTN", "Mauritania", 2},
    {"MYA", "Myanmar", 0},
    {"NAM", "Namibia", 2},
    {"NCA", "Nicaragua", 7},
    {"NED", "Netherlands", 5},
    {"NEP", "Nepal", 0},
    {"NGR", "Nigeria", 2},
    {"NIG", "Niger", 2},
    {"NIR", "N. Ireland", 5},
    {"NOR", "Norway", 5},
    {"NRU", "Nauru", 4},
    {"NZL", "New Zealand", 4},
    {"OMA", "Oman", 0},
    {"PAK", "Pakistan", 1},
    {"PAN", "Panama", 7},
    {"PAR", "Paraguay", 7},
    {"PER", "Peru", 7},
    {"PHI", "Philippines", 1},
    {"PLE", "Palestine", 0},
    {"PLW", "Palau", 4},
    {"PNG", "Papua New Guinea", 4},
    {"POL", "Poland", 5},
    {"POR", "Portugal", 5},
    {"PRK", "North Korea", 1},
    {"PUR", "Puerto Rico", 7},
    {"QAT", "Qatar", 0},
    {"ROU", "Romania", 5},
    {"RSA", "South Africa", 2},
    {"RUS", "Russia", 5},
    {"RWA", "Rwanda", 2},
    {"SAM", "Samoa", 4},
    {"SCO", "Scotland", 5},
    {"SEN", "Senegal", 2},
    {"SEY", "Seychelles", 2},
    {"SGP", "Singapore", 1},
    {"SKN", "Saint Kitts and Nevis", 7},
    {"SLE", "Sierra Leone", 2},
    {"SLO", "Slovenia", 5},
    {"SMR", "San Marino", 5},
    {"SOL", "Solomon Islands", 4},
    {"SOM", "Somalia", 2},
    {"SRB", "Serbia", 5},
    {"SRI", "Sri Lanka", 2},
    {"STP", "Sao Tome and Principe", 2},
    {"SUD", "Sudan", 2},
    {"SUI", "Switzerland", 5},
    {"SUR", "Suriname", 7},
    {"SVK", "Slovakia", 5},
    {"SWE", "Sweden", 5},
    {"SWZ", "Swaziland", 2},
    {"SYR", "Syria", 0},
    {"TAN", "Tanzania", 2},
    {"TGA", "Tonga", 2},
    {"THA", "Thailand", 1},
    {"TJK", "Tajikistan", 1},
    {"TKM", "Turkmenistan", 1},
    {"TLS", "Timor-Leste", 1},
    {"TOG", "Togo", 2},
    {"TPE", "Republic of China", 1},
    {"TRI", "Trinidad and Tobago", 2},
    {"TUN", "Tunisia", 2},
    {"TUR", "Turkey", 0},
    {"TUV", "Tuvalu", 4},
    {"UAE", "United Arab Emirates", 0},
    {"UGA", "Uganda", 2},
    {"UKR", "Ukraine", 5},
    {"URU", "Uruguay", 7},
    {"USA", "United States", 6},
    {"UZB", "Uzbekistan", 1},
    {"VAN", "Vanuatu", 4},
    {"VEN", "Venezuela", 7},
    {"VIE", "Vietnam", 1},
    {"VIN", "Saint Vincent and the Grenadines", 7},
    {"WAL", "Wales", 5},
    {"YEM", "Yemen", 0},
    {"ZAM", "Zambia", 2},
    {"ZIM", "Zimbabwe", 2},
    {"FRO", "Faroe Islands", 5},
};

}  // namespace

CountryFactory& CountryFactory::sharedInstance() {
    auto& shared = instance();
    if (!shared) shared = std::make_unique<CountryFactory>();
    return *shared;
}

void CountryFactory::closeFactory() {
    instance().reset();
}

void CountryFactory::tidyUp() {
    countries_.clear();
    order_.clear();
}

void CountryFactory::addCountries() {
    tidyUp();
    for (const Row& row : kRows) addCountry(row.code, row.name, row.region);
}

void CountryFactory::addCountry(const std::string& code, const std::string& name, uint64_t region) {
    if (!countries_.count(code)) order_.push_back(code);
    countries_[code] = std::make_shared<Country>(code, name, region);
}

const Country* CountryFactory::getCountry(const std::string& code) const {
    auto it = countries_.find(code);
    return it == countries_.end() ? nullptr : it->second.get();
}

std::optional<std::string> CountryFactory::getFlagForCountry(const std::string& code) const {
    if (!getCountry(code)) return std::nullopt;
    return code;
}

const Country* CountryFactory::getRandomCountry() const {
    int32_t i = HelperMaths::randomIndxFromList(order_);
    return i < 0 ? nullptr : getCountry(order_[static_cast<size_t>(i)]);
}

const Country* CountryFactory::countryForCode(const std::optional<std::string>& code) const {
    const Country* country = code ? getCountry(*code) : nullptr;
    return country ? country : getRandomCountry();
}

const Country* CountryFactory::fromListOrRandom(const std::vector<std::string>& list) const {
    return countryForCode(HelperMaths::pickRandomFromArray(list));
}

const Country* CountryFactory::getRandomCountryPopulationBased() const {
    float x = HelperMaths::randomFloat0to1();
    if (x <= 0.6f) return fromListOrRandom(getPrimaryNationalitiesPopulationBased());
    if (x <= 0.9f) return fromListOrRandom(getSecondaryNationalitiesPopulationBased());
    return getRandomCountry();
}

const Country* CountryFactory::getRandomCountryBoxingBased() const {
    float x = HelperMaths::randomFloat0to1();
    if (x <= 0.4f) return fromListOrRandom(getPrimaryBoxingNationalities());
    if (x <= 0.6f) return fromListOrRandom(getSecondaryBoxingNationalities());
    return getRandomCountryPopulationBased();
}

bool CountryFactory::isGBR(const std::string& code) {
    return code == "SCO" || code == "ENG" || code == "NIR" || code == "WAL" || code == "IRL";
}

std::vector<std::string> CountryFactory::getAllFlagsFilenames(bool sorted) const {
    std::vector<std::string> codes;
    for (const auto& [code, country] : countries_) codes.push_back(code);
    if (sorted) {
        std::stable_sort(codes.begin(), codes.end(), [this](const std::string& a, const std::string& b) {
            return getCountry(a)->name() < getCountry(b)->name();
        });
    }
    return codes;
}

std::vector<std::string> CountryFactory::getPrimaryBoxingNationalities() {
    return {"UKR", "ARG", "PHI", "MEX", "ENG", "IRL", "USA", "RUS"};
}
std::vector<std::string> CountryFactory::getSecondaryBoxingNationalities() {
    return {"THA", "PUR", "CUB", "WAL", "SCO", "NIR", "KAZ", "GER"};
}
std::vector<std::string> CountryFactory::getPrimaryNationalitiesPopulationBased() {
    return {"AUS", "CAN", "CHN", "ENG", "FRA", "GER", "JPN", "KOR", "RUS", "USA"};
}
std::vector<std::string> CountryFactory::getSecondaryNationalitiesPopulationBased() {
    return {"ARG", "AUT", "BEL", "BRA", "CHI", "CRO", "CZE", "DEN", "ESP", "GRE", "HKG", "HUN",
            "IRL", "ISL", "IND", "ITA", "KSA", "MEX", "NED", "NGR", "NIR", "NOR", "NZL", "PAK",
            "POL", "POR", "SCO", "RSA", "SRB", "SUI", "SWE", "THA", "TUR", "UAE", "UKR", "WAL"};
}

}  // namespace velmora

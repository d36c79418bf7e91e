// Generation of computer boxers and of the staff pool.
#include "career/PeopleBuilder.h"

#include <algorithm>

#include "career/AvatarBuilder.h"
#include "career/CountryFactory.h"
#include "career/NameBuilder.h"
#include "career/SpecialAbility.h"
#include "career/SpecialAbilityHandler.h"
#include "career/StaffDoctor.h"
#include "career/StaffFitnessCoach.h"
#include "career/StaffManager.h"
#include "career/StaffTrainerAttack.h"
#include "career/StaffTrainerDefense.h"
#include "career/WorldTables.h"
#include "foundation/HelperMaths.h"
#include "platform/log/Log.h"

namespace velmora {

namespace {

int32_t clampAverage(int32_t a) {
    return std::clamp(a, 0, 99);
}

// Specials by reputation band: count range [low, low + 2), medal cost range.
struct SpecialBand {
    int32_t fromReputation;
    int32_t countLow;
    int32_t medalMin;
    int32_t medalMax;
};
const SpecialBand kSpecialBands[] = {{95, 5, 8, 99}, {90, 5, 5, 10}, {80, 4, 4, 9}, {70, 3, 3, 8},
                                     {50, 2, 2, 7},  {30, 1, 0, 6},  {15, 0, 0, 6}};

const SpecialBand* bandFor(int32_t a) {
    for (const SpecialBand& band : kSpecialBands)
        if (a >= band.fromReputation) return &band;
    return nullptr;
}

}  // namespace

std::shared_ptr<BoxingPerson> PeopleBuilder::generateBoxerWithAvgReputation(int32_t avgReputation) {
    const Country* nationality = CountryFactory::sharedInstance().getRandomCountryBoxingBased();
    std::string code = nationality ? nationality->code() : "GBR";
    bool foreign = HelperMaths::oneInXChance(5);
    std::string nameCountry = getNameCountryCode(code, foreign);
    int32_t peaks = drawPeakCount();
    const NameBuilder& names = NameBuilder::sharedInstance();
    std::string firstName = names.getMaleFirstNameFromCountry(nameCountry).value_or("");
    std::string surname = names.getSurnameFromCountry(nameCountry).value_or("");
    auto avatar = AvatarBuilder::getRandomAvatar();
    return generateBoxer(firstName, surname, code, avgReputation, std::move(avatar), peaks);
}

int32_t PeopleBuilder::drawPeakCount() {
    float r = HelperMaths::randomFloat0to1();
    if (r <= 0.05f) return 5;
    if (r <= 0.15f) return 4;
    if (r <= 0.3f) return 3;
    if (r <= 0.5f) return 2;
    if (r <= 0.8f) return 1;
    return 0;
}

std::string PeopleBuilder::getNameCountryCode(const std::string& code, bool allowForeignName) {
    const NameBuilder& names = NameBuilder::sharedInstance();
    bool pickForeign = HelperMaths::oneInXChance(16);
    if (names.isCountrySupported(code)) {
        if (allowForeignName && pickForeign) return names.pickRandomCountry().value_or(code);
        return code;
    }
    if (CountryFactory::isGBR(code)) return "GBR";
    return names.pickRandomCountry().value_or(code);
}

std::shared_ptr<BoxingPerson> PeopleBuilder::generateBoxer(
    const std::string& firstName, const std::string& surname, const std::string& countryCode,
    int32_t avgReputation, std::shared_ptr<AvatarContainer> avatar, int32_t peakAbilityCount) {
    const int32_t a = clampAverage(avgReputation);
    auto boxer = std::make_shared<BoxingPerson>();
    boxer->init();
    boxer->setName(firstName, surname);
    boxer->setCountryCode(countryCode);
    boxer->setAvatar(std::move(avatar));
    std::vector<int32_t> e = generateAbilityArray(7, a);
    std::vector<int32_t> energy = generateAbilityArray(5, e[0]);
    std::vector<int32_t> defence = generateAbilityArray(7, e[1]);
    std::vector<int32_t> jab = generateAbilityArray(4, e[2]);
    std::vector<int32_t> cross = generateAbilityArray(4, e[3]);
    std::vector<int32_t> hook = generateAbilityArray(4, e[4]);
    std::vector<int32_t> uppercut = generateAbilityArray(4, e[5]);
    std::vector<int32_t> haymaker = generateAbilityArray(4, e[6]);
    boxer->setAbilities(energy[0], energy[1], energy[2], energy[3], energy[4], defence[0], defence[1],
                        defence[2], defence[3], defence[4], defence[5], defence[6], jab[0], jab[1], jab[2],
                        jab[3], cross[0], cross[1], cross[2], cross[3], hook[0], hook[1], hook[2], hook[3],
                        uppercut[0], uppercut[1], uppercut[2], uppercut[3], haymaker[0], haymaker[1],
                        haymaker[2], haymaker[3]);
    addPeaks(*boxer, a, peakAbilityCount);
    boxer->setSpecialAbilities(generateSpecials(a));
    return boxer;
}

void PeopleBuilder::addPeaks(BoxingPerson& boxer, int32_t avgReputation, int32_t peakCount) {
    if (peakCount <= 0) return;
    const int32_t x = static_cast<int32_t>(HelperMaths::map(static_cast<float>(avgReputation), 0, 99, 8, 20));
    for (const auto& key :
         HelperMaths::pickRandomFromArray(BoxingAbilities::listOfAbilities(false), peakCount)) {
        AbilityLevel* ability = boxer.abilities()->getAbility(key);
        int32_t raised = ability->currentLevel() + HelperMaths::randomInt(x / 2, x);
        ability->setCurrentLevel(std::min(raised, AbilityLevel::kMaxLevel));
    }
}

std::vector<int32_t> PeopleBuilder::generateAbilityArray(int32_t count, int32_t average) {
    if (count <= 0) return {};
    const int32_t a = clampAverage(average);
    std::vector<int32_t> slots(static_cast<size_t>(count), 0);
    // Indices of the slots still below 99; a slot leaves when it is full.
    std::vector<int32_t> open(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) open[static_cast<size_t>(i)] = i;
    const int64_t units = static_cast<int64_t>(count) * a;
    for (int64_t u = 0; u < units && !open.empty(); ++u) {
        int32_t pick = HelperMaths::randomInt(0, static_cast<int32_t>(open.size()));
        int32_t slot = open[static_cast<size_t>(pick)];
        if (++slots[static_cast<size_t>(slot)] == AbilityLevel::kMaxLevel) open.erase(open.begin() + pick);
    }
    return slots;
}

int32_t PeopleBuilder::getSpecialCount(int32_t avgReputation) {
    const SpecialBand* band = bandFor(avgReputation);
    if (!band) return 0;
    return HelperMaths::randomInt(band->countLow, band->countLow + 2);
}

int32_t PeopleBuilder::getSpecialMedalMin(int32_t avgReputation) {
    const SpecialBand* band = bandFor(avgReputation);
    return band ? band->medalMin : 0;
}

int32_t PeopleBuilder::getSpecialMedalMax(int32_t avgReputation) {
    const SpecialBand* band = bandFor(avgReputation);
    return band ? band->medalMax : 6;
}

std::vector<int32_t> PeopleBuilder::generateSpecials(int32_t avgReputation) {
    const int32_t n = getSpecialCount(avgReputation);
    if (n < 1) return {};
    std::vector<SpecialAbility> candidates = WorldTables::specials().getCpuEligibleSpecialsWithMin(
        getSpecialMedalMin(avgReputation), getSpecialMedalMax(avgReputation));
    std::vector<int32_t> types;
    for (const SpecialAbility& s : HelperMaths::pickRandomFromArray(candidates, n))
        types.push_back(static_cast<int32_t>(s.specialType()));
    return types;
}

template <class Kind>
PeopleBuilder::StaffPtr PeopleBuilder::makeStaff(int32_t reputation, SexRule sexRule) {
    // Draw order: the name country, then the sex, then the names.
    const NameBuilder& names = NameBuilder::sharedInstance();
    std::string country = names.pickRandomCountry().value_or("GBR");
    bool male = true;
    if (sexRule == SexRule::EvenChance)
        male = HelperMaths::randomBoolean();
    else if (sexRule == SexRule::RarelyFemale)
        male = !HelperMaths::oneInXChance(100);
    auto member = std::make_shared<Kind>();
    member->init();
    std::string first =
        (male ? names.getMaleFirstNameFromCountry(country) : names.getFemaleFirstNameFromCountry(country))
            .value_or("");
    std::string surname = names.getSurnameFromCountry(country).value_or("");
    member->buildStaffWithReputation(reputation, male, first, surname);
    return member;
}

PeopleBuilder::StaffPtr PeopleBuilder::generateDoctor(int32_t r) {
    return makeStaff<StaffDoctor>(r, SexRule::EvenChance);
}
PeopleBuilder::StaffPtr PeopleBuilder::generateManager(int32_t r) {
    return makeStaff<StaffManager>(r, SexRule::RarelyFemale);
}
PeopleBuilder::StaffPtr PeopleBuilder::generateTrainerOffense(int32_t r) {
    return makeStaff<StaffTrainerAttack>(r, SexRule::Male);
}
PeopleBuilder::StaffPtr PeopleBuilder::generateTrainerDefense(int32_t r) {
    return makeStaff<StaffTrainerDefense>(r, SexRule::Male);
}
PeopleBuilder::StaffPtr PeopleBuilder::generateFitnessCoach(int32_t r) {
    return makeStaff<StaffFitnessCoach>(r, SexRule::EvenChance);
}

PeopleBuilder::StaffPtr PeopleBuilder::isWorthAddingStaff(const StaffPtr& candidate,
                                                          const StaffPtr& previous) {
    if (!previous) return candidate;
    if (candidate->getFeatureDesc() == previous->getFeatureDesc()) return nullptr;
    if (candidate->getWageDesc() == previous->getWageDesc()) return nullptr;
    return candidate;
}

std::vector<PeopleBuilder::StaffPtr> PeopleBuilder::generateGameStaff() {
    using Generator = StaffPtr (*)(int32_t);
    const Generator kinds[] = {generateDoctor, generateManager, generateTrainerOffense,
                               generateTrainerDefense, generateFitnessCoach};
    StaffPtr previous[5];
    std::vector<StaffPtr> pool;
    for (int32_t reputation = 1; reputation <= 99; ++reputation) {
        for (size_t k = 0; k < 5; ++k) {
            if (StaffPtr kept = isWorthAddingStaff(kinds[k](reputation), previous[k])) {
                pool.push_back(kept);
                previous[k] = kept;
            }
        }
    }
    std::stable_sort(pool.begin(), pool.end(), [](const StaffPtr& a, const StaffPtr& b) {
        if (a->reputation() != b->reputation()) return a->reputation() > b->reputation();
        return a->surname() < b->surname();
    });
    platform::logLine("Staff created count: %d", static_cast<int>(pool.size()));
    return pool;
}

}  // namespace velmora

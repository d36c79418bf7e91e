// Makes the generated people of a career: computer boxers around an average reputation
// (nationality, fitting name, random face, 32 levels with peaks, specials) and the pool of
// hireable staff. Stateless.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "career/AvatarContainer.h"
#include "career/BoxingPerson.h"
#include "career/StaffPerson.h"

namespace velmora {

class PeopleBuilder {
public:
    using StaffPtr = std::shared_ptr<StaffPerson>;

    // Average reputations are clamped to 0..99.
    static std::shared_ptr<BoxingPerson> generateBoxerWithAvgReputation(int32_t avgReputation);
    static std::shared_ptr<BoxingPerson> generateBoxer(const std::string& firstName,
                                                       const std::string& surname,
                                                       const std::string& countryCode, int32_t avgReputation,
                                                       std::shared_ptr<AvatarContainer> avatar,
                                                       int32_t peakAbilityCount);
    // `count` whole numbers 0..99 summing to count x average (the average clamped to 0..99).
    static std::vector<int32_t> generateAbilityArray(int32_t count, int32_t average);
    static std::string getNameCountryCode(const std::string& code, bool allowForeignName);

    static std::vector<int32_t> generateSpecials(int32_t avgReputation);
    static int32_t getSpecialCount(int32_t avgReputation);
    static int32_t getSpecialMedalMin(int32_t avgReputation);
    static int32_t getSpecialMedalMax(int32_t avgReputation);

    // The hireable pool, highest reputation first.
    static std::vector<StaffPtr> generateGameStaff();
    static StaffPtr generateDoctor(int32_t reputation);
    static StaffPtr generateManager(int32_t reputation);
    static StaffPtr generateTrainerOffense(int32_t reputation);
    static StaffPtr generateTrainerDefense(int32_t reputation);
    static StaffPtr generateFitnessCoach(int32_t reputation);
    // The candidate when it differs from the previous kept member of its kind in both its
    // feature text and its wage text; nullptr otherwise.
    static StaffPtr isWorthAddingStaff(const StaffPtr& candidate, const StaffPtr& previous);

private:
    enum class SexRule { EvenChance, RarelyFemale, Male };
    template <class Kind>
    static StaffPtr makeStaff(int32_t reputation, SexRule sexRule);
    static int32_t drawPeakCount();
    static void addPeaks(BoxingPerson& boxer, int32_t avgReputation, int32_t peakCount);
};

}  // namespace velmora

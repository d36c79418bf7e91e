// A staff member: a Person with a reputation 1 to 99, a portrait number, a minimum
// contract and a weekly wage. Only the five leaf kinds (manager, doctor, fitness coach,
// defence trainer, attack trainer) are ever created.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <typeindex>

#include "career/Person.h"
#include "platform/text/StyledText.h"

namespace velmora {

class UserManager;

class StaffPerson : public Person {
public:
    StaffPerson() = default;

    // Which of the five kinds the member is (compare with typeid(StaffDoctor) and so on).
    std::type_index kind() const { return typeid(*this); }

    // The member's own weekly step in the career that employs him; kinds override.
    virtual void weeklyProcessing(UserManager&) {}

    // Fills a freshly created member: names, country "SCO", reputation, a portrait of that
    // sex, the minimum contract and the wage that follow from the reputation.
    void buildStaffWithReputation(int32_t reputation, bool male, const std::string& firstName,
                                  const std::string& surname);
    void signContractMinWeeks(int32_t weeks, int32_t wage);

    int32_t getReputation() const { return reputation_; }
    int32_t getTerminateContractCost() const;
    // The wage the member's reputation earns (the argument is not used).
    int32_t calcWage(int32_t ignored) const;
    virtual int32_t getMinContractLenMonths() const = 0;
    virtual int32_t getMaxWage() const = 0;

    // The plain one-line description of the member's effect; none for the base kind.
    virtual std::optional<std::string> getFeatureDesc() const { return std::nullopt; }
    // The part of the feature text that the screens highlight (the value).
    virtual std::optional<std::string> getFeatureHighlight() const { return std::nullopt; }
    // The feature text as shown: light grey at 13 points, the value in white at 14 points.
    std::optional<platform::StyledText> getFeatureDescStyled() const;
    std::string getWageDesc() const;
    std::string getMinContractDesc() const;

    // The staff multiplier: GRID_LOOKUP_STAFF_ABILITY_MULTI at the reputation, 0 to 1.
    float staffMultiplier() const;

    int32_t reputation() const { return reputation_; }
    int32_t avatarIndx() const { return avatarIndx_; }
    int32_t minTerminateWeeks() const { return minTerminateWeeks_; }
    void setMinTerminateWeeks(int32_t weeks) { minTerminateWeeks_ = weeks; }
    int32_t wagePerWeek() const { return wagePerWeek_; }

    void encodeWithCoder(platform::KeyedArchiver& coder) const override;
    void initWithCoder(platform::KeyedUnarchiver& coder) override;

private:
    // The saved fields, each named once: written through an ArchiveWriter, read through an
    // ArchiveReader.
    template <class Self, class Io>
    static void serialise(Self& self, Io io);
    // Brings what a load read back within this class's rules.
    void validate();

protected:
    // Months drawn for a band: 1 to 3 (below 20), else one of two values.
    static int32_t drawMonths(int32_t low, int32_t high);
    static int32_t drawOneToThree();

private:
    int32_t reputation_ = 0;
    int32_t avatarIndx_ = 0;
    int32_t minTerminateWeeks_ = 0;
    int32_t wagePerWeek_ = 0;
};

}  // namespace velmora

// A staff member's contract, wage and their texts.
#include "career/StaffPerson.h"

#include <algorithm>
#include <cctype>

#include "career/AvatarManager.h"
#include "career/SafeConvert.h"
#include "career/WorldTables.h"
#include "foundation/Helper.h"
#include "foundation/HelperMaths.h"
#include "foundation/LanguageHelper.h"
#include "platform/archive/ArchiveReader.h"
#include "platform/archive/ArchiveWriter.h"

namespace velmora {

namespace {
std::string capitalised(std::string text) {
    if (!text.empty()) text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    return text;
}
}  // namespace

void StaffPerson::buildStaffWithReputation(int32_t reputation, bool male, const std::string& firstName,
                                           const std::string& surname) {
    setName(firstName, surname);
    setCountryCode("SCO");
    reputation_ = reputation;
    const AvatarManager& avatars = WorldTables::avatars();
    avatarIndx_ = male ? avatars.getRandomMaleAvatar() : avatars.getRandomFemaleAvatar();
    minTerminateWeeks_ = getMinContractLenMonths() * 4;
    wagePerWeek_ = calcWage(reputation);
}

void StaffPerson::signContractMinWeeks(int32_t weeks, int32_t wage) {
    minTerminateWeeks_ = weeks;
    wagePerWeek_ = wage;
}

int32_t StaffPerson::getTerminateContractCost() const {
    if (minTerminateWeeks_ <= 0) return 0;
    return clampedInt(static_cast<double>(minTerminateWeeks_) * wagePerWeek_);
}

float StaffPerson::staffMultiplier() const {
    return static_cast<float>(WorldTables::lookupGrid("GRID_LOOKUP_STAFF_ABILITY_MULTI", reputation_));
}

int32_t StaffPerson::calcWage(int32_t) const {
    float wage = staffMultiplier() * static_cast<float>(getMaxWage());
    if (wage < 50.0f) wage = 50.0f;
    return Helper::roundMoney(clampedInt(wage));
}

std::optional<platform::StyledText> StaffPerson::getFeatureDescStyled() const {
    auto text = getFeatureDesc();
    if (!text) return std::nullopt;
    return Helper::highlightWithAttributeFont(
        *text, platform::Colour::grey(0.75), {"AvenirNextCondensed-Regular", 13},
        getFeatureHighlight().value_or(""), platform::colours::white, {"AvenirNextCondensed-Medium", 14});
}

std::string StaffPerson::getWageDesc() const {
    return Helper::moneyToShorthand(wagePerWeek_) + " " + LanguageHelper::get("MiscPerWeekShort");
}

std::string StaffPerson::getMinContractDesc() const {
    if (minTerminateWeeks_ <= 0) return LanguageHelper::get("MiscNotApplicable");
    if (minTerminateWeeks_ > 3)
        return std::to_string(minTerminateWeeks_ / 4) + " " + capitalised(LanguageHelper::get("MiscMonth"));
    return std::to_string(minTerminateWeeks_) + " " + capitalised(LanguageHelper::get("MiscWeek"));
}

int32_t StaffPerson::drawOneToThree() {
    return HelperMaths::randomInt(1, 4);
}

int32_t StaffPerson::drawMonths(int32_t low, int32_t high) {
    return HelperMaths::randomBoolean() ? low : high;
}

template <class Self, class Io>
void StaffPerson::serialise(Self& self, Io io) {
    io.int32("StaffPerson.reputation", self.reputation_);
    io.int32("StaffPerson.avatarIndx", self.avatarIndx_);
    io.int32("StaffPerson.minTerminateWeeks", self.minTerminateWeeks_);
    io.int32("StaffPerson.wagePerWeek", self.wagePerWeek_);
}

void StaffPerson::encodeWithCoder(platform::KeyedArchiver& coder) const {
    Person::encodeWithCoder(coder);
    serialise(*this, platform::ArchiveWriter(coder));
}

void StaffPerson::initWithCoder(platform::KeyedUnarchiver& coder) {
    Person::initWithCoder(coder);
    serialise(*this, platform::ArchiveReader(coder));
    validate();
}

void StaffPerson::validate() {
    // Reputation drives table lookups and the market's rules: keep it within 1..99.
    reputation_ = std::clamp(reputation_, 1, 99);
    if (avatarIndx_ < 1 || avatarIndx_ > AvatarManager::kPortraitCount) avatarIndx_ = 1;
    minTerminateWeeks_ = std::max(minTerminateWeeks_, 0);
    wagePerWeek_ = std::max(wagePerWeek_, 0);
}

}  // namespace velmora

// The catalogue of the 58 special abilities: medal costs, in-use times, manual or passive,
// their text keys and icons. Built once per career load and shared by the career screens,
// the generation of computer boxers and the fight engine (which owns what the specials do).
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "career/SpecialAbility.h"

namespace velmora {

class SpecialAbilityHandler {
public:
    // Builds the catalogue, then logs its totals.
    SpecialAbilityHandler();

    // The 58 entries in catalogue order.
    static std::vector<SpecialAbility> buildSpecials();

    // The entry with that number, or nullptr when the catalogue has none.
    const SpecialAbility* getSpecialForType(SpecialType type) const;
    // Entries with min <= medal cost <= max, in catalogue order, leaving out the specials
    // that only act on the career after a fight (15, 23, 24, 25).
    std::vector<SpecialAbility> getCpuEligibleSpecialsWithMin(int min, int max) const;

    // The texts of "Special_<stem>Title" / "Special_<stem>Desc"; none above 57.
    static std::optional<std::string> getSpecialTitle(SpecialType type);
    static std::optional<std::string> getSpecialDesc(SpecialType type);
    // The text-key stem of a special ("Evade1"); none above 57.
    static std::optional<std::string> getSpecialKeyStem(SpecialType type);
    // The icon image name ("SpecialEvade", "SpecialEvadeBW"); none outside the catalogue.
    static std::optional<std::string> getSpecialIcon(SpecialType type, bool bw);

    // Logs "Total Specials:%d" and "Total Medal Cost:%d".
    void debug() const;
    // The sum of every entry's medal cost.
    int totalMedalCost() const;

    const std::vector<SpecialAbility>& specials() const { return specials_; }

private:
    std::vector<SpecialAbility> specials_;
};

}  // namespace velmora

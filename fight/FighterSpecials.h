// The equipped specials of one fighter in their in-fight state, in the boxer's slot order.
#pragma once
#include <vector>

#include "career/SpecialAbilityHandler.h"
#include "fight/FighterSpecial.h"

namespace velmora {

class FighterSpecials {
public:
    FighterSpecials() = default;
    // Each number becomes a special from the catalogue; numbers it does not hold are skipped.
    FighterSpecials(const std::vector<SpecialType>& types, const SpecialAbilityHandler& catalogue);
    // From the world's catalogue.
    explicit FighterSpecials(const std::vector<SpecialType>& types);

    static std::vector<FighterSpecial> buildFromSpecialTypes(const std::vector<SpecialType>& types,
                                                             const SpecialAbilityHandler& catalogue);
    // The catalogue a fight uses.
    static const SpecialAbilityHandler& catalogue();

    void timeElapsed(float seconds);
    // In-use times run on only with fight time; nothing changes at a round break.
    void newRound() {}

    FighterSpecial* getSpecial(SpecialType type);
    const FighterSpecial* getSpecial(SpecialType type) const;
    bool isSpecialInUse(SpecialType type) const;
    // The entry when it exists and is available, else nullptr.
    FighterSpecial* getSpecialAvailable(SpecialType type);
    bool isSpecialAvailable(SpecialType type) const;

    void debug() const;

    std::vector<FighterSpecial>& specials() { return specials_; }
    const std::vector<FighterSpecial>& specials() const { return specials_; }

private:
    std::vector<FighterSpecial> specials_;
};

}  // namespace velmora

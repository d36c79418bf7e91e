// Made-up boxers and bouts of a chosen standing.
#include "fight/SeededBouts.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "career/BoxingPerson.h"
#include "career/SpecialAbilityHandler.h"
#include "fight/FightReward.h"
#include "fight/Fighter.h"

namespace velmora {

namespace {

// Builds made-up boxers and puts two of them into a bout. A level and a draw number fix a boxer's
// abilities and up to four specials, which become a profile; the bout wraps two such profiles in
// fighters and hands them, with a fixed reward, to a configuration whose round count the caller
// chooses.
class FixedRoundsConfig : public FightConfig {
public:
    explicit FixedRoundsConfig(int32_t rounds) : rounds_(rounds) {}
    int32_t getRoundCount() override { return rounds_; }
    int32_t getRoundDuration() override { return 180; }

private:
    int32_t rounds_;
};

}  // namespace

FighterProfile SeededBouts::boxer(int level, bool user, uint32_t draw) {
    BoxingPerson person;
    person.init();
    person.setName("Seeded", user ? "Player" : "Opponent");
    person.setCountryCode("GBR");
    // The draw shifts all abilities of a boxer together by -3 to 3, and the spread tells them
    // apart. Level 50 with draw 9 gives 50 + 2 - 3 = 49 plus the spread, kept within 0 to 99.
    auto l = [&](int spread) { return std::clamp(level + static_cast<int>(draw % 7) - 3 + spread, 0, 99); };
    person.setAbilities(l(0), l(1), l(-1), l(2), l(0), l(1), l(-2), l(0), l(3), l(0), l(-1), l(1), l(2), l(0),
                        l(-1), l(1), l(0), l(2), l(-2), l(1), l(-1), l(0), l(1), l(2), l(0), l(-1), l(1),
                        l(0), l(2), l(1), l(-1), l(0));
    static const SpecialAbilityHandler catalogue;
    const auto eligible = catalogue.getCpuEligibleSpecialsWithMin(0, 4 + level / 10);
    std::vector<int32_t> specials;
    // Steps through the eligible list by 13 from a start set by the draw: draw 2 with 20 entries
    // takes places 14, 7, 0 and 13. A list shorter than four repeats entries, and an empty one
    // leaves no specials.
    for (size_t i = 0; i < 4 && !eligible.empty(); ++i)
        specials.push_back(
            static_cast<int32_t>(eligible[(draw * 7 + i * 13) % eligible.size()].specialType()));
    person.setSpecialAbilities(specials);
    FighterProfile profile = FighterProfile::fromBoxingPerson(person);
    profile.userFighter = user;
    return profile;
}

std::shared_ptr<FightConfig> SeededBouts::bout(int cpuLevel, int userLevel, uint32_t draw, int32_t rounds) {
    auto config = std::make_shared<FixedRoundsConfig>(rounds);
    // Each boxer draws from the game stream: one per statement, so every compiler makes them
    // in the same order.
    auto cpu = std::make_shared<Fighter>(boxer(cpuLevel, false, draw));
    // The next draw number gives this boxer a different shift even when both levels are equal.
    auto user = std::make_shared<Fighter>(boxer(userLevel, true, draw + 1));
    config->setFighters(std::move(cpu), std::move(user), std::make_shared<FightReward>(100000, 5, 5, 5, 1));
    return config;
}

}  // namespace velmora

// Shared helpers of the fight tests: hand-made fighters and bouts, scripted draws.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "fight/FightConfig.h"
#include "fight/Fighter.h"
#include "platform/random/RandomSource.h"
#include "platform/runloop/RunLoop.h"

namespace velmora::test {

// The 32-bit draw that makes HelperMaths::randomFloat0to1 give u.
inline uint32_t drawFor(double u) {
    return static_cast<uint32_t>(u * 4294967296.0);
}

// Scripts the next game draws.
inline void script(std::vector<uint32_t> draws) {
    platform::RandomSource::game().script(std::move(draws));
}

// A middling boxer: every value set, no specials.
inline FighterProfile profile(const std::string& surname, bool user, std::vector<SpecialType> specials = {}) {
    FighterProfile p;
    p.nameFull = "Sam " + surname;
    p.nameInitial = "S. " + surname;
    p.countryCode = "GBR";
    p.userFighter = user;
    p.reputation = 40;
    p.evade = 0.1f;
    p.block = 0.2f;
    p.roll = 0.2f;
    p.maxHealth = 500;
    p.roundRecovery = 20;
    p.beatCount = 0.5f;
    p.knockdownRecovery = 100;
    p.energyTotal = 100;
    p.energyCapacity = 100;
    p.energyRoundRecovery = 20;
    p.energyFightRecovery = 30;
    p.punches = {
        {{0.8f, 10, 3, 1}, {0.7f, 20, 6, 2}, {0.6f, 30, 8, 3}, {0.5f, 40, 10, 4}, {0.4f, 60, 15, 6}}};
    p.specials = std::move(specials);
    return p;
}

inline std::shared_ptr<Fighter> fighter(const std::string& surname, bool user,
                                        std::vector<SpecialType> specials = {}) {
    return std::make_shared<Fighter>(profile(surname, user, std::move(specials)));
}

// A plain configuration of `rounds` rounds of `seconds` between two hand-made fighters.
class TestFightConfig : public FightConfig {
public:
    TestFightConfig(int32_t rounds, int32_t seconds) : rounds_(rounds), seconds_(seconds) {}
    int32_t getRoundCount() override { return rounds_; }
    int32_t getRoundDuration() override { return seconds_; }
    int overs = 0;

protected:
    void applyFightOver() override { ++overs; }

private:
    int32_t rounds_;
    int32_t seconds_;
};

inline std::shared_ptr<TestFightConfig> bout(std::shared_ptr<Fighter> left, std::shared_ptr<Fighter> right,
                                             int32_t rounds = 4, int32_t seconds = 180) {
    auto config = std::make_shared<TestFightConfig>(rounds, seconds);
    config->setFighters(std::move(left), std::move(right), std::make_shared<FightReward>(1000, 3, 3, 3, 1));
    return config;
}

// A fresh virtual main run loop and a seeded game stream for each test.
inline void freshWorld(uint64_t seed = 1) {
    platform::RunLoop::resetMain();
    platform::RandomSource::game().seed(seed);
}

}  // namespace velmora::test

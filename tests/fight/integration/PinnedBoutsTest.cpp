// Seeded bouts replayed and compared with committed digests: boxers of four standings at the
// slowest and fastest speed, a stoppage and a draw. A change to the fight rules, the computer
// opponent, the judges or the random draws shows here as the part of the bout that moved.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include "../FightTestSupport.h"
#include "career/CareerHost.h"
#include "fight/FightStats.h"
#include "fight/Fighter.h"
#include "fight/HeadlessBout.h"
#include "fight/SeededBouts.h"
#include "support/PinnedDigest.h"

namespace velmora::test {
namespace {

struct BoutCase {
    const char* name;
    int cpuLevel, userLevel;
    uint32_t draw;
    int32_t rounds;
    int speed;
    enum class Ending { Any, Stoppage, Draw } ending = Ending::Any;
};

// Exact float text, so the digest does not depend on printf rounding.
std::string exact(double v) {
    char text[40];
    std::snprintf(text, sizeof text, "%a", v);
    return text;
}

std::string resultPart(const FightConfig& config, const HeadlessBoutOutcome& outcome) {
    const bool leftWon = config.winner() && config.winner() == config.fighterLeft();
    return "cause " + std::to_string(static_cast<int>(config.fightCause())) + " winner " +
           (config.winner() ? (leftWon ? "left" : "right") : "none") + " verdict " +
           std::to_string(outcome.verdict) + " rounds " + std::to_string(outcome.rounds) + " knockdowns " +
           std::to_string(outcome.knockdowns) + " frames " + std::to_string(outcome.frames);
}

std::string punchesPart(const FightStats& stats) {
    std::string text;
    for (const RoundStats& round : stats.roundStats())
        for (const auto* side : {stats.leftFighter().get(), stats.rightFighter().get()}) {
            const FighterStats& f = stats.getFighterStatsForRead(*side, round);
            for (int type = 0; type < 5; ++type)
                text += f.stats(static_cast<PunchType>(type)).toDebugString() + "\n";
            text += "kd " + std::to_string(f.knockdowns()) + "\n";
        }
    return text;
}

std::string cardsPart(FightConfig& config, const FightStats& stats, bool decision) {
    if (!decision) return "stoppage";
    std::string text;
    for (const RefScorecard& judge : config.getScorecard(stats).refScorecards())
        text += judge.toString() + "\n";
    return text;
}

std::string fightersPart(const FightConfig& config) {
    std::string text;
    for (const auto* f : {config.fighterLeft().get(), config.fighterRight().get()})
        text += exact(f->getDamagePercent()) + " " + exact(f->energy().getEnergyAsPercent()) + "\n";
    return text;
}

class PinnedBoutsTest : public ::testing::TestWithParam<BoutCase> {
protected:
    // Building the career root draws from the game stream; the game has it before any bout,
    // so build it before seeding, or the first bout of a run would differ from the others.
    static void SetUpTestSuite() {
        host_ = std::make_unique<CareerHost>();
        host_->root();
    }
    static void TearDownTestSuite() { host_.reset(); }

    static inline std::unique_ptr<CareerHost> host_;
};

TEST_P(PinnedBoutsTest, ReplaysAsPinned) {
    const BoutCase& c = GetParam();
    freshWorld(c.draw);
    auto config = SeededBouts::bout(c.cpuLevel, c.userLevel, c.draw, c.rounds);
    HeadlessBout bout(config, {1.0 / 60, c.speed, false, false});
    const HeadlessBoutOutcome outcome = bout.run();
    ASSERT_TRUE(outcome.finished);
    const FightStats& stats = *bout.session()->fightStats();
    if (c.ending == BoutCase::Ending::Stoppage) {
        EXPECT_FALSE(outcome.decision);
    }
    if (c.ending == BoutCase::Ending::Draw) {
        EXPECT_TRUE(outcome.decision && !config->winner());
    }

    PinnedDigest digest(std::string("bout-") + c.name);
    digest.add("result", resultPart(*config, outcome));
    digest.add("punches", punchesPart(stats));
    digest.add("cards", cardsPart(*config, stats, outcome.decision));
    digest.add("fighters", fightersPart(*config));
    for (const std::string& difference : digest.differences()) ADD_FAILURE() << difference;
}

// The stoppage and the draw are seeds known to end that way; the test checks they still do.
INSTANTIATE_TEST_SUITE_P(
    Bouts, PinnedBoutsTest,
    ::testing::Values(
        BoutCase{"class10-speed1", 10, 10, 1, 12, 1}, BoutCase{"class10-speed32", 10, 10, 1, 12, 32},
        BoutCase{"class35-speed1", 35, 35, 2, 12, 1}, BoutCase{"class35-speed32", 35, 35, 2, 12, 32},
        BoutCase{"class60-speed1", 60, 60, 3, 12, 1}, BoutCase{"class60-speed32", 60, 60, 3, 12, 32},
        BoutCase{"class90-speed1", 90, 90, 4, 12, 1}, BoutCase{"class90-speed32", 90, 90, 4, 12, 32},
        BoutCase{"stoppage", 30, 70, 392, 4, 32, BoutCase::Ending::Stoppage},
        BoutCase{"draw", 30, 30, 1, 1, 32, BoutCase::Ending::Draw}),
    [](const auto& info) {
        std::string name = info.param.name;
        for (char& ch : name)
            if (ch == '-') ch = '_';
        return name;
    });

}  // namespace
}  // namespace velmora::test

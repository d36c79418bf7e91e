// The fight configuration without a career: scaled purses, results and packages, the judges'
// cards kept once, settling once, and the archive forms of the purse and the bout record.
#include <gtest/gtest.h>

#include "FightTestSupport.h"
#include "career/BoxingPerson.h"
#include "career/CareerArchive.h"
#include "fight/FightArchive.h"
#include "fight/FightStats.h"
#include "fight/Result.h"
#include "support/ArchiveRoundTrip.h"

using namespace velmora;
using namespace velmora::test;

namespace {

class FightConfigTest : public ::testing::Test {
protected:
    void SetUp() override { freshWorld(9); }
};

}  // namespace

TEST_F(FightConfigTest, DrawAndLosePursesAreScaledFromTheWinPurse) {
    struct Row {
        FightReward win;
        float share;
        FightReward expected;
    };
    const std::vector<Row> rows = {
        {{1234567, 10, 0, 1, 2}, 0.75f, {920000, 8, 0, 1, 0}},
        {{1234567, 10, 0, 1, 2}, 0.5f, {610000, 5, 0, 1, 0}},
        {{0, 0, 0, 0, 3}, 0.75f, {0, 0, 0, 0, 0}},
        {{987, 1, 2, 3, 0}, 0.5f, {490, 1, 1, 2, 0}},
    };
    for (const Row& row : rows) {
        auto scaled = FightReward::getRewardsAsPercent(&row.win, row.share);
        EXPECT_EQ(scaled->money(), row.expected.money());
        EXPECT_EQ(scaled->shardsOff(), row.expected.shardsOff());
        EXPECT_EQ(scaled->shardsDef(), row.expected.shardsDef());
        EXPECT_EQ(scaled->shardsFit(), row.expected.shardsFit());
        // Medals belong to the win alone: even a win purse of nothing but 3 medals scales to an
        // empty one.
        EXPECT_EQ(scaled->medals(), 0);
    }
    // A missing win purse still yields a purse object, so the caller may read it without a null
    // check.
    EXPECT_TRUE(FightReward::getRewardsAsPercent(nullptr, 0.75f)->isEmpty());
}

TEST_F(FightConfigTest, ResultsAndThePurseEachSideTakes) {
    auto config = bout(fighter("Cpu", false), fighter("User", true));
    const auto& cpu = config->fighterLeft();
    const auto& user = config->fighterRight();
    // The sides are told apart by the fighter's own flag, the second argument of fighter().
    EXPECT_EQ(config->getCpuFighter(), cpu);
    EXPECT_EQ(config->getUserFighter(), user);
    EXPECT_EQ(config->getRoundCount(), 4);

    // A null winner means a draw. didUserLose is true for it as well, so code that treats the two
    // differently has to ask didUserDraw first.
    config->setResult(nullptr, FightCause::SD);
    EXPECT_TRUE(config->didUserDraw());
    EXPECT_TRUE(config->didUserLose());
    EXPECT_FALSE(config->didUserWin());
    EXPECT_EQ(config->getRewardPackageForFighter(user.get()), config->drawReward());

    // A second setResult replaces the first, and the purse lookup follows the new winner at once.
    config->setResult(cpu, FightCause::KO);
    EXPECT_EQ(config->getRewardPackageForFighter(user.get()), config->loseReward());
    EXPECT_EQ(config->getRewardPackageForFighter(cpu.get()), config->winReward());
    EXPECT_TRUE(config->didUserLose());
    EXPECT_FALSE(config->didUserDraw());

    // Two computer boxers: nobody is the player's, so nothing was won, drawn or lost.
    auto both = bout(fighter("A", false), fighter("B", false));
    both->setResult(nullptr, FightCause::UD);
    EXPECT_EQ(both->getUserFighter(), nullptr);
    // Losing cannot be just "did not win": with no player in the bout that would wrongly come out
    // true.
    EXPECT_FALSE(both->didUserDraw() || both->didUserLose() || both->didUserWin());
}

TEST_F(FightConfigTest, TheCardsAreBuiltOnceAndTheFightSettledOnce) {
    auto config = bout(fighter("Cpu", false), fighter("User", true));
    FightStats stats(config->fighterLeft(), config->fighterRight());
    // Both sides land the same jab, so the punches alone favour nobody when the cards are made.
    stats.punchWithFighter(*config->fighterRight(), config->fighterRight()->punchJab(),
                           PunchResult(PunchResultType::Hit, 10, false));
    stats.punchWithFighter(*config->fighterLeft(), config->fighterLeft()->punchJab(),
                           PunchResult(PunchResultType::Hit, 10, false));
    const Scorecard& first = config->getScorecard(stats);
    const int32_t verdict = first.getWinner();
    // Compares addresses, not contents: each call must hand back the very same card object.
    for (int i = 0; i < 20; ++i) EXPECT_EQ(&config->getScorecard(stats), &first);
    config->recordDecision(stats);
    const auto winner = config->winner();
    const FightCause cause = config->fightCause();
    // The repeated call must leave the winner and the cause as they were, since the result is
    // drawn from the kept cards.
    config->recordDecision(stats);
    EXPECT_EQ(config->winner(), winner);
    EXPECT_EQ(config->fightCause(), cause);
    EXPECT_EQ(config->getScorecard(stats).getWinner(), verdict);

    // The first call settles and returns true, later ones return false. The counter in the test's
    // config shows that the settling step itself ran once.
    EXPECT_TRUE(config->fightOver());
    EXPECT_FALSE(config->fightOver());
    EXPECT_EQ(config->overs, 1);
}

TEST_F(FightConfigTest, PurseAndBoutRecordArchives) {
    // The classes have to be registered before the first round trip, or the archive has no way to
    // rebuild the objects by class.
    registerFightArchiveClasses();
    registerCareerCoreClasses();  // the boxers inside a bout record
    // Five different values, so two fields swapped between writing and reading would show.
    auto purse = std::make_shared<FightReward>(5000, 1, 2, 3, 4);
    auto back = archiveRoundTrip(purse);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->money(), 5000);
    EXPECT_EQ(back->shardsOff(), 1);
    EXPECT_EQ(back->shardsDef(), 2);
    EXPECT_EQ(back->shardsFit(), 3);
    EXPECT_EQ(back->medals(), 4);

    auto left = std::make_shared<BoxingPerson>();
    left->setName("Al", "Left");
    auto right = std::make_shared<BoxingPerson>();
    right->setName("Bo", "Right");
    // The sign names the corner: -1 is left, 1 is right, and 0 is a draw, which has neither a
    // winner nor a loser.
    for (int32_t winner : {-1, 0, 1}) {
        auto record = std::make_shared<Result>(3, left, right, winner, 4);
        auto read = archiveRoundTrip(record);
        ASSERT_TRUE(read);
        EXPECT_EQ(read->boxingClass(), 3u);
        EXPECT_EQ(read->cause(), 4u);
        EXPECT_EQ(read->winner(), winner);
        // An assertion, because the next lines read through both boxers.
        ASSERT_TRUE(read->left() && read->right());
        EXPECT_EQ(read->left()->surname(), "Left");
        if (winner == 0) {
            EXPECT_EQ(read->getWinner(), nullptr);
            EXPECT_EQ(read->getLoser(), nullptr);
        } else {
            EXPECT_EQ(read->getWinner()->surname(), winner < 0 ? "Left" : "Right");
            EXPECT_EQ(read->getLoser()->surname(), winner < 0 ? "Right" : "Left");
        }
    }
}

// The leaderboard wrapper: the four sign-in outcomes, the score conversion, and what the
// leaderboard button may send.
#include <gtest/gtest.h>

#include <cmath>
#include <ctime>
#include <limits>

#include "platform/leaderboard/LocalLeaderboard.h"
#include "shell/GameCenterHelper.h"
#include "support/TestSupport.h"

namespace velmora {
namespace {

using platform::LocalLeaderboard;

// Drives the leaderboard helper against the local leaderboard, with the captured log showing what
// was reported. The fixture resets the shared helper and board around each of its tests, and
// signing in is what supplies the board's identifier. Reputation is first clamped, then turned
// into a whole number, then stored as a row, and the tests check these steps both apart and
// together. The presenter here just counts the login screens it is handed.
struct RecordingPresenter : GameCenterDelegate {
    int logins = 0;
    void gcShowLogin(const GameCenterLoginScreen&) override { ++logins; }
};

struct GameCenterHelperTest : ::testing::Test {
    // As a member it is set up before SetUp and removed after TearDown, so both reloads of the
    // board happen while the temporary folder is in place.
    test::TempDocuments docs;
    void SetUp() override {
        // The helper and the board are shared by the whole process, so state left by one test
        // would otherwise reach the next.
        GameCenterHelper::closeFactory();
        LocalLeaderboard::shared().reload();
    }
    void TearDown() override {
        GameCenterHelper::closeFactory();
        LocalLeaderboard::shared().reload();
    }
    static GameCenterHelper& helper() { return GameCenterHelper::sharedInstance(); }
    static void signIn() { helper().authenticateLocalUser(nullptr); }
};

TEST_F(GameCenterHelperTest, SignInWithTheLocalPlayerEnablesAndLoadsTheDefaultBoard) {
    test::CapturedLog log;
    EXPECT_FALSE(helper().gameCenterEnabled());
    signIn();
    EXPECT_TRUE(helper().gameCenterEnabled());
    EXPECT_EQ(helper().leaderboardIdentifier(), std::string(LocalLeaderboard::kDefaultLeaderboardId));
    EXPECT_TRUE(log.contains("Game Center Enabled"));
    EXPECT_TRUE(
        log.contains(std::string("_leaderboardIdentifier: ") + LocalLeaderboard::kDefaultLeaderboardId));
}

TEST_F(GameCenterHelperTest, TheHandlersOtherOutcomes) {
    RecordingPresenter presenter;
    const GameCenterLoginScreen login{"service"};
    // Starting enabled lets the first block prove that the flag is left alone and the second that
    // it is turned off.
    helper().setGameCenterEnabled(true);

    // A login screen with a presenter: only the presenter hears of it.
    {
        test::CapturedLog log;
        helper().handleAuthentication(&presenter, login, false);
        EXPECT_EQ(presenter.logins, 1);
        EXPECT_TRUE(helper().gameCenterEnabled());
        EXPECT_TRUE(log.lines().empty());
    }
    // A login screen and no presenter: disabled.
    {
        test::CapturedLog log;
        helper().handleAuthentication(nullptr, login, false);
        EXPECT_FALSE(helper().gameCenterEnabled());
        EXPECT_TRUE(log.contains("Game Center : Login required"));
    }
    // No login screen and not signed in: disabled.
    helper().setGameCenterEnabled(true);
    {
        test::CapturedLog log;
        helper().handleAuthentication(nullptr, std::nullopt, false);
        EXPECT_FALSE(helper().gameCenterEnabled());
        EXPECT_TRUE(log.contains("Game Center Disabled"));
        EXPECT_FALSE(helper().leaderboardIdentifier().has_value());
    }
}

TEST(GameCenterScoreTest, ScoresAreSentTimesAThousandCutTowardZero) {
    struct Case {
        float score;
        int64_t value;
    };
    // 1.0009 becomes 1000.9 and is cut to 1000. The nearest float to 57.3 lies slightly below it,
    // so 57300 comes out because the product is rounded to float; the same product in double would
    // be cut to 57299.
    const Case cases[] = {{0.01f, 10},     {99.0f, 99000}, {57.3f, 57300},
                          {1.0009f, 1000}, {0.0f, 0},      {-2.5f, -2500}};
    for (const Case& c : cases) EXPECT_EQ(GameCenterHelper::scoreValue(c.score), c.value) << c.score;
    // Converting NaN or an out-of-range float to an integer is undefined in C++, so these inputs
    // need their own handling: NaN gives 0 and the others stop at the ends of the range.
    EXPECT_EQ(GameCenterHelper::scoreValue(std::nanf("")), 0);
    EXPECT_EQ(GameCenterHelper::scoreValue(std::numeric_limits<float>::infinity()),
              std::numeric_limits<int64_t>::max());
    EXPECT_EQ(GameCenterHelper::scoreValue(-1e30f), std::numeric_limits<int64_t>::min());
}

TEST(GameCenterScoreTest, ReputationIsClampedToTheBoardsRange) {
    struct Case {
        float in;
        float out;
    };
    const Case cases[] = {{150.0f, 99.0f}, {99.0f, 99.0f}, {42.5f, 42.5f}, {0.02f, 0.02f},
                          {0.01f, 0.01f},  {0.0f, 0.01f},  {-7.0f, 0.01f}};
    for (const Case& c : cases) EXPECT_EQ(GameCenterHelper::clampReputation(c.in), c.out) << c.in;
    // NaN compares false with both bounds, so a plain clamp would let it through. It must end at
    // the lower bound.
    EXPECT_EQ(GameCenterHelper::clampReputation(std::nanf("")), 0.01f);
}

TEST_F(GameCenterHelperTest, WhileDisabledNothingIsSentOrLogged) {
    test::CapturedLog log;
    helper().reportScoreToLeaderboard(LocalLeaderboard::kDefaultLeaderboardId, 50.0f, "Kid Danny");
    helper().getScoreFromLeaderboard(LocalLeaderboard::kDefaultLeaderboardId);
    EXPECT_FALSE(helper().submitReputation(50.0f, "Kid Danny"));
    EXPECT_TRUE(log.lines().empty());
    EXPECT_TRUE(LocalLeaderboard::shared().entries(LocalLeaderboard::kDefaultLeaderboardId).empty());
    // Not even an empty score file may appear while the helper is disabled.
    EXPECT_FALSE(std::filesystem::exists(docs.path() / LocalLeaderboard::kFileName));
}

TEST_F(GameCenterHelperTest, TheLeaderboardButtonNeedsASignedInPlayerAndABoard) {
    // Sets the flag without the sign-in that loads the identifier, which shows that the flag alone
    // is not enough to submit.
    helper().setGameCenterEnabled(true);  // signed in, but no board known
    EXPECT_FALSE(helper().leaderboardAvailable());
    EXPECT_FALSE(helper().submitReputation(50.0f, "Kid Danny"));
    EXPECT_TRUE(helper().leaderboardEntries().empty());

    signIn();
    ASSERT_TRUE(helper().leaderboardAvailable());
    // Zero is raised to 0.01 before it is converted, hence the stored value 10.
    EXPECT_TRUE(helper().submitReputation(0.0f, "Kid Danny"));
    EXPECT_EQ(helper().leaderboardEntries().at(0).value, 10);
    // The two clock readings enclose the second submission, so its time stamp must fall between
    // them, ends included.
    const auto submittedFrom = static_cast<uint64_t>(std::time(nullptr));
    EXPECT_TRUE(helper().submitReputation(250.0f, "Kid Danny"));
    const auto submittedBy = static_cast<uint64_t>(std::time(nullptr));
    const auto rows = helper().leaderboardEntries();
    // Two submissions under one alias leave a single row. 250 is clamped to 99 and stored as
    // 99000, which is also the higher of the two, so this does not tell a latest-score rule from a
    // best-score rule.
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].value, 99000);
    EXPECT_EQ(rows[0].alias, "Kid Danny");
    EXPECT_EQ(rows[0].rank, 1);
    // The time of the submission, in seconds since 1970.
    EXPECT_GE(rows[0].context, submittedFrom);
    EXPECT_LE(rows[0].context, submittedBy);

    test::CapturedLog log;
    helper().getScoreFromLeaderboard(*helper().leaderboardIdentifier());
    EXPECT_TRUE(log.contains("Read Score:99000"));
}

TEST_F(GameCenterHelperTest, AFailedReportIsLogged) {
    // Without signing in, the report would return silently and the expected log line would be
    // missing.
    signIn();
    test::CapturedLog log;
    helper().reportScoreToLeaderboard("", 5.0f, "Kid Danny");
    EXPECT_EQ(log.lines().size(), 1u);
}

}  // namespace
}  // namespace velmora

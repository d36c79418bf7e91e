// The local leaderboard: sign-in, best score kept, ranking, and its file surviving restarts
// and damage.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/leaderboard/LocalLeaderboard.h"
#include "support/TestSupport.h"

namespace velmora::platform {
namespace {

// Each test drives the process-wide board returned by shared() against a property list in a
// temporary documents folder. Scores go in through reportScore and come back through entries and
// localPlayerEntry, with reload() standing in for a restart. The board outlives a single test, so
// the fixture reloads it before and after each one. A test that writes the file by hand has to
// reload before it reads.
constexpr const char* kBoard = LocalLeaderboard::kDefaultLeaderboardId;

struct LocalLeaderboardTest : ::testing::Test {
    test::TempDocuments docs;
    LocalLeaderboard& board = LocalLeaderboard::shared();
    // The docs member is already built when this runs, so the reload drops what an earlier test
    // left in the shared board.
    void SetUp() override { board.reload(); }
    void TearDown() override { board.reload(); }
    std::filesystem::path file() const { return docs.path() / LocalLeaderboard::kFileName; }
};

TEST_F(LocalLeaderboardTest, TheLocalPlayerIsSignedInWithTheDefaultBoard) {
    int calls = 0;
    board.authenticate([&](bool loginNeeded, bool authenticated) {
        ++calls;
        EXPECT_FALSE(loginNeeded);
        EXPECT_TRUE(authenticated);
    });
    // Counted right after the call: the callback has to run once, before authenticate returns. It
    // captures locals by reference, so it must not be kept for later.
    EXPECT_EQ(calls, 1);
    std::optional<std::string> id;
    board.loadDefaultLeaderboardIdentifier([&](std::optional<std::string> identifier, std::string error) {
        id = identifier;
        EXPECT_TRUE(error.empty());
    });
    // The optional starts empty, so a match also proves that the callback ran.
    EXPECT_EQ(id, std::string(kBoard));
}

TEST_F(LocalLeaderboardTest, KeepsTheBestScoreWithItsNameAcrossRestarts) {
    ASSERT_TRUE(board.reportScore(kBoard, 57300, 1000, "Kid Danny"));
    ASSERT_TRUE(board.reportScore(kBoard, 12000, 2000, "Marco Bell"));  // lower: kept out, name too
    ASSERT_TRUE(board.reportScore("other.board", 5, 3000, ""));
    board.reload();
    const auto mine = board.localPlayerEntry(kBoard);
    ASSERT_TRUE(mine.has_value());
    EXPECT_EQ(mine->value, 57300);
    EXPECT_EQ(mine->alias, "Kid Danny");
    // The context belongs to the winning report: 1000 came with 57300, while the refused 12000
    // leaves no trace of its 2000.
    EXPECT_EQ(mine->context, 1000u);
    EXPECT_EQ(mine->rank, 1);
    EXPECT_EQ(board.entries(kBoard).size(), 1u);
    ASSERT_TRUE(board.reportScore(kBoard, 99000, 4000, "Marco Bell"));
    board.reload();
    EXPECT_EQ(board.localPlayerEntry(kBoard)->value, 99000);
    EXPECT_EQ(board.localPlayerEntry(kBoard)->alias, "Marco Bell");
    EXPECT_EQ(board.localPlayerEntry("other.board")->value, 5);
    // This score was reported with an empty name, which the default alias replaces.
    EXPECT_EQ(board.localPlayerEntry("other.board")->alias, LocalLeaderboard::kDefaultAlias);
    EXPECT_TRUE(board.entries("unknown").empty());
}

TEST_F(LocalLeaderboardTest, EntriesAreRankedBestFirstAndBadRecordsAreSkipped) {
    // Ann and Bob are complete. Cy's value is text, dee is not a dictionary and broken.board is a
    // number, and none of these may cost the good records.
    const std::string xml = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0"><dict><key>velmora.reputation</key><dict>
<key>ann</key><dict><key>alias</key><string>Ann</string><key>value</key><integer>300</integer><key>context</key><integer>1</integer><key>date</key><real>10</real></dict>
<key>bob</key><dict><key>alias</key><string>Bob</string><key>value</key><integer>900</integer><key>context</key><integer>1</integer><key>date</key><real>20</real></dict>
<key>cy</key><dict><key>alias</key><string>Cy</string><key>value</key><string>lots</string></dict>
<key>dee</key><string>not a record</string>
</dict><key>broken.board</key><integer>3</integer></dict></plist>)";
    std::ofstream(file()) << xml;
    board.reload();
    ASSERT_TRUE(board.reportScore(kBoard, 500, 7, "Kid Danny"));
    const auto list = board.entries(kBoard);
    // Bob 900, the new local score 500 and Ann 300, ranked 1, 2 and 3.
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].alias, "Bob");
    EXPECT_EQ(list[1].playerId, LocalLeaderboard::kLocalPlayerId);
    EXPECT_EQ(list[2].alias, "Ann");
    for (size_t i = 0; i < list.size(); ++i) EXPECT_EQ(list[i].rank, static_cast<int>(i + 1));
    board.reload();  // the others' records survive our write
    EXPECT_EQ(board.entries(kBoard).size(), 3u);
}

TEST_F(LocalLeaderboardTest, AnUnreadableFileMeansNoScoresAndAFailedWriteChangesNothing) {
    std::ofstream(file()) << "\x01garbage<plist";
    board.reload();
    EXPECT_TRUE(board.entries(kBoard).empty());

    std::filesystem::remove(file());
    std::filesystem::create_directory(file());  // the rename onto it must fail
    board.reload();
    std::string error;
    EXPECT_FALSE(board.reportScore(kBoard, 100, 1, "Kid Danny", &error));
    EXPECT_FALSE(error.empty());
    // The refused 100 must not linger in memory either, or the list would differ from what was
    // saved.
    EXPECT_TRUE(board.entries(kBoard).empty());
    EXPECT_FALSE(board.reportScore("", 100, 1, "Kid Danny", &error));
}

}  // namespace
}  // namespace velmora::platform

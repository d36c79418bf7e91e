// The abilities hub's shard bars as drawn, after thirteen weeks of a career: every state
// (empty, part full, full, overfull, top level) shows its fill, colour, chevron and count
// from the first frame of a cell, and again when cells are reused by scrolling, by a reload
// and by an upgrade or a promotion. Every bar in view is checked against its ability on each
// frame, so a cell made while the list scrolls (whichever row it lands on) is seen too.
#include <algorithm>
#include <string>
#include <vector>

#include "AbilityScreenFixture.h"
#include "DrawnShardBars.h"
#include "careerscreens/AbilityRows.h"
#include "foundation/LanguageHelper.h"
#include "platform/ui/Layer.h"

namespace velmora::test {

namespace {

struct BarCase {
    int row;  // in the hub's list: the first rows are in view, the last ones below
    int32_t level, shards;
    const char* text;  // nullptr: the top level's "MAX" text
    double fraction;
    bool maxed;
};

// Rows 1 to 3 are the first defence abilities; 20 and 38 need the list scrolled.
const BarCase kCases[] = {
    {1, 1, 0, "0/2", 0, false},   {2, 1, 1, "1/2", 0.5, false},   {3, 1, 2, "2/2", 1, true},
    {20, 1, 12, "12/2", 1, true}, {38, 99, 20, nullptr, 1, true},
};

}  // namespace

class AbilityBarsTest : public AbilityScreenTest {
protected:
    void SetUp() override {
        AbilityScreenTest::SetUp();
        for (int week = 0; week < 13; ++week) {
            career().processWeek();
            career().userMessages()->readAllMessages();
        }
        for (const BarCase& c : kCases) {
            AbilityLevel& a = ability(keyAt(c.row));
            a.setCurrentLevel(c.level);
            a.setCurrentShards(c.shards);
        }
    }
    // The hub as its tab in the inbox's header opens it.
    void openFromTheInbox() {
        showAlone<platform::ui::ViewController>(GameViewFactory::messagesView());
        advance(0.6);
        dynamic_cast<RKViewController*>(top())->vcShow(GameViewFactory::abilityView());
        screen = topAs<AbilityViewController>();
        ASSERT_NE(screen, nullptr);
    }
    std::string keyAt(int row) const { return AbilityRows::rowKeys()[static_cast<size_t>(row)]; }
    platform::ui::TableView& table() { return *screen->outlet<platform::ui::TableView>("tblAbilities"); }
    RKShardProgressBar* bar(int row) {
        auto* cell = table().cellForRow({0, row});
        return cell ? cell->viewWithTag<RKShardProgressBar>(AbilityViewController::kBarTag) : nullptr;
    }
    // Scrolls the row into view with no animation and draws the next frame.
    void scrollTo(int row) {
        table().scrollToRow({0, row}, platform::ui::ScrollPosition::Middle, false);
        drawn.frame(*window);
    }
    // The bar of a row on the last frame drawn, as the player sees it.
    void expectDrawn(int row, int32_t level, int32_t shards, const char* text, double fraction, bool maxed) {
        SCOPED_TRACE(keyAt(row) + " " + std::to_string(level) + ":" + std::to_string(shards));
        RKShardProgressBar* b = bar(row);
        ASSERT_NE(b, nullptr);
        const DrawnShardBar seen = drawn.read(*b);
        const double track = b->bounds().size.width - 2;
        ASSERT_GT(track, 20);
        EXPECT_TRUE(seen.fillDrawn);
        EXPECT_NEAR(seen.fillWidth, std::max(0.0, track * fraction - 2), 0.01);
        EXPECT_EQ(seen.red, maxed);
        const std::string count = text ? std::string(text) : LanguageHelper::get("MiscMaxShort");
        EXPECT_FALSE(seen.texts.empty());
        for (const std::string& run : seen.texts) EXPECT_EQ(run, count);
        EXPECT_EQ(b->chevron().isHidden(), !maxed);
        EXPECT_EQ(b->chevron().layer().hasAnimations(), maxed);
    }
    void expectDrawn(const BarCase& c) { expectDrawn(c.row, c.level, c.shards, c.text, c.fraction, c.maxed); }
    // Every ability row in view, as its ability stands in the career.
    void expectRowsInViewDrawn() {
        for (platform::ui::IndexPath path : table().indexPathsForVisibleRows()) {
            if (!boxer().abilities()->getAbility(keyAt(path.row))) continue;  // a group's header
            const AbilityLevel& a = ability(keyAt(path.row));
            const int32_t max = a.getMaxShardsForCurrentLevel();
            const std::string count = std::to_string(a.currentShards()) + "/" + std::to_string(max);
            expectDrawn(
                path.row, a.currentLevel(), a.currentShards(), a.isLevelMaxed() ? nullptr : count.c_str(),
                std::clamp(static_cast<double>(a.currentShards()) / max, 0.0, 1.0), a.currentShards() >= max);
        }
    }
    // Over one sweep (a frame every 0.1 s) the chevron is drawn over a maxed bar, and never
    // over another.
    void expectChevronsDrawn(const std::vector<BarCase>& cases) {
        std::vector<bool> seen(cases.size(), false);
        for (double t = 0; t < RKProgressBar::kMaxSweepSeconds; t += 0.1) {
            advance(0.1);
            drawn.frame(*window);
            for (size_t i = 0; i < cases.size(); ++i) {
                RKShardProgressBar* b = bar(cases[i].row);
                ASSERT_NE(b, nullptr);
                if (drawn.read(*b).chevronDrawn) seen[i] = true;
            }
        }
        for (size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(seen[i], cases[i].maxed) << cases[i].row;
    }
    static std::vector<BarCase> casesIn(int firstRow, int lastRow) {
        std::vector<BarCase> in;
        for (const BarCase& c : kCases)
            if (c.row >= firstRow && c.row <= lastRow) in.push_back(c);
        return in;
    }
    DrawnShardBars drawn;
};

TEST_F(AbilityBarsTest, EveryStateIsDrawnOnTheFirstFrameAndAfterScrollingBack) {
    openFromTheInbox();
    drawn.frame(*window);
    const auto top = casesIn(0, 5);
    for (const BarCase& c : top) expectDrawn(c);
    expectRowsInViewDrawn();
    expectChevronsDrawn(top);

    for (int row : {20, 38}) {  // cells reused, and made where more rows fit, as the list scrolls
        scrollTo(row);
        for (const BarCase& c : casesIn(row, row)) expectDrawn(c);
        expectRowsInViewDrawn();
    }
    expectChevronsDrawn(casesIn(38, 38));

    scrollTo(0);  // back to the top: every cell now comes from the pool
    for (const BarCase& c : top) expectDrawn(c);
    expectRowsInViewDrawn();
    expectChevronsDrawn(top);
}

TEST_F(AbilityBarsTest, ReloadsByTheMoreInfoToggleDrawEveryStateAgain) {
    openFromTheInbox();
    advance(0.6);
    for (int tap = 0; tap < 2; ++tap) {  // the description rows, then the bars again
        ASSERT_TRUE(tapOutlet("moreInfoBtn"));
        drawn.frame(*window);
    }
    for (const BarCase& c : casesIn(0, 5)) expectDrawn(c);
    expectRowsInViewDrawn();
    scrollTo(20);
    for (const BarCase& c : casesIn(20, 20)) expectDrawn(c);
    expectRowsInViewDrawn();
}

TEST_F(AbilityBarsTest, AnUpgradeFillsTheBarRedAndAPromotionEmptiesItBlue) {
    setShards(ShardTypeDefense, 5);
    setBalance(1'000'000);
    openFromTheInbox();
    advance(0.6);
    const BarCase& half = kCases[1];
    ASSERT_TRUE(tapUpgrade(keyAt(half.row)));  // 1/2 takes one shard and fills
    advance(0.6);                              // the bar's 0.5 s fill
    drawn.frame(*window);
    expectDrawn(half.row, 1, 2, "2/2", 1, true);
    expectRowsInViewDrawn();  // the rest of the reloaded rows keep their state
    expectChevronsDrawn({{half.row, 1, 2, "2/2", 1, true}});

    ASSERT_TRUE(tapUpgrade(keyAt(half.row)));  // the full bar promotes for money
    advance(0.6);
    drawn.frame(*window);
    ASSERT_EQ(ability(keyAt(half.row)).currentLevel(), 2);
    expectDrawn(half.row, 2, 0, "0/2", 0, false);
    expectRowsInViewDrawn();
    expectChevronsDrawn({{half.row, 2, 0, "0/2", 0, false}});
}

}  // namespace velmora::test

// The whole fight road on screen, in virtual time, from the title screen: a new career, the
// inbox, the boxing hub, the opponent list, the comparison, the bout, the judges, the fight
// statistics and the purse back to the inbox; the career it leaves equals the one the model
// alone makes of the same fight with the same seed. Closing the window anywhere between the
// last bell and the purse saves a career that holds the fight and its purse exactly once.
#include <algorithm>
#include <vector>

#include "career/GameData.h"
#include "career/MoneyEntry.h"
#include "career/UserAchievements.h"
#include "career/UserBoxer.h"
#include "career/UserEndorsements.h"
#include "career/UserEvents.h"
#include "career/UserFinance.h"
#include "career/UserInvestments.h"
#include "career/UserSettings.h"
#include "career/UserStaff.h"
#include "career/UserStats.h"
#include "careerscreens/CareerScreenFixture.h"
#include "fight/EventMoneyConfig.h"
#include "fight/Fighter.h"
#include "fight/HeadlessBout.h"
#include "fight/ProFightConfig.h"
#include "fight/PunchResult.h"
#include "fightscreens/FightViewController.h"
#include "fightscreens/OpponentViewController.h"
#include "foundation/GameUUIDFactory.h"
#include "foundation/TimeHelper.h"
#include "game/GameRegistration.h"
#include "platform/archive/KeyedArchiver.h"
#include "platform/ui/CarouselView.h"

namespace velmora::test {

using platform::ui::View;

namespace {

constexpr uint64_t kCareerSeed = 20260611;
constexpr uint64_t kBoutSeed = 424242;

using Digest = std::vector<std::vector<uint8_t>>;

// Every saved component, archived.
Digest digest(const UserManager& c) {
    const std::shared_ptr<const platform::Archivable> parts[] = {
        c.gameData(),         c.userBoxer(),        c.userStats(),  c.userFinance(),
        c.userSeason(),       c.userAchievements(), c.userEvents(), c.userInvestments(),
        c.userEndorsements(), c.userMessages(),     c.userStaff(),  c.userSettings()};
    Digest d;
    for (const auto& part : parts) d.push_back(platform::KeyedArchiver::archive("root", part));
    return d;
}

int64_t prizeMoney(const UserManager& c) {
    const MoneyEntry* entry = c.userFinance()->getEntry("FINANCE_FIGHT_PRIZE_MONEY");
    return entry ? entry->amount() : 0;
}

}  // namespace

class FightRoadTest : public CareerScreenTest {
protected:
    void SetUp() override {
        CareerScreenTest::SetUp();
        GameRegistration::registerAll();
        OpponentViewController::resetFirstShow();
        // Person ids run on across careers in one run of the game: each test starts afresh.
        GameUUIDFactory::sharedInstance().reset();
    }

    void closeHelp() {
        advance(1.5);
        if (auto* p = popup()) tapIn(*p, "btnDismiss");
        advance(0.5);
    }

    // The opponent `offset` places from the player in the list on screen.
    int opponentIndex(const OpponentViewController& list, int offset) {
        const auto& boxers = list.opponents();
        const auto player = career().userBoxer();
        const auto it =
            std::find(boxers.begin(), boxers.end(), std::static_pointer_cast<BoxingPerson>(player));
        return it == boxers.end() ? -1 : static_cast<int>(it - boxers.begin()) + offset;
    }

    // From the inbox through the hub and the opponent list to the comparison, then Fight.
    void upToTheBout(bool event) {
        ASSERT_TRUE(tapTag(RKHeaderViewController::kFirstTabTag + 3));
        advance(0.5);
        ASSERT_EQ(topClass(), "BoxingViewController");
        platform::RunLoop::main().waitForBackground();
        idle();
        View* fightButton = top()->view().viewWithOutlet(event ? "btnEventMoney" : "lblProFight");
        ASSERT_NE(fightButton, nullptr);
        ASSERT_TRUE(
            platform::ui::TouchSimulator(*window).tap(event ? *fightButton : *fightButton->superview()));
        advance(1.2);  // the first showing scrolls to the player's card
        closeHelp();
        auto* list = topAs<OpponentViewController>();
        ASSERT_NE(list, nullptr);
        auto* carousel =
            dynamic_cast<platform::ui::CarouselView*>(list->view().viewWithOutlet("opponentCarousel"));
        const int pick = event ? 0 : opponentIndex(*list, -1);
        ASSERT_GE(pick, 0);
        carousel->setCurrentItemIndex(pick);
        window->layoutNow();
        ASSERT_TRUE(platform::ui::TouchSimulator(*window).tap(*carousel->itemViewAtIndex(pick)));
        advance(0.5);
        ASSERT_EQ(topClass(), "FighterCompareViewController");
        closeHelp();
        // The fight screen's own settings: auto-play at full speed.
        career().userSettings()->setFightAuto(true);
        career().userSettings()->setFightSpeed(32);
        // The fight screen builds its session, and with it the computer's brains that draw
        // from the game stream, as it appears: the bout's seed comes before, as in the twin.
        platform::RandomSource::game().seed(kBoutSeed);
        ASSERT_TRUE(tapOutlet("btnFight"));
        advance(0.5);
        ASSERT_EQ(topClass(), "FightViewController");
        config = list->fightConfig();
    }

    // The bout: the fight screen fights it with auto-play until it opens the judges or the
    // statistics, or, with `endOnScreen` false, only until the last bell (a decision or a
    // stoppage reached, before the screen moves on).
    void theBout(bool endOnScreen = true) {
        for (int step = 0; step < 36000; ++step) {
            const std::string now = topClass();
            if (now == "ScorecardViewController" || now == "FightStatsViewController") break;
            auto* fight = dynamic_cast<FightViewController*>(top());
            const auto state =
                fight && fight->session() ? fight->session()->state() : FightSession::State::Created;
            if (!endOnScreen &&
                (state == FightSession::State::Stopped || state == FightSession::State::Decided))
                return;
            if (auto* p = popup()) tapIn(*p, "btnDismiss");
            advance(0.1);
        }
        advance(1.0);  // the screen's entrance
        ASSERT_TRUE(topClass() == "ScorecardViewController" || topClass() == "FightStatsViewController");
    }

    void throughTheScorecard() {
        if (topClass() != "ScorecardViewController") return;
        ASSERT_TRUE(tapOutlet("btnContinue"));
        advance(0.5);
    }
    void throughTheStatistics() {
        ASSERT_EQ(topClass(), "FightStatsViewController");
        ASSERT_TRUE(tapOutlet("btnBack"));
        advance(0.5);
    }
    void throughThePurse(const char* home) {
        ASSERT_EQ(topClass(), "PurseViewController");
        advance(1.0);
        ASSERT_TRUE(tapOutlet("btnContinue"));
        advance(1.0);
        EXPECT_EQ(topClass(), home);
    }

    // The same career and fight through the model alone.
    Digest modelOnly(bool event) {
        host.close();
        GameUUIDFactory::sharedInstance().reset();
        EXPECT_EQ(GameUUIDFactory::sharedInstance().gameUUID(), firstId);
        platform::RandomSource::game().seed(kCareerSeed);
        host.dataManager().loadData();
        UserManager& c = host.userManager();
        c.newGame("Sam", "Taylor", "GBR", CreateCharacterViewController::getStartingAvatar());
        c.userSettings()->setFightAuto(true);
        c.userSettings()->setFightSpeed(32);
        std::shared_ptr<FightConfig> twin;
        std::shared_ptr<BoxingPerson> opponent;
        if (event) {
            twin = std::make_shared<EventMoneyConfig>(c);
            opponent = twin->getOpponents().front();
        } else {
            twin = std::make_shared<ProFightConfig>(c);
            const auto boxers = twin->getOpponents();
            const auto it = std::find(boxers.begin(), boxers.end(),
                                      std::static_pointer_cast<BoxingPerson>(c.userBoxer()));
            opponent = *(it - 1);
        }
        twin->setFight(opponent, c.userBoxer(), twin->getWinRewards(*opponent));
        platform::RandomSource::game().seed(kBoutSeed);
        HeadlessBout bout(twin, {});
        const HeadlessBoutOutcome twinOutcome = bout.run();
        EXPECT_TRUE(twinOutcome.finished);
        return digest(c);
    }

    void expectEqualCareers(const Digest& onScreen, const Digest& model) {
        ASSERT_EQ(onScreen.size(), model.size());
        for (size_t i = 0; i < onScreen.size(); ++i)
            EXPECT_TRUE(onScreen[i] == model[i]) << "component " << i;
    }

    // Closing the window saves; a new run continues the saved career.
    void closeAndContinue() {
        delegate->applicationWindowWillClose();
        window.reset();
        delegate.reset();
        host.close();
        platform::RunLoop::resetMain();
        window = std::make_shared<platform::ui::Window>(platform::Size{375, 667});
        launch();
        ASSERT_TRUE(tapOutlet("btnContinueGame"));
        advance(1.0);
        ASSERT_EQ(topClass(), "MessagesViewController");
    }

    std::shared_ptr<FightConfig> config;
    std::shared_ptr<FightStats> stats;
};

TEST_F(FightRoadTest, AProFightOnScreenEqualsTheModelAlone) {
    newCareerOnScreen(kCareerSeed);
    upToTheBout(false);
    if (HasFatalFailure()) return;
    theBout();
    throughTheScorecard();
    throughTheStatistics();
    throughThePurse("MessagesViewController");
    if (HasFatalFailure()) return;
    EXPECT_TRUE(config->isFightOver());
    EXPECT_EQ(career().userStats()->fightHistoryStats().size(), 1u);
    // The fight screen's display link delivers 1/60 s frames in virtual time, as the headless
    // bout does, and the screen draws nothing from the game stream: the twin fights the same bout.
    // The on-screen career is digested before the twin replaces it in the same manager.
    const Digest onScreen = digest(career());
    expectEqualCareers(onScreen, modelOnly(false));
}

TEST_F(FightRoadTest, AnEventFightOnItsWeekdayReturnsToTheHub) {
    // 20 December 2026 is a Sunday: the money event is open.
    ServerDateSession::setTimeSource(
        [] { return std::optional<Date>(TimeHelper::buildDateAndTimeWithDay(20, 12, 2026, 0, 0, 12)); });
    newCareerOnScreen(kCareerSeed);
    upToTheBout(true);
    if (HasFatalFailure()) return;
    theBout();
    throughTheScorecard();
    throughTheStatistics();
    throughThePurse("BoxingViewController");
    if (HasFatalFailure()) return;
    const Digest onScreen = digest(career());
    expectEqualCareers(onScreen, modelOnly(true));
}

// Where the window is closed: right after the last bell, or on a screen of the night.
class FightRoadCloseTest : public FightRoadTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(FightRoadCloseTest, ClosingTheWindowSavesTheFightAndItsPurseOnce) {
    const std::string where = GetParam();
    newCareerOnScreen(kCareerSeed);
    upToTheBout(false);
    if (HasFatalFailure()) return;
    const int64_t prizeBefore = prizeMoney(career());
    if (where == "ScorecardViewController") {
        // Bouts at the bottom of the ladder end early; the judges see one that went the
        // distance, the player ahead in every round.
        stats = std::make_shared<FightStats>(config->fighterLeft(), config->fighterRight());
        for (int round = 0; round < config->getRoundCount(); ++round) {
            if (round > 0) stats->newRound();
            for (int i = 0; i < 4; ++i)
                stats->punchWithFighter(*config->fighterRight(), config->fighterRight()->punchJab(),
                                        PunchResult(PunchResultType::Hit, 20, false));
        }
        dynamic_cast<RKViewController*>(top())->vcShow(
            GameViewFactory::scorecardViewWithConfig(config, stats));
        advance(0.5);
    } else {
        theBout(where != "AfterTheBell");
    }
    if (where == "FightStatsViewController" || where == "PurseViewController") throughTheScorecard();
    if (where == "PurseViewController") throughTheStatistics();
    if (where != "AfterTheBell") {
        ASSERT_EQ(topClass(), where);
    }
    closeAndContinue();
    if (HasFatalFailure()) return;
    // The purse the settled fight pays (a decision is only recorded when it is settled).
    ASSERT_TRUE(config->isFightOver());
    const auto purse = config->getRewardPackageForFighter(config->getUserFighter().get());
    EXPECT_EQ(career().userStats()->fightHistoryStats().size(), 1u);
    EXPECT_EQ(prizeMoney(career()), prizeBefore + (purse ? purse->money() : 0));
}

INSTANTIATE_TEST_SUITE_P(Screens, FightRoadCloseTest,
                         ::testing::Values("AfterTheBell", "ScorecardViewController",
                                           "FightStatsViewController", "PurseViewController"));

}  // namespace velmora::test

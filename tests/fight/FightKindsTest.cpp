// The fight kinds on a real career: ladder opponents, purses and what fightOver writes
// (injury, purse, ladder, promotion, achievements, fans), the weekly events, the history
// line, and whole headless bouts of each kind.
#include <algorithm>

#include "FightCareerFixture.h"
#include "fight/EventMedalConfig.h"
#include "fight/EventMoneyConfig.h"
#include "fight/EventShardConfig.h"
#include "fight/FightStats.h"
#include "fight/Fighter.h"
#include "fight/HeadlessBout.h"
#include "fight/ProFightConfig.h"
#include "fight/UnsettledFight.h"

using namespace velmora;
using namespace velmora::test;

namespace {

// Sets a ladder fight of `career` against the roster's boxer at `place` and records a result.
std::shared_ptr<ProFightConfig> ladderFight(UserManager& career, int64_t place, int result,
                                            FightCause cause = FightCause::KO) {
    // The opponent goes to the left corner and the player to the right, so a positive result is a
    // win for the player. The opponent is looked up by his place at the time of the call, so place
    // the player first. A draw ignores `cause` and is stored as SD.
    auto config = std::make_shared<ProFightConfig>(career);
    auto opponent = career.gameData()
                        ->getBoxersForClassification(career.userBoxer()->boxingClass())
                        ->at(static_cast<size_t>(place));
    config->setFight(opponent, career.userBoxer(), config->getWinRewards(*opponent));
    if (result > 0) config->setResult(config->fighterRight(), cause);
    if (result < 0) config->setResult(config->fighterLeft(), cause);
    if (result == 0) config->setResult(nullptr, FightCause::SD);
    return config;
}

}  // namespace

// From place 7 the player may meet places 2 to 12, five either way, but not himself. Browsing
// climbs from class 6 down through the numbers to 0 and then to 7, the last stop.
TEST_F(FightCareerTest, LadderEligibilityAndBrowsing) {
    placePlayer(7);
    ProFightConfig config(um());
    EXPECT_EQ(config.currentClassification(), 6u);
    const auto& list = roster(6);
    for (int64_t place = 0; place < 20; ++place) {
        const bool eligible = place >= 2 && place <= 12 && place != 7;
        EXPECT_EQ(config.isEligibleOpponent(*list[static_cast<size_t>(place)], *player()), eligible) << place;
    }
    EXPECT_EQ(config.getRoundCount(), 4);
    // Class 6 is the bottom of the climb, so there is nothing below it to browse to.
    EXPECT_FALSE(config.navDown());
    const std::vector<std::pair<uint64_t, int32_t>> climb = {{5, 6},  {4, 8},  {3, 10}, {2, 12},
                                                             {1, 12}, {0, 12}, {7, 12}};
    for (auto [boxingClass, rounds] : climb) {
        EXPECT_TRUE(config.navUp());
        EXPECT_EQ(config.currentClassification(), boxingClass);
        EXPECT_EQ(config.getRoundCount(), rounds);
        // Another class: nobody there may fight the player.
        EXPECT_FALSE(config.isEligibleOpponent(*config.getOpponents()[1], *player()));
    }
    EXPECT_FALSE(config.navUp());
    const auto& legends = roster(7);
    // In class 7 the reach is shorter: a neighbour one place away is eligible, one two places away
    // is not.
    EXPECT_TRUE(config.isEligibleOpponent(*legends[3], *legends[4]));
    EXPECT_FALSE(config.isEligibleOpponent(*legends[3], *legends[5]));
    EXPECT_TRUE(config.navDown());
    EXPECT_EQ(config.currentClassification(), 0u);
    // The navigation calls return whether the view moved, so a second call from home returns
    // false.
    EXPECT_TRUE(config.navHome());
    EXPECT_FALSE(config.navHome());
    EXPECT_EQ(config.getRoundDuration(), 180);
    EXPECT_EQ(config.getHelpPopup(), "HELP_POPUP_OPPONENT_CHAMP");
}

TEST_F(FightCareerTest, LadderPursesMedalsAndShardSplit) {
    const auto& opponent = *roster(6)[0];
    // The purse is rounded down, and the step grows with the amount: 1234567 drops to a full
    // hundred thousand, 987654 only to a full thousand.
    EXPECT_EQ(ProFightConfig::getReward(opponent, 0, 1234567, 12, {2, 1})->money(), 1200000);
    EXPECT_EQ(ProFightConfig::getReward(opponent, 0, 987654, 12, {2, 1})->money(), 987000);
    for (int32_t shards : {5, 12, 37}) {
        auto purse = ProFightConfig::getReward(opponent, 1, 1000, shards, {2, 1});
        // The split hangs on a number that stays the same for one opponent, so asking for the
        // purse again gives the same shards. With r = 17 and 12 shards, offence gets 17 % 12 = 5,
        // defence 17 % 7 = 3 and fitness the remaining 4. Offence is always below the total, so
        // the second divisor is never zero.
        const int32_t r = opponent.rand();
        EXPECT_EQ(purse->shardsOff(), r % shards);
        EXPECT_EQ(purse->shardsDef(), r % (shards - r % shards));
        EXPECT_EQ(purse->shardsOff() + purse->shardsDef() + purse->shardsFit(), shards);
        EXPECT_EQ(purse->medals(), 1);
    }
    // A table that gives no shards splits nothing.
    auto none = ProFightConfig::getReward(opponent, 5, 1000, 0, {2, 1});
    // With zero shards the remainder would divide by zero, so this case must skip the split.
    EXPECT_EQ(none->shardsOff() + none->shardsDef() + none->shardsFit(), 0);
    // The medal table has two entries, for places 0 and 1. Place 5 lies past its end and earns
    // none.
    EXPECT_EQ(none->medals(), 0);
    EXPECT_EQ(ProFightConfig::getTotalMedals(), 42);
    // Classes count downwards on the way up, and after 0 comes 7.
    EXPECT_EQ(ProFightConfig::getNextBoxingClass(3), 2u);
    EXPECT_EQ(ProFightConfig::getNextBoxingClass(0), 7u);

    placePlayer(3);
    ProFightConfig config(um());
    EXPECT_EQ(config.getWinRewards(*roster(6)[0])->medals(), 2);
    EXPECT_EQ(config.getWinRewards(*roster(6)[1])->medals(), 1);
    // A boxer ranked below the player still pays money but gives no medal.
    EXPECT_EQ(config.getWinRewards(*roster(6)[5])->medals(), 0);  // below the player
    EXPECT_GT(config.getWinRewards(*roster(6)[5])->money(), 0);
    // The result is null, not an empty purse, for a boxer outside the browsed class, so callers
    // must check before reading it.
    EXPECT_EQ(config.getWinRewards(*roster(5)[0]), nullptr);  // not in the browsed roster
}

TEST_F(FightCareerTest, AWinAboveSwapsPlacesAndPays) {
    // A lower index is a better place: the player at 10 beats the boxer at 8, and the two trade
    // places.
    placePlayer(10);
    auto opponent = roster(6)[8];
    auto config = ladderFight(um(), 8, +1, FightCause::UD);
    // A copy taken before settling, so the later checks compare against the purse as it was
    // offered.
    const FightReward win = *config->winReward();
    const int32_t shardsBefore =
        player()->shardsOffense() + player()->shardsDefense() + player()->shardsFitness();
    const float fansBefore = player()->fanRelationship();
    // Set above zero first, otherwise the reset to 0 after the fight would prove nothing.
    um().userMessages()->setWeeksWithoutFight(5);
    EXPECT_TRUE(config->fightOver());
    EXPECT_EQ(world().getUserIndex(), 8);
    EXPECT_EQ(roster(6)[10], opponent);
    EXPECT_EQ(ledger("FINANCE_FIGHT_PRIZE_MONEY"), win.money());
    EXPECT_EQ(player()->shardsOffense() + player()->shardsDefense() + player()->shardsFitness(),
              shardsBefore + win.shardsOff() + win.shardsDef() + win.shardsFit());
    EXPECT_GE(player()->injuryWeeks(), 3.0f);
    EXPECT_GT(player()->fanRelationship(), fansBefore);
    EXPECT_EQ(um().userMessages()->weeksWithoutFight(), 0);
    // Settled once: showing the screens again changes nothing.
    EXPECT_FALSE(config->fightOver());
    // The same amount as after the first call: a second payment would have raised the ledger
    // entry.
    EXPECT_EQ(ledger("FINANCE_FIGHT_PRIZE_MONEY"), win.money());
    EXPECT_EQ(world().getUserIndex(), 8);
}

// A bout left unsettled when its career is dropped for another settles nothing: neither in
// the career that is gone nor in the one that replaced it.
TEST_F(FightCareerTest, ABoutWhoseCareerWasDroppedSettlesNothingInTheNextCareer) {
    placePlayer(10);
    auto config = ladderFight(um(), 8, +1, FightCause::UD);
    const auto stats = std::make_shared<FightStats>(config->fighterLeft(), config->fighterRight());
    // Keeps the bout with its punch statistics so that settle() could finish it later.
    UnsettledFight::hold(config, stats);
    // Closes the old career and starts another, while `config` lives on and still belongs to the
    // closed one.
    careers_->host().close();
    careers_->start();
    // SetUp moved only the first career past the introductory weeks, so the new one needs the same
    // step.
    um().userSeason()->setWeeksPlayed(3 * 52 + 20);
    // The same place as in the old career, so a swap carried over from the old bout would move the
    // player off 10.
    placePlayer(10);
    const size_t history = um().userStats()->fightHistoryStats().size();
    EXPECT_FALSE(UnsettledFight::settle());
    // Both settling calls are tried directly too, because a caller may hold the config without
    // going through UnsettledFight.
    EXPECT_FALSE(config->recordFight(*stats));
    EXPECT_FALSE(config->fightOver());
    EXPECT_EQ(ledger("FINANCE_FIGHT_PRIZE_MONEY"), 0);
    EXPECT_EQ(world().getUserIndex(), 10);
    EXPECT_EQ(um().userStats()->fightHistoryStats().size(), history);
}

TEST_F(FightCareerTest, LosingOrDrawingAgainstABoxerBelowSwapsPlaces) {
    placePlayer(7);
    // Losing to a boxer ranked lower costs the player his place: he drops from 7 to 9.
    ladderFight(um(), 9, -1)->fightOver();
    EXPECT_EQ(world().getUserIndex(), 9);
    // A draw with a lower boxer counts like a loss for the ladder, so he drops again, from 9 to
    // 11.
    ladderFight(um(), 11, 0)->fightOver();
    EXPECT_EQ(world().getUserIndex(), 11);
    ladderFight(um(), 9, -1)->fightOver();  // a loss against one above changes nothing
    EXPECT_EQ(world().getUserIndex(), 11);
}

TEST_F(FightCareerTest, BeatingTheTopPromotesWithMessagesAndTheFirstMedal) {
    placePlayer(2);
    // Only messages added from here on are searched, since the career may already hold some.
    const size_t before = um().userMessages()->weeklyMessages().size();
    auto config = ladderFight(um(), 0, +1);
    // Place 0 is worth two medals. This is asserted before settling, as the medal count below
    // rests on it.
    ASSERT_EQ(config->winReward()->medals(), 2);
    config->fightOver();
    // Beating the top boxer moves the player up one class, from 6 to 5.
    EXPECT_EQ(player()->boxingClass(), 5u);
    EXPECT_EQ(player()->medals(), 2);
    std::vector<std::string> titles;
    for (size_t i = before; i < um().userMessages()->weeklyMessages().size(); ++i)
        titles.push_back(um().userMessages()->weeklyMessages()[i]->title());
    // The titles are looked up in the current language and may arrive in any order.
    for (const char* key : {"Message_RecoveryTitle", "Msg_WeightWinnerTitle", "Message_PromoteTitle",
                            "Messages_FirstMedalTitle"})
        EXPECT_NE(std::find(titles.begin(), titles.end(), LanguageHelper::get(key)), titles.end()) << key;
}

TEST_F(FightCareerTest, TheTitleMessageChantsTheSurnameCapitalised) {
    // Wrong case at both ends: the first letter has to be raised and the rest lowered, giving
    // "Mcgrath".
    player()->setName(player()->firstName(), "mcGRATH");
    placePlayer(2);
    const size_t before = um().userMessages()->weeklyMessages().size();
    ladderFight(um(), 0, +1)->fightOver();
    const std::string title = LanguageHelper::get("Msg_WeightWinnerTitle");
    std::string text;
    for (size_t i = before; i < um().userMessages()->weeklyMessages().size(); ++i)
        if (um().userMessages()->weeklyMessages()[i]->title() == title)
            text = um().userMessages()->weeklyMessages()[i]->message();
    // If no message with that title came, the text is still empty and this check fails too.
    EXPECT_NE(text.find("Mcgrath"), std::string::npos) << text;
    EXPECT_EQ(text.find("MCGRATH"), std::string::npos) << text;
}

TEST_F(FightCareerTest, ProtectAllShortensTheInjuryByAThird) {
    for (bool special : {false, true}) {
        // Clears what the first pass left, so the second measures its own injury alone.
        player()->clearInjury();
        player()->setSpecialAbilities(special ? std::vector<int32_t>{Special::ProtectAll}
                                              : std::vector<int32_t>{});
        // The same seed for both passes, set before the fight is built, so they start from the
        // same random numbers.
        platform::RandomSource::game().seed(99);
        auto config = ladderFight(um(), 59, +1);  // the player ends at full health
        // Calls the recovery step by itself, so that no ladder swap or purse comes into it.
        config->setUserRecovery();
        // Multiplying by 1.5 undoes the cut of a third: 3 weeks become 2, and 2 * 1.5 is 3 again.
        // Either way the full injury has to be 3 or 4 weeks.
        const float lo = player()->injuryWeeks() * (special ? 1.5f : 1.0f);
        EXPECT_TRUE(std::abs(lo - 3) < 1e-4f || std::abs(lo - 4) < 1e-4f) << player()->injuryWeeks();
    }
}

TEST_F(FightCareerTest, FightCountAchievementsAndTheHistoryLine) {
    // 24 old fights make the one recorded below the 25th, the count at which achievement 42 is
    // due.
    for (int i = 0; i < 24; ++i)
        um().userStats()->addFightToHistory(std::make_shared<StatFightHistory>("Old", 2023, 1, 1, 0));
    auto config = ladderFight(um(), 59, 0);
    FightStats stats(config->fighterLeft(), config->fighterRight());
    EXPECT_TRUE(config->recordFight(stats));
    EXPECT_FALSE(config->recordFight(stats));  // one line per fight
    ASSERT_EQ(um().userStats()->getTotalFightCount(), 25);
    const auto& line = *um().userStats()->fightHistoryStats().back();
    // The line names the left corner, where ladderFight puts the opponent.
    EXPECT_EQ(line.opponent(), config->fighterLeft()->nameFull());
    EXPECT_EQ(line.result(), 0);  // a draw, though a draw is also not a win
    EXPECT_EQ(line.year(), 2024);
    // The fixture has played 3 * 52 + 20 weeks. The three full years set the year, and the 20
    // weeks left over, counted from one, give week 21.
    EXPECT_EQ(line.weekNo(), 21);
    EXPECT_EQ(line.cause(), static_cast<uint32_t>(FightCause::SD));
    config->fightOver();
    EXPECT_TRUE(um().userAchievements()->hasEarned(42));
    // Achievement 43 must stay open, so 25 fights do not hand out the next one as well.
    EXPECT_FALSE(um().userAchievements()->hasEarned(43));
}

TEST_F(FightCareerTest, EventPursesByReputationBand) {
    // Pairs around the band edges: 19 is still in the lowest band and 20 in the next, while 100
    // stays in the top one. Values outside the bands, such as 110 and -4, fall back to the lowest
    // purse and not to the nearest.
    const std::vector<std::tuple<int32_t, int32_t, int32_t, int32_t>> bands = {
        {19, 50000, 30, 1},      {20, 100000, 40, 1}, {45, 500000, 60, 2}, {99, 20000000, 250, 5},
        {100, 20000000, 250, 5}, {110, 50000, 30, 1}, {-4, 50000, 30, 1}};
    for (auto [rep, money, shards, medals] : bands) {
        EXPECT_EQ(EventFightConfig::moneyForRep(rep), money) << rep;
        EXPECT_EQ(EventFightConfig::shardsForRep(rep), shards) << rep;
        EXPECT_EQ(EventFightConfig::medalsForRep(rep), medals) << rep;
    }
    EventShardConfig shard(um());
    auto opponent = world().eventShardBoxers().front();
    shard.setFight(opponent, player(), shard.getWinRewards(*opponent));
    EXPECT_EQ(shard.drawReward()->shardsOff() + shard.loseReward()->money(), 0);
    EXPECT_EQ(shard.winReward()->money(), 0);
    // The shard event pays no money and gives offence and fitness equal shares.
    EXPECT_EQ(shard.winReward()->shardsOff(), shard.winReward()->shardsFit());
    EXPECT_TRUE(shard.isEventFight());
    EXPECT_TRUE(shard.isEligibleOpponent(*opponent, *player()));
    EXPECT_EQ(shard.getRoundCount(), 6);
}

TEST_F(FightCareerTest, EventWinsEmptyTheRosterAndEarnTheAchievement) {
    // A reference to the world's own list, so the shrinking here and the removal by fightOver act
    // on the same roster.
    auto& medals = world().eventMedalBoxers();
    while (medals.size() > 1) medals.pop_back();
    // A shared pointer of its own keeps the boxer alive after the win takes him off the list.
    const auto last = medals.front();

    EventMedalConfig lost(um());
    lost.setFight(last, player(), lost.getWinRewards(*last));
    lost.setResult(lost.fighterLeft(), FightCause::KO);
    // A lost event fight settles without a purse and leaves the opponent in place, so he can be
    // fought again below.
    lost.fightOver();
    EXPECT_EQ(medals.size(), 1u);
    EXPECT_EQ(player()->medals(), 0);
    EXPECT_EQ(ledger("FINANCE_FIGHT_PRIZE_MONEY"), 0);

    // A new config, because the first one is already settled and would not settle again.
    EventMedalConfig won(um());
    won.setFight(last, player(), won.getWinRewards(*last));
    won.setResult(won.fighterRight(), FightCause::TKO);
    won.fightOver();
    EXPECT_TRUE(medals.empty());
    EXPECT_EQ(player()->medals(),
              EventFightConfig::medalsForRep(static_cast<int32_t>(last->getReputation())));
    // Earned by emptying the roster: the win removed its last boxer.
    EXPECT_TRUE(um().userAchievements()->hasEarned(41));
}

TEST_F(FightCareerTest, WholeHeadlessBoutsOfEveryKindSettleInTheCareer) {
    // Place 57 puts the opponent at 55 within the five places a ladder fight allows.
    placePlayer(57);
    std::vector<std::shared_ptr<FightConfig>> configs;
    auto pro = std::make_shared<ProFightConfig>(um());
    pro->setFight(roster(6)[55], player(), pro->getWinRewards(*roster(6)[55]));
    configs.push_back(pro);
    // The list is typed to the shared base class, so one loop can set up all three event kinds.
    for (std::shared_ptr<EventFightConfig> event :
         {std::shared_ptr<EventFightConfig>(std::make_shared<EventMoneyConfig>(um())),
          std::shared_ptr<EventFightConfig>(std::make_shared<EventShardConfig>(um())),
          std::shared_ptr<EventFightConfig>(std::make_shared<EventMedalConfig>(um()))}) {
        auto opponent = event->getOpponents().front();
        event->setFight(opponent, player(), event->getWinRewards(*opponent));
        configs.push_back(event);
    }
    int fights = 0;
    for (const auto& config : configs) {
        // A settled bout can leave the player injured, so this is cleared to start each one fit.
        player()->clearInjury();
        HeadlessBout bout(config);
        const HeadlessBoutOutcome outcome = bout.run();
        // Stops here if the bout did not finish, since the checks below need a settled result.
        ASSERT_TRUE(outcome.finished);
        EXPECT_TRUE(config->hasResult());
        EXPECT_TRUE(config->isFightOver());
        // The count rises by exactly one per bout, so a kind that records no history line, or two,
        // is caught.
        EXPECT_EQ(um().userStats()->getTotalFightCount(), ++fights);
        // The scorecard is shown only when the judges decide, not after a stoppage.
        EXPECT_EQ(outcome.decision, bout.delegate()->scorecardShown());
        if (outcome.decision) {
            // The kept cards decide, however often the scorecard is shown.
            const int32_t verdict = config->getScorecard(*bout.session()->fightStats()).getWinner();
            EXPECT_EQ(verdict, outcome.verdict);
            // A positive verdict stands for the right corner, where every one of these configs
            // puts the player.
            EXPECT_EQ(config->didUserWin(), verdict > 0);
        }
        EXPECT_GT(outcome.frames, 0);
    }
}

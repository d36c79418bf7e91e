// The career screens' player-driven fixture with the fight screens registered, a career to
// fight in, and finished bouts to show: hand-made punch records (a clear win, a level card)
// or whole headless bouts whose settling is left to the screens.
#pragma once
#include <memory>

#include "career/GameData.h"
#include "career/UserBoxer.h"
#include "career/UserStats.h"
#include "careerscreens/CareerScreenFixture.h"
#include "fight/FightStats.h"
#include "fight/Fighter.h"
#include "fight/HeadlessBout.h"
#include "fight/ProFightConfig.h"
#include "fight/PunchResult.h"
#include "fightscreens/FightScreens.h"
#include "fightscreens/OpponentViewController.h"

namespace velmora::test {

class BoutNightTest : public CareerScreenTest {
protected:
    void SetUp() override {
        CareerScreenTest::SetUp();
        FightScreens::registerAll();
        OpponentViewController::resetFirstShow();
    }

    std::shared_ptr<UserBoxer> player() { return career().userBoxer(); }
    GameData::BoxerList& roster(uint64_t boxingClass) {
        return *career().gameData()->getBoxersForClassification(boxingClass);
    }
    int playerPlace() {
        return static_cast<int>(career().gameData()->indexOfBoxer(player()->boxingClass(), player().get()));
    }

    // A pro fight set up as the opponent list does it, against the boxer `offset` places
    // from the player (negative: above him).
    std::shared_ptr<ProFightConfig> proFight(int offset = -1) {
        auto config = std::make_shared<ProFightConfig>(career());
        auto& list = roster(player()->boxingClass());
        auto opponent = list.at(static_cast<size_t>(playerPlace() + offset));
        config->setFight(opponent, player(), config->getWinRewards(*opponent));
        return config;
    }

    // A punch record of `rounds` rounds; in each the right fighter lands `rightHits`
    // haymakers of 30 and the left one `leftHits`.
    static std::shared_ptr<FightStats> record(const FightConfig& config, int rounds, int leftHits,
                                              int rightHits) {
        auto stats = std::make_shared<FightStats>(config.fighterLeft(), config.fighterRight());
        for (int r = 0; r < rounds; ++r) {
            if (r > 0) stats->newRound();
            const PunchResult hit(PunchResultType::Hit, 30, false);
            for (int i = 0; i < leftHits; ++i)
                stats->punchWithFighter(*config.fighterLeft(), config.fighterLeft()->punchHaymaker(), hit);
            for (int i = 0; i < rightHits; ++i)
                stats->punchWithFighter(*config.fighterRight(), config.fighterRight()->punchHaymaker(), hit);
        }
        return stats;
    }

    // A whole bout in virtual time, left for the screens to settle; returns its record.
    static std::shared_ptr<FightStats> boutOf(const std::shared_ptr<FightConfig>& config) {
        HeadlessBoutOptions options;
        options.settle = false;
        HeadlessBout bout(config, options);
        bout.run();
        return std::make_shared<FightStats>(*bout.session()->fightStats());
    }

    // Closes the help panel over the top screen, if one is up (it takes a close after 1 s).
    void closeHelp() {
        advance(1.5);
        if (auto* p = popup()) tapIn(*p, "btnDismiss");
        advance(0.5);
    }

    size_t historyLength() { return career().userStats()->fightHistoryStats().size(); }
};

}  // namespace velmora::test

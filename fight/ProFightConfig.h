// A fight on the career ladder: an opponent of the player's class within a few places of him,
// a purse from the balance tables, medals for beating the top places, and afterwards injury
// weeks, the purse with its specials, ladder moves and promotion, fight-count achievements
// and the fans' mood.
#pragma once
#include <map>

#include "fight/FightConfig.h"

namespace velmora {

class ProFightConfig : public FightConfig {
public:
    // Browses the player's class in this career.
    explicit ProFightConfig(UserManager& career);

    std::vector<std::shared_ptr<BoxingPerson>> getOpponents() override;
    bool isEligibleOpponent(const BoxingPerson& left, const BoxingPerson& right) override;
    std::optional<std::string> getTitle() override;
    std::optional<std::string> getHelpPopup() override { return std::string("HELP_POPUP_OPPONENT_CHAMP"); }
    bool useStaffManager() override { return true; }
    bool isNavEnabled() override { return true; }
    bool navHome() override;
    bool navUp() override;
    bool navDown() override;
    int32_t getRoundCount() override;
    int32_t getRoundDuration() override { return 180; }
    int32_t selectedEnvironment() override;
    FightRewardPtr getWinRewards(const BoxingPerson& opponent) override;

    // Medals by the opponent's place in a class.
    static std::vector<int32_t> getMedalsForClass(uint64_t boxingClass);
    // The class after a promotion: one class up, the top division to the legendary list.
    static uint64_t getNextBoxingClass(uint64_t boxingClass);
    // The purse: money rounded down to 3 (below a million) or 2 significant digits, the medal
    // of the opponent's place, and the shards split by the opponent's fixed random number.
    static FightRewardPtr getReward(const BoxingPerson& opponent, int64_t boxerIndx, int32_t money,
                                    int32_t shards, const std::vector<int32_t>& medalArray);
    static int32_t getTotalMedals();
    std::map<uint64_t, std::vector<std::shared_ptr<BoxingPerson>>> getAllBoxers() const;
    bool isEvent() const { return false; }
    void debug() const;

    uint64_t currentClassification() const { return currentClassification_; }

    // The steps of fightOver, in order.
    void setUserRecovery();
    void giveUserRewards();
    void specialMoneyConsolation(FightReward& purse, const Fighter& user, const Fighter& opponent);
    void specialShardBonus(FightReward& purse, const Fighter& user, const Fighter& opponent);
    void specialMedalBonus(FightReward& purse, const Fighter& user, const Fighter& opponent);
    void updateLadder();
    void handleAchievements();
    void updateFans();

protected:
    void applyFightOver() override;

private:
    uint64_t currentClassification_ = 6;
};

}  // namespace velmora

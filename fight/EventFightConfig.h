// The weekly event fights (money, shards, medals): an opponent from the kind's own roster,
// a purse by his reputation band paid only for a win, and a beaten opponent leaves the roster
// for good; emptying it earns the kind's achievement. The three kinds differ only in their
// roster, title, purse and achievement.
#pragma once
#include "fight/FightConfig.h"

namespace velmora {

class EventFightConfig : public FightConfig {
public:
    explicit EventFightConfig(UserManager& career) : FightConfig(career) {}
    std::vector<std::shared_ptr<BoxingPerson>> getOpponents() override;
    // The base set-up, then no purse for a draw or a loss.
    void setFight(const std::shared_ptr<BoxingPerson>& left, const std::shared_ptr<BoxingPerson>& right,
                  FightRewardPtr winReward) override;
    bool isEventFight() const override { return true; }
    bool isEligibleOpponent(const BoxingPerson&, const BoxingPerson&) override { return true; }
    std::optional<std::string> getTitle() override;
    std::optional<std::string> getHelpPopup() override { return std::string("HELP_POPUP_OPPONENT_EVENT"); }
    bool useStaffManager() override { return false; }
    bool isNavEnabled() override { return false; }
    int32_t getRoundCount() override { return 6; }
    int32_t getRoundDuration() override { return 180; }
    int32_t selectedEnvironment() override;
    FightRewardPtr getWinRewards(const BoxingPerson& opponent) override;

    // The kind's reward for a reputation: its band (reputation / 10) from 2 to 10 reads the
    // table, anything else is the default band.
    virtual int32_t rewardForRep(int32_t reputation) const = 0;
    void giveUserRewards();

    // Amounts by band 0 to 10 (bands 0 and 1 are the default) for each kind.
    static int32_t moneyForRep(int32_t reputation);
    static int32_t shardsForRep(int32_t reputation);
    static int32_t medalsForRep(int32_t reputation);

protected:
    void applyFightOver() override;
    // The kind's roster in the career, its title key, its purse for an amount, its achievement.
    virtual std::vector<std::shared_ptr<BoxingPerson>>& roster() const = 0;
    virtual const char* titleKey() const = 0;
    virtual FightRewardPtr purseFor(int32_t amount) const = 0;
    virtual uint32_t rosterAchievement() const = 0;
};

}  // namespace velmora

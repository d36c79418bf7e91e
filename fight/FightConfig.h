// One fight of any kind, carried from the opponent screen to the purse screen: the two
// fighters, the ring, the three purses, the result, the judges' cards and the history line,
// and the career consequences (fightOver). The fight kinds (ladder and the three weekly
// events) derive from it; the base alone pays and changes nothing.
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "fight/FightReward.h"
#include "fight/FightTypes.h"
#include "fight/Scorecard.h"

namespace velmora {

class BoxingPerson;
class Fighter;
class FightStats;
class StatFightHistory;
class UserManager;

class FightConfig {
public:
    // The number of judges of a decision.
    static constexpr int32_t kJudges = 3;

    // A bout outside any career (hand-made fighters, simulations): it records nothing.
    FightConfig();
    // A bout of this career: what the fight changes is written into it. The career is held
    // weakly; once it is gone (dropped for another), the fight records and settles nothing.
    explicit FightConfig(UserManager& career);
    // The career of a career's bout, held weakly (empty for a bout outside any career).
    std::weak_ptr<UserManager> careerHandle() const { return career_; }
    virtual ~FightConfig();
    FightConfig(const FightConfig&) = delete;
    FightConfig& operator=(const FightConfig&) = delete;

    // The boxers offered as opponents.
    virtual std::vector<std::shared_ptr<BoxingPerson>> getOpponents();
    // Sets the bout up: fighters from the two boxers (opponent left, player right on the
    // fight road), the win purse itself, draw and lose purses scaled from it, the ring.
    virtual void setFight(const std::shared_ptr<BoxingPerson>& left,
                          const std::shared_ptr<BoxingPerson>& right, FightRewardPtr winReward);
    // The same with fighters already built (hand-made fighters, simulations).
    void setFighters(std::shared_ptr<Fighter> left, std::shared_ptr<Fighter> right, FightRewardPtr winReward);
    virtual bool isEventFight() const { return false; }

    // The side that is not the player's (the left one first); nullptr unless exactly one side is his.
    std::shared_ptr<Fighter> getCpuFighter() const;
    std::shared_ptr<Fighter> getUserFighter() const;
    bool didUserWin() const;
    bool didUserDraw() const;
    // Also yes after a draw.
    bool didUserLose() const;

    virtual bool isEligibleOpponent(const BoxingPerson& left, const BoxingPerson& right);
    virtual std::optional<std::string> getTitle() { return std::nullopt; }
    virtual std::optional<std::string> getHelpPopup() { return std::nullopt; }
    virtual bool useStaffManager() { return true; }
    virtual bool isNavEnabled() { return false; }
    virtual bool navHome() { return false; }
    virtual bool navUp() { return false; }
    virtual bool navDown() { return false; }
    virtual int32_t getRoundCount() { return 1; }
    virtual int32_t getRoundDuration() { return 60; }
    virtual int32_t selectedEnvironment() { return 1; }

    // Records the winner (nullptr for a draw) and the cause.
    void setResult(std::shared_ptr<Fighter> winner, FightCause cause);
    virtual FightRewardPtr getWinRewards(const BoxingPerson& opponent);
    // The draw purse when no winner is recorded, else the win purse for the winner and the
    // lose purse for anybody else.
    FightRewardPtr getRewardPackageForFighter(const Fighter* fighter) const;

    // The judges' cards of a decision, built once from the punch record and kept, so showing
    // the scorecard again never changes the verdict.
    const Scorecard& getScorecard(const FightStats& stats);
    // Builds the cards (once) and records their winner and cause (once).
    void recordDecision(const FightStats& stats);
    // The history line of this fight, built once.
    std::shared_ptr<StatFightHistory> getHistoryLine();
    // Adds the player's punch statistics and the history line to the career, once per fight.
    // Returns whether it did so now (never for a bout outside a career or whose career is gone).
    bool recordFight(const FightStats& stats);
    // Writes the consequences into the career, once per fight; returns whether it ran now
    // (never once the career of a career's bout is gone).
    bool fightOver();
    bool isFightOver() const { return fightOverDone_; }

    const std::shared_ptr<Fighter>& fighterLeft() const { return fighterLeft_; }
    const std::shared_ptr<Fighter>& fighterRight() const { return fighterRight_; }
    int32_t environment() const { return environment_; }
    const FightRewardPtr& winReward() const { return winReward_; }
    const FightRewardPtr& drawReward() const { return drawReward_; }
    const FightRewardPtr& loseReward() const { return loseReward_; }
    void setDrawReward(FightRewardPtr reward) { drawReward_ = std::move(reward); }
    void setLoseReward(FightRewardPtr reward) { loseReward_ = std::move(reward); }
    const std::shared_ptr<Fighter>& winner() const { return winner_; }
    FightCause fightCause() const { return fightCause_; }
    bool hasResult() const { return hasResult_; }

protected:
    // The consequences of the fight kind (fightOver runs it once).
    virtual void applyFightOver() {}
    // The result from the player's side: 1 win, 0 draw, -1 loss.
    int32_t userResult() const;
    // Books a purse's money (ledger and prize statistic) and adds its offence, defence and
    // fitness shards to the player's store, each step even for 0; medals are the caller's.
    void payPurse(const FightReward& purse);
    // The career this fight belongs to; only for a career's bout, while that career exists.
    UserManager& career() const { return *career_.lock(); }

private:
    // A career's bout whose career is gone.
    bool careerGone() const { return ofCareer_ && career_.expired(); }

    std::weak_ptr<UserManager> career_;
    bool ofCareer_ = false;
    std::shared_ptr<Fighter> fighterLeft_;
    std::shared_ptr<Fighter> fighterRight_;
    int32_t environment_ = 0;
    FightRewardPtr winReward_;
    FightRewardPtr drawReward_;
    FightRewardPtr loseReward_;
    std::shared_ptr<Fighter> winner_;
    FightCause fightCause_ = FightCause::KO;
    bool hasResult_ = false;
    std::optional<Scorecard> scorecard_;
    bool decisionRecorded_ = false;
    std::shared_ptr<StatFightHistory> historyLine_;
    bool fightRecorded_ = false;
    bool fightOverDone_ = false;
};

using FightConfigPtr = std::shared_ptr<FightConfig>;

}  // namespace velmora

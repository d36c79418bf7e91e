// The base fight configuration: set-up, result, purses, cards, history and settling once.
#include "fight/FightConfig.h"

#include "career/StatFightHistory.h"
#include "career/UserBoxer.h"
#include "career/UserFinance.h"
#include "career/UserManager.h"
#include "career/UserStats.h"
#include "fight/FightStats.h"
#include "fight/Fighter.h"

namespace velmora {

FightConfig::FightConfig() = default;
FightConfig::FightConfig(UserManager& career) : career_(career.weak_from_this()), ofCareer_(true) {}
FightConfig::~FightConfig() = default;

std::vector<std::shared_ptr<BoxingPerson>> FightConfig::getOpponents() {
    return {};
}

void FightConfig::setFight(const std::shared_ptr<BoxingPerson>& left,
                           const std::shared_ptr<BoxingPerson>& right, FightRewardPtr winReward) {
    setFighters(Fighter::initFromBoxingPerson(left), Fighter::initFromBoxingPerson(right),
                std::move(winReward));
}

void FightConfig::setFighters(std::shared_ptr<Fighter> left, std::shared_ptr<Fighter> right,
                              FightRewardPtr winReward) {
    fighterLeft_ = std::move(left);
    fighterRight_ = std::move(right);
    winReward_ = std::move(winReward);
    drawReward_ = FightReward::getRewardsAsPercent(winReward_.get(), 0.75f);
    loseReward_ = FightReward::getRewardsAsPercent(winReward_.get(), 0.5f);
    environment_ = selectedEnvironment();
}

std::shared_ptr<Fighter> FightConfig::getCpuFighter() const {
    if (fighterLeft_ && !fighterLeft_->userFighter()) return fighterLeft_;
    if (fighterRight_ && !fighterRight_->userFighter()) return fighterRight_;
    return nullptr;
}

std::shared_ptr<Fighter> FightConfig::getUserFighter() const {
    if (fighterLeft_ && fighterLeft_->userFighter()) return fighterLeft_;
    if (fighterRight_ && fighterRight_->userFighter()) return fighterRight_;
    return nullptr;
}

bool FightConfig::didUserWin() const {
    auto user = getUserFighter();
    return user && user == winner_;
}

bool FightConfig::didUserDraw() const {
    return getUserFighter() && !winner_;
}

bool FightConfig::didUserLose() const {
    auto user = getUserFighter();
    return user && user != winner_;
}

bool FightConfig::isEligibleOpponent(const BoxingPerson&, const BoxingPerson&) {
    return false;
}

void FightConfig::setResult(std::shared_ptr<Fighter> winner, FightCause cause) {
    winner_ = std::move(winner);
    fightCause_ = cause;
    hasResult_ = true;
}

FightRewardPtr FightConfig::getWinRewards(const BoxingPerson&) {
    return nullptr;
}

FightRewardPtr FightConfig::getRewardPackageForFighter(const Fighter* fighter) const {
    if (!winner_) return drawReward_;
    return fighter == winner_.get() ? winReward_ : loseReward_;
}

const Scorecard& FightConfig::getScorecard(const FightStats& stats) {
    if (!scorecard_) scorecard_ = Scorecard::buildFromStats(stats, kJudges);
    return *scorecard_;
}

void FightConfig::recordDecision(const FightStats& stats) {
    if (decisionRecorded_) return;
    const Scorecard& card = getScorecard(stats);
    const int32_t verdict = card.getWinner();
    std::shared_ptr<Fighter> winner;
    if (verdict < 0) winner = stats.leftFighter();
    if (verdict > 0) winner = stats.rightFighter();
    setResult(std::move(winner), card.getCause());
    decisionRecorded_ = true;
}

int32_t FightConfig::userResult() const {
    if (didUserWin()) return 1;
    if (didUserDraw()) return 0;
    if (didUserLose()) return -1;
    return 0;
}

std::shared_ptr<StatFightHistory> FightConfig::getHistoryLine() {
    if (!historyLine_) {
        auto cpu = getCpuFighter();
        // A bout outside a career is dated nowhere.
        const std::shared_ptr<UserManager> career = career_.lock();
        historyLine_ = std::make_shared<StatFightHistory>(
            cpu ? cpu->nameFull() : std::string(), career ? career->year() : 0,
            career ? career->weekOfYear() + 1 : 0, userResult(), static_cast<uint32_t>(fightCause_));
    }
    return historyLine_;
}

namespace {

// The career's boxing statistics of one punch type: hit, roll, block, evade, miss, damage.
struct PunchStatKeys {
    PunchType type;
    const char* keys[6];
};

constexpr PunchStatKeys kPunchStatKeys[] = {
    {PunchType::Jab,
     {"STATS_BOXING_JAB_HIT", "STATS_BOXING_JAB_ROLL", "STATS_BOXING_JAB_BLOCK", "STATS_BOXING_JAB_EVADE",
      "STATS_BOXING_JAB_MISS", "STATS_BOXING_JAB_DMG"}},
    {PunchType::Cross,
     {"STATS_BOXING_CROSS_HIT", "STATS_BOXING_CROSS_ROLL", "STATS_BOXING_CROSS_BLOCK",
      "STATS_BOXING_CROSS_EVADE", "STATS_BOXING_CROSS_MISS", "STATS_BOXING_CROSS_DMG"}},
    {PunchType::Hook,
     {"STATS_BOXING_HOOK_HIT", "STATS_BOXING_HOOK_ROLL", "STATS_BOXING_HOOK_BLOCK", "STATS_BOXING_HOOK_EVADE",
      "STATS_BOXING_HOOK_MISS", "STATS_BOXING_HOOK_DMG"}},
    {PunchType::Uppercut,
     {"STATS_BOXING_UPPER_HIT", "STATS_BOXING_UPPER_ROLL", "STATS_BOXING_UPPER_BLOCK",
      "STATS_BOXING_UPPER_EVADE", "STATS_BOXING_UPPER_MISS", "STATS_BOXING_UPPER_DMG"}},
    {PunchType::Haymaker,
     {"STATS_BOXING_HAY_HIT", "STATS_BOXING_HAY_ROLL", "STATS_BOXING_HAY_BLOCK", "STATS_BOXING_HAY_EVADE",
      "STATS_BOXING_HAY_MISS", "STATS_BOXING_HAY_DMG"}},
};

void addPlayerStatistics(UserStats& career, const FightStats& stats, const Fighter& user,
                         const Fighter* cpu) {
    for (const auto& row : kPunchStatKeys) {
        const PunchStats s = stats.getFightStats(user, row.type);
        const int32_t values[6] = {s.hitCount(),   s.rollCount(),   s.blockCount(),
                                   s.evadeCount(), s.missedCount(), s.getTotalDamage()};
        for (int i = 0; i < 6; ++i) career.addOrIncInt(STAT_TYPE_BOXING, row.keys[i], values[i]);
    }
    PunchStats against;
    if (cpu)
        for (const auto& row : kPunchStatKeys) against.add(stats.getFightStats(*cpu, row.type));
    career.addOrIncInt(STAT_TYPE_BOXING, "STATS_BOXING_DEF_EVADE", against.evadeCount());
    career.addOrIncInt(STAT_TYPE_BOXING, "STATS_BOXING_DEF_BLOCKED", against.blockCount());
    career.addOrIncInt(STAT_TYPE_BOXING, "STATS_BOXING_DEF_ROLL", against.rollCount());
    career.addOrIncInt(STAT_TYPE_BOXING, "STATS_BOXING_DEF_HIT", against.hitCount());
}

}  // namespace

bool FightConfig::recordFight(const FightStats& stats) {
    const std::shared_ptr<UserManager> career = career_.lock();
    if (fightRecorded_ || !career) return false;
    fightRecorded_ = true;
    UserStats& record = *career->userStats();
    if (auto user = getUserFighter()) addPlayerStatistics(record, stats, *user, getCpuFighter().get());
    record.addFightToHistory(getHistoryLine());
    return true;
}

void FightConfig::payPurse(const FightReward& purse) {
    career().userFinance()->addEntry("FINANCE_FIGHT_PRIZE_MONEY", purse.money());
    career().userStats()->addOrIncCurrency(STAT_TYPE_MONEY, STATS_FINANCE_PRIZE_MONEY, purse.money());
    UserBoxer& boxer = *career().userBoxer();
    boxer.addShardType(ShardTypeOffense, purse.shardsOff());
    boxer.addShardType(ShardTypeDefense, purse.shardsDef());
    boxer.addShardType(ShardTypeFitness, purse.shardsFit());
}

bool FightConfig::fightOver() {
    if (fightOverDone_ || careerGone()) return false;
    fightOverDone_ = true;
    applyFightOver();
    return true;
}

}  // namespace velmora

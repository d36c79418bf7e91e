// What the three weekly event fights share.
#include "fight/EventFightConfig.h"

#include <algorithm>
#include <array>

#include "career/SafeConvert.h"
#include "career/UserAchievements.h"
#include "career/UserBoxer.h"
#include "career/UserManager.h"
#include "fight/Fighter.h"
#include "foundation/HelperMaths.h"
#include "foundation/LanguageHelper.h"

namespace velmora {

namespace {

// Rewards of reputation bands 2 to 10 (band = reputation / 10); index 0 is the default.
struct Band {
    int32_t money, shards, medals;
};
constexpr std::array<Band, 10> kBands = {{{50000, 30, 1},
                                          {100000, 40, 1},
                                          {250000, 50, 1},
                                          {500000, 60, 2},
                                          {1000000, 80, 2},
                                          {2500000, 100, 3},
                                          {5000000, 150, 3},
                                          {10000000, 200, 4},
                                          {20000000, 250, 5},
                                          {20000000, 250, 5}}};

const Band& bandFor(int32_t reputation) {
    const int32_t band = reputation / 10;
    if (band < 2 || band > 10) return kBands[0];
    return kBands[static_cast<size_t>(std::min(band - 1, 9))];
}

}  // namespace

int32_t EventFightConfig::moneyForRep(int32_t reputation) {
    return bandFor(reputation).money;
}
int32_t EventFightConfig::shardsForRep(int32_t reputation) {
    return bandFor(reputation).shards;
}
int32_t EventFightConfig::medalsForRep(int32_t reputation) {
    return bandFor(reputation).medals;
}

std::vector<std::shared_ptr<BoxingPerson>> EventFightConfig::getOpponents() {
    return roster();
}

void EventFightConfig::setFight(const std::shared_ptr<BoxingPerson>& left,
                                const std::shared_ptr<BoxingPerson>& right, FightRewardPtr winReward) {
    FightConfig::setFight(left, right, std::move(winReward));
    setDrawReward(std::make_shared<FightReward>());
    setLoseReward(std::make_shared<FightReward>());
}

std::optional<std::string> EventFightConfig::getTitle() {
    return LanguageHelper::get(titleKey());
}

int32_t EventFightConfig::selectedEnvironment() {
    return HelperMaths::randomInt(0, 2) == 1 ? 1 : 0;
}

FightRewardPtr EventFightConfig::getWinRewards(const BoxingPerson& opponent) {
    return purseFor(rewardForRep(clampedInt(opponent.getReputation())));
}

void EventFightConfig::giveUserRewards() {
    FightRewardPtr purse = getRewardPackageForFighter(getUserFighter().get());
    const FightReward none;
    const FightReward& paid = purse ? *purse : none;
    payPurse(paid);
    career().userBoxer()->addMedals(paid.medals());
}

void EventFightConfig::applyFightOver() {
    if (!getUserFighter()) return;
    giveUserRewards();
    if (!didUserWin()) return;
    const auto cpu = getCpuFighter();
    const auto opponent = cpu ? cpu->boxer() : nullptr;
    auto& list = roster();
    const auto it = std::find(list.begin(), list.end(), opponent);
    if (!opponent || it == list.end()) return;
    list.erase(it);
    if (list.empty()) career().userAchievements()->achievementGained(rosterAchievement());
}

}  // namespace velmora

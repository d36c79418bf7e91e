// The career ladder's fight: opponents, purses and what a fight changes in the career.
#include "fight/ProFightConfig.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "career/GameData.h"
#include "career/SafeConvert.h"
#include "career/UserAchievements.h"
#include "career/UserBoxer.h"
#include "career/UserManager.h"
#include "career/UserMessages.h"
#include "career/UserStats.h"
#include "career/WorldTables.h"
#include "fight/Fighter.h"
#include "foundation/Helper.h"
#include "foundation/HelperMaths.h"
#include "foundation/LanguageHelper.h"
#include "platform/log/Log.h"

namespace velmora {

namespace {

constexpr uint64_t kLegendary = 7;
constexpr uint64_t kFirstClass = 6;  // where a career starts

std::string className(uint64_t boxingClass) {
    return Helper::boxingClassToString(static_cast<int64_t>(boxingClass)).value_or("");
}

// Each word with a capital first letter and the rest in small letters ("mcGRATH" gives "Mcgrath").
std::string capitalised(std::string text) {
    bool wordStart = true;
    for (char& c : text) {
        const auto u = static_cast<unsigned char>(c);
        c = static_cast<char>(wordStart ? std::toupper(u) : std::tolower(u));
        wordStart = std::isspace(u) != 0;
    }
    return text;
}

bool found(int64_t index) {
    return index >= 0 && index != GameData::kNotFound;
}

}  // namespace

ProFightConfig::ProFightConfig(UserManager& career) : FightConfig(career) {
    currentClassification_ = career.userBoxer()->boxingClass();
    debug();
}

std::vector<std::shared_ptr<BoxingPerson>> ProFightConfig::getOpponents() {
    const auto* roster = (*career().gameData()).getBoxersForClassification(currentClassification_);
    return roster ? *roster : std::vector<std::shared_ptr<BoxingPerson>>{};
}

bool ProFightConfig::isEligibleOpponent(const BoxingPerson& left, const BoxingPerson& right) {
    const int64_t a = (*career().gameData()).indexOfBoxer(currentClassification_, &left);
    const int64_t b = (*career().gameData()).indexOfBoxer(currentClassification_, &right);
    if (!found(a) || !found(b)) return false;
    const int64_t distance = std::llabs(a - b);
    if (currentClassification_ == kLegendary) return distance == 1;
    return distance >= 1 && distance <= 5;
}

std::optional<std::string> ProFightConfig::getTitle() {
    return Helper::boxingClassToString(static_cast<int64_t>(currentClassification_));
}

bool ProFightConfig::navHome() {
    const uint64_t home = career().userBoxer()->boxingClass();
    const bool changed = home != currentClassification_;
    currentClassification_ = home;
    return changed;
}

bool ProFightConfig::navUp() {
    if (currentClassification_ == kLegendary) return false;
    currentClassification_ = currentClassification_ == 0 ? kLegendary : currentClassification_ - 1;
    return true;
}

bool ProFightConfig::navDown() {
    if (currentClassification_ == kFirstClass) return false;
    currentClassification_ = currentClassification_ == kLegendary ? 0 : currentClassification_ + 1;
    return true;
}

int32_t ProFightConfig::getRoundCount() {
    switch (currentClassification_) {
        case 6:
            return 4;
        case 5:
            return 6;
        case 4:
            return 8;
        case 3:
            return 10;
        default:
            return 12;
    }
}

int32_t ProFightConfig::selectedEnvironment() {
    return HelperMaths::randomInt(0, 2) == 1 ? 1 : 0;
}

std::vector<int32_t> ProFightConfig::getMedalsForClass(uint64_t boxingClass) {
    switch (boxingClass) {
        case 0:
        case 1:
        case 2:
            return {3, 2, 1};
        case 3:
        case 4:
        case 5:
        case 6:
            return {2, 1};
        case kLegendary:
            return {3, 2, 1, 1, 1, 1, 1, 1, 1};
        default:
            return {};
    }
}

uint64_t ProFightConfig::getNextBoxingClass(uint64_t boxingClass) {
    if (boxingClass == 0) return kLegendary;
    if (boxingClass >= 1 && boxingClass <= kFirstClass) return boxingClass - 1;
    return boxingClass;
}

int32_t ProFightConfig::getTotalMedals() {
    int32_t total = 0;
    for (uint64_t c = 0; c <= kLegendary; ++c)
        for (int32_t medals : getMedalsForClass(c)) total += medals;
    return total;
}

FightRewardPtr ProFightConfig::getReward(const BoxingPerson& opponent, int64_t boxerIndx, int32_t money,
                                         int32_t shards, const std::vector<int32_t>& medalArray) {
    const int32_t digits = money < 1000000 ? 3 : 2;
    const auto rounded =
        clampedInt(static_cast<double>(Helper::roundDownToMostSignificantDigits(money, digits)));
    const int32_t medals = boxerIndx >= 0 && static_cast<size_t>(boxerIndx) < medalArray.size()
                               ? medalArray[static_cast<size_t>(boxerIndx)]
                               : 0;
    // A table giving no shards splits nothing (and never divides by zero).
    const int32_t total = std::max(0, shards);
    const int32_t r = std::max(0, opponent.rand());
    const int32_t offence = total > 0 ? r % total : 0;
    const int32_t defence = total - offence > 0 ? r % (total - offence) : 0;
    const int32_t fitness = total - offence - defence;
    return std::make_shared<FightReward>(rounded, offence, defence, fitness, medals);
}

FightRewardPtr ProFightConfig::getWinRewards(const BoxingPerson& opponent) {
    const int64_t place = (*career().gameData()).indexOfBoxer(currentClassification_, &opponent);
    if (!found(place)) return nullptr;
    const double reputation = opponent.getReputation();
    const int32_t money = clampedInt(WorldTables::lookupGrid("GRID_LOOKUP_PRO_REWARD_MONEY", reputation));
    const int32_t shards = clampedInt(WorldTables::lookupGrid("GRID_LOOKUP_PRO_REWARD_SHARD", reputation));
    std::vector<int32_t> medals = getMedalsForClass(currentClassification_);
    const UserBoxer& user = *career().userBoxer();
    if (currentClassification_ == user.boxingClass()) {
        const int64_t userPlace = (*career().gameData()).getUserIndex();
        if (found(userPlace) && userPlace < place) medals.clear();  // no medals for beating those below
    }
    return getReward(opponent, place, money, shards, medals);
}

std::map<uint64_t, std::vector<std::shared_ptr<BoxingPerson>>> ProFightConfig::getAllBoxers() const {
    std::map<uint64_t, std::vector<std::shared_ptr<BoxingPerson>>> all;
    for (uint64_t c : {kLegendary, uint64_t{0}, uint64_t{1}, uint64_t{2}, uint64_t{3}, uint64_t{4},
                       uint64_t{5}, uint64_t{6}})
        if (const auto* roster = (*career().gameData()).getBoxersForClassification(c)) all[c] = *roster;
    return all;
}

void ProFightConfig::debug() const {
    platform::logLine("Total Medals:%d", getTotalMedals());
}

// --- After the fight ---

void ProFightConfig::applyFightOver() {
    if (!getUserFighter() || !getCpuFighter()) return;  // no player's side: nothing to settle
    setUserRecovery();
    giveUserRewards();
    updateLadder();
    handleAchievements();
    updateFans();
}

void ProFightConfig::setUserRecovery() {
    const auto user = getUserFighter();
    const auto opponent = getCpuFighter();
    UserBoxer& boxer = *career().userBoxer();
    const float lo = HelperMaths::randomBoolean() ? 3.0f : 4.0f;
    const float hi = std::max(20.0f * HelperMaths::map(boxer.getReputation(), 10, 99, 0.25f, 1.5f), lo + 1);
    float weeks = HelperMaths::map(1 - user->defense().getDamagePercent(), 0, 1, lo, hi);
    std::string extra;
    if (user->specials().isSpecialInUse(Special::ProtectAll)) {
        weeks = weeks * 2.0f / 3.0f;
        extra = LanguageHelper::get("Message_RecoverySpecialDesc");
    }
    boxer.addInjuryWeeks(weeks);
    career().userMessages()->addMessage(
        "Msg_Recovery", LanguageHelper::get("Message_RecoveryTitle"),
        LanguageHelper::get("Message_RecoveryDesc",
                            {opponent->nameFull(), std::to_string(clampedInt(weeks))}) +
            extra);
}

void ProFightConfig::specialMoneyConsolation(FightReward& purse, const Fighter& user,
                                             const Fighter& opponent) {
    if (!user.specials().isSpecialInUse(Special::Consolation) || &purse != loseReward().get()) return;
    const int32_t bonus = purse.money() / 10;
    purse.setMoney(purse.money() + bonus);
    career().userMessages()->addMessage(
        "Money", LanguageHelper::get("Special_ConsolationTitle"),
        LanguageHelper::get("Messages_SpecalMoneyDesc", {Helper::commasToMoney(bonus), opponent.nameFull()}));
}

void ProFightConfig::specialShardBonus(FightReward& purse, const Fighter& user, const Fighter& opponent) {
    if (!user.specials().isSpecialInUse(Special::BonusShards)) return;
    const int32_t fitness = HelperMaths::randomInt(1, 3);
    const int32_t offence = HelperMaths::randomInt(1, 3);
    const int32_t defence = HelperMaths::randomInt(1, 3);
    purse.setShardsFit(purse.shardsFit() + fitness);
    purse.setShardsOff(purse.shardsOff() + offence);
    purse.setShardsDef(purse.shardsDef() + defence);
    career().userMessages()->addMessage(
        "Shards", LanguageHelper::get("Special_BonusShardsTitle"),
        LanguageHelper::get("Messages_SpecalShardsDesc",
                            {std::to_string(fitness + offence + defence), opponent.nameFull()}));
}

void ProFightConfig::specialMedalBonus(FightReward& purse, const Fighter& user, const Fighter& opponent) {
    if (!user.specials().isSpecialInUse(Special::BonusMedal) || purse.medals() < 1) return;
    purse.setMedals(purse.medals() + 1);
    career().userMessages()->addMessage(
        "Medal", LanguageHelper::get("Special_BonusMedalTitle"),
        LanguageHelper::get("Messages_SpecalMedalDesc", {opponent.nameFull()}));
}

void ProFightConfig::giveUserRewards() {
    const auto user = getUserFighter();
    const auto opponent = getCpuFighter();
    FightRewardPtr purse = getRewardPackageForFighter(user.get());
    if (!purse) return;  // a bout set up without purses pays nothing
    specialMoneyConsolation(*purse, *user, *opponent);
    specialShardBonus(*purse, *user, *opponent);
    specialMedalBonus(*purse, *user, *opponent);
    payPurse(*purse);

    UserBoxer& boxer = *career().userBoxer();
    const int32_t before = boxer.medals();
    boxer.addMedals(purse->medals());
    if (before == 0 && boxer.medals() > 0 && boxer.boxingClass() == kFirstClass)
        career().userMessages()->addResponseMessage("Medal", LanguageHelper::get("Messages_FirstMedalTitle"),
                                                    LanguageHelper::get("Messages_FirstMedalDesc", {"20"}),
                                                    ResponseKey::Abilities);
}

void ProFightConfig::updateLadder() {
    UserBoxer& user = *career().userBoxer();
    const uint64_t userClass = user.boxingClass();
    GameData& data = (*career().gameData());
    const auto opponentFighter = getCpuFighter();
    const auto opponent = opponentFighter ? opponentFighter->boxer() : nullptr;
    const int64_t a = data.getUserIndex();
    const int64_t d = opponent ? data.indexOfBoxer(userClass, opponent.get()) : GameData::kNotFound;

    // Only an opponent who stands on the player's ladder can change places with him.
    if (found(a) && found(d)) {
        if (didUserWin() && d < a) {
            if (d > 0) {
                data.swapBoxers(userClass, &user, opponent.get());
            } else {
                const std::string key = userClass == 0            ? "Msg_WeightWinnerHeavy"
                                        : userClass == kLegendary ? "Msg_WeightWinnerLegd"
                                                                  : "Msg_WeightWinnerNorm";
                career().userMessages()->addMessage(
                    "BoxingBelt", LanguageHelper::get("Msg_WeightWinnerTitle"),
                    LanguageHelper::get(key, {user.getName(), opponent->getName(), className(userClass),
                                              capitalised(user.surname())}));
                if (userClass == kLegendary) {
                    data.swapBoxers(userClass, &user, opponent.get());
                } else {
                    const uint64_t next = getNextBoxingClass(userClass);
                    career().userMessages()->addMessage(
                        "Msg_Promote", LanguageHelper::get("Message_PromoteTitle"),
                        LanguageHelper::get("Message_PromoteDesc", {opponent->getName(), className(next)}));
                    data.promoteUser(career().userBoxer(), next);
                }
            }
        } else if (didUserLose() && a < d) {
            data.swapBoxers(userClass, &user, opponent.get());
        }
    }
    career().userMessages()->setWeeksWithoutFight(0);
}

void ProFightConfig::handleAchievements() {
    const int32_t fights = career().userStats()->getTotalFightCount();
    const std::pair<int32_t, uint32_t> thresholds[] = {{25, 42},  {50, 43},  {100, 44},
                                                       {250, 45}, {500, 46}, {1000, 47}};
    for (auto [count, achievement] : thresholds)
        if (fights >= count) career().userAchievements()->achievementGained(achievement);
}

void ProFightConfig::updateFans() {
    float change = 0;
    switch (fightCause()) {
        case FightCause::KO:
        case FightCause::TKO:
            change = HelperMaths::randomFloat(0.02f, 0.04f);
            break;
        case FightCause::UD:
            change = HelperMaths::randomFloat(0.015f, 0.025f);
            break;
        case FightCause::MD:
            change = HelperMaths::randomFloat(0.01f, 0.02f);
            break;
        case FightCause::SD:
            change = HelperMaths::randomFloat(0.008f, 0.015f);
            break;
        case FightCause::RTD:
            change = HelperMaths::randomFloat(0.015f, 0.03f);
            break;
    }
    if (didUserWin())
        career().userBoxer()->fanRelationshipChange(change);
    else if (didUserDraw())
        career().userBoxer()->fanRelationshipChange(change * HelperMaths::randomFloat(-0.25f, 0.25f));
    else if (didUserLose())
        career().userBoxer()->fanRelationshipChange(-change);
}

}  // namespace velmora

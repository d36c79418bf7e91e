// Purchases of the career screens.
#include "career/CareerPurchases.h"

#include <algorithm>

#include "career/AbilityLevel.h"
#include "career/SpecialAbility.h"
#include "career/UserBoxer.h"
#include "career/UserFinance.h"
#include "career/UserManager.h"
#include "career/UserStats.h"
#include "career/UserTraining.h"

namespace velmora {

namespace {

int64_t balanceOf(const UserManager& career) {
    return career.userFinance()->getBalance();
}

PurchaseRefusal moneyCheck(const UserManager& career, int64_t price) {
    return balanceOf(career) < price ? PurchaseRefusal::NoFunds : PurchaseRefusal::None;
}

void pay(UserManager& career, const char* financeKey, int64_t price) {
    career.userFinance()->addEntry(financeKey, -price);
}

// The shards one level's bar still needs; a bar already full needs none.
int32_t shardsToFill(const AbilityLevel& ability) {
    return std::max(ability.getShardsRequiredForPromotion(), 0);
}

}  // namespace

PurchaseRefusal CareerPurchases::checkTrainingBar(const UserManager& career, int64_t price) {
    if (career.userBoxer()->training()->getTotalBarCount() >= UserTraining::kMaxBars)
        return PurchaseRefusal::AtLimit;
    return moneyCheck(career, price);
}

bool CareerPurchases::buyTrainingBar(UserManager& career, int64_t price) {
    if (checkTrainingBar(career, price) != PurchaseRefusal::None) return false;
    pay(career, FINANCE_TRAINING_BAR, price);
    UserTraining& training = *career.userBoxer()->training();
    training.setBarsAvailable(training.barsAvailable() + 1);
    return true;
}

PurchaseRefusal CareerPurchases::checkPill(const UserManager& career, int32_t pillWeeks, int64_t price) {
    if (pillWeeks >= 1) return PurchaseRefusal::StillActive;
    return moneyCheck(career, price);
}

bool CareerPurchases::buyPill(UserManager& career, int32_t pillWeeks, PillOperation takePill, int64_t price) {
    if (checkPill(career, pillWeeks, price) != PurchaseRefusal::None) return false;
    pay(career, FINANCE_TRAINING_PILLS, price);
    UserTraining& training = *career.userBoxer()->training();
    (training.*takePill)();
    training.setPillsBought(training.pillsBought() + 1);
    return true;
}

PurchaseRefusal CareerPurchases::checkShardUpgrade(const UserManager& career, const AbilityLevel& ability,
                                                   int32_t shardType) {
    // A top-level bar may hold more than it needs (training keeps adding): there is nothing
    // to pay into it, and paying a negative need would hand shards back.
    if (ability.isLevelMaxed()) return PurchaseRefusal::AtLimit;
    const int32_t need = ability.getShardsRequiredForPromotion();
    if (need <= 0) return PurchaseRefusal::Unavailable;
    if (career.userBoxer()->getShardCountForType(shardType) < need) return PurchaseRefusal::ShortOfShards;
    return PurchaseRefusal::None;
}

bool CareerPurchases::buyShardUpgrade(UserManager& career, AbilityLevel& ability, int32_t shardType) {
    if (checkShardUpgrade(career, ability, shardType) != PurchaseRefusal::None) return false;
    const int32_t need = ability.getShardsRequiredForPromotion();
    ability.addShards(need, *career.userStats());
    career.userBoxer()->addShardType(shardType, -need);
    return true;
}

PurchaseRefusal CareerPurchases::checkPromotion(const UserManager& career, const AbilityLevel& ability) {
    if (ability.isLevelMaxed()) return PurchaseRefusal::AtLimit;
    if (!ability.isPromotionAvailable()) return PurchaseRefusal::Unavailable;
    return moneyCheck(career, ability.getPromoteCost());
}

bool CareerPurchases::buyPromotion(UserManager& career, AbilityLevel& ability) {
    if (checkPromotion(career, ability) != PurchaseRefusal::None) return false;
    pay(career, FINANCE_ABILITY_UPGRADE, ability.getPromoteCost());
    ability.promote();
    return true;
}

int32_t CareerPurchases::buyBatchPromotion(UserManager& career, AbilityLevel& ability, int32_t shardType,
                                           int32_t targetLevel) {
    const int32_t start = ability.currentLevel();
    UserBoxer& boxer = *career.userBoxer();
    while (ability.currentLevel() < std::min(targetLevel, AbilityLevel::kMaxLevel)) {
        const int32_t need = shardsToFill(ability);
        if (balanceOf(career) < ability.getPromoteCost() || boxer.getShardCountForType(shardType) < need)
            break;
        pay(career, FINANCE_ABILITY_UPGRADE, ability.getPromoteCost());
        boxer.addShardType(shardType, -need);
        ability.addShards(need, *career.userStats());
        ability.promote();
    }
    return ability.currentLevel() - start;
}

PurchaseRefusal CareerPurchases::checkSpecialSlot(const UserManager& career, int64_t cost) {
    if (career.userBoxer()->specialSlotsOpen() >= UserBoxer::kMaxSpecialSlots)
        return PurchaseRefusal::AtLimit;
    return moneyCheck(career, cost);
}

bool CareerPurchases::buySpecialSlot(UserManager& career, int64_t cost) {
    if (checkSpecialSlot(career, cost) != PurchaseRefusal::None) return false;
    pay(career, FINANCE_SPECIAL_ROW_UNLOCK, cost);
    career.userBoxer()->incSpecialSlotsOpen();
    return true;
}

PurchaseRefusal CareerPurchases::checkSpecialUnlock(const UserManager& career,
                                                    const SpecialAbility& special) {
    const UserBoxer& boxer = *career.userBoxer();
    if (special.eventUnlock() || boxer.isSpecialUnlocked(static_cast<int32_t>(special.specialType())))
        return PurchaseRefusal::Unavailable;
    return boxer.medals() < special.medalCost() ? PurchaseRefusal::ShortOfMedals : PurchaseRefusal::None;
}

bool CareerPurchases::buySpecialUnlock(UserManager& career, const SpecialAbility& special) {
    if (checkSpecialUnlock(career, special) != PurchaseRefusal::None) return false;
    UserBoxer& boxer = *career.userBoxer();
    boxer.addMedals(-special.medalCost());
    boxer.unlockSpecialAbility(static_cast<int32_t>(special.specialType()));
    return true;
}

}  // namespace velmora

// What the career screens buy with money, shards and medals: each purchase is a check that
// names why it cannot happen (changing nothing) and an apply that pays and delivers. The
// screens ask the check at the tap, ask the player where they must, then apply; an apply
// checks again, so an answer that arrives twice pays once.
#pragma once
#include <cstdint>

#include "career/PurchaseRefusal.h"

namespace velmora {

class AbilityLevel;
class SpecialAbility;
class UserManager;
class UserTraining;

class CareerPurchases {
public:
    using PillOperation = void (UserTraining::*)();

    // --- Training: one more bar at `price`; a pill for an activity whose pill has `pillWeeks` left.
    static PurchaseRefusal checkTrainingBar(const UserManager& career, int64_t price);
    static bool buyTrainingBar(UserManager& career, int64_t price);
    static PurchaseRefusal checkPill(const UserManager& career, int32_t pillWeeks, int64_t price);
    static bool buyPill(UserManager& career, int32_t pillWeeks, PillOperation takePill, int64_t price);

    // --- Abilities: shards of `shardType` paid into the bar; a money promotion of one level.
    static PurchaseRefusal checkShardUpgrade(const UserManager& career, const AbilityLevel& ability,
                                             int32_t shardType);
    static bool buyShardUpgrade(UserManager& career, AbilityLevel& ability, int32_t shardType);
    static PurchaseRefusal checkPromotion(const UserManager& career, const AbilityLevel& ability);
    static bool buyPromotion(UserManager& career, AbilityLevel& ability);
    // Pays and promotes one level at a time up to `targetLevel`, each level's shards paid into
    // its bar first; stops at the first level that money or shards cannot pay. Returns the
    // levels gained.
    static int32_t buyBatchPromotion(UserManager& career, AbilityLevel& ability, int32_t shardType,
                                     int32_t targetLevel);

    // --- Specials: the next special slot at `cost`; a catalogue entry unlocked with medals.
    static PurchaseRefusal checkSpecialSlot(const UserManager& career, int64_t cost);
    static bool buySpecialSlot(UserManager& career, int64_t cost);
    static PurchaseRefusal checkSpecialUnlock(const UserManager& career, const SpecialAbility& special);
    static bool buySpecialUnlock(UserManager& career, const SpecialAbility& special);
};

}  // namespace velmora

// One effect of an event answer: a small value of one of 15 kinds that applies itself to the
// career it is handed and describes itself for the event screen (title, value text, icon, loss).
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <variant>

namespace velmora {

class UserManager;

enum ResponseActionType : uint64_t {
    EVENT_RESPONSE_MONEY = 0,
    EVENT_RESPONSE_ABILITY_SHARDS = 1,
    EVENT_RESPONSE_SUSPEND = 2,
    EVENT_RESPONSE_RECOVERY = 3,
    EVENT_RESPONSE_DRUG = 4,
    EVENT_RESPONSE_FANS_REL = 5,
    EVENT_RESPONSE_REPAIR_INVESTMENTS = 6,
    EVENT_RESPONSE_ONLINE_AD_MONEY = 7,
    EVENT_RESPONSE_SHARD_FITNESS = 8,
    EVENT_RESPONSE_SHARD_OFFENSE = 9,
    EVENT_RESPONSE_SHARD_DEFENSE = 10,
    EVENT_RESPONSE_SHARD_MEDAL = 11,
    EVENT_RESPONSE_UNLOCK_ENDORSE_SLOT = 12,
    EVENT_RESPONSE_FINE = 13,
    EVENT_RESPONSE_PROCESS_WEEKS = 14,
};

class ResponseAction {
public:
    // Absent for the kinds without an amount; money, shard and medal counts are 64-bit.
    using Value = std::variant<std::monostate, int64_t, int32_t, float>;

    // The designated initialiser: kind, value, ability key (or the skip flag of kind 14).
    ResponseAction(uint64_t respType, Value dataValue, std::optional<std::string> dataAbility);

    static ResponseAction initMoney(int32_t amount);
    static ResponseAction initAbility(const std::string& abilityKey, int32_t shards);
    static ResponseAction initSuspend(float weeks);
    static ResponseAction initInjury(float weeks);
    static ResponseAction initDrug(int32_t pill);
    static ResponseAction initFansRel(float change);
    static ResponseAction initRepairInvestments();
    static ResponseAction initOnlineAdMoney(int32_t amount);
    static ResponseAction initFitnessShards(int32_t count);
    static ResponseAction initOffenseShards(int32_t count);
    static ResponseAction initDefenseShards(int32_t count);
    static ResponseAction initMedals(int32_t count);
    static ResponseAction initUnlockEndorseSlot();
    // Built with a negative amount: a fine takes money.
    static ResponseAction initFine(int32_t amount);
    static ResponseAction initProcessWeeks(int32_t weeks, bool skipTraining);

    uint64_t respType() const { return respType_; }
    const Value& dataValue() const { return dataValue_; }
    const std::optional<std::string>& dataAbility() const { return dataAbility_; }
    // The amount as a whole number or a float (an absent value reads as 0).
    int64_t intValue() const;
    float floatValue() const;

    // Applies the effect to the career.
    void giveReward(UserManager& career) const;

    // What the event screen shows.
    std::string getTitleString() const;
    std::string getValueString() const;
    bool isBad() const;
    std::string getRewardIcon() const;

    // A development check: the amount lies in the range its kind can take (an ability key
    // where one is needed, a known pill, a fan change within one whole relationship ...).
    bool validateValue() const;

private:
    void processWeeks(UserManager& career) const;
    std::string signText() const;

    uint64_t respType_;
    Value dataValue_;
    std::optional<std::string> dataAbility_;
};

}  // namespace velmora

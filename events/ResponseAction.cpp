// Answer effects: construction, how each kind changes the career, and how it is shown.
#include "events/ResponseAction.h"

#include <cmath>
#include <cstdio>

#include "career/AbilityLevel.h"
#include "career/BoxingAbilities.h"
#include "career/SafeConvert.h"
#include "career/UserBoxer.h"
#include "career/UserEndorsements.h"
#include "career/UserFinance.h"
#include "career/UserInvestments.h"
#include "career/UserManager.h"
#include "career/UserSeason.h"
#include "career/UserStats.h"
#include "career/UserTraining.h"
#include "foundation/Helper.h"
#include "foundation/LanguageHelper.h"

namespace velmora {

namespace {

// The pills by index; any other index is the weights pill.
constexpr int32_t kPillCount = 6;
// The order is shared with kPillIcons and with the cases in giveReward, so pill 0 is red in title
// and icon and acts through takeSkippingPill. Only keys are kept here; getTitleString looks the
// text up on each call.
const char* const kPillTitles[kPillCount] = {
    LanguageHelper::key("Pill_Red"),  LanguageHelper::key("Pill_Green"),  LanguageHelper::key("Pill_Yellow"),
    LanguageHelper::key("Pill_Blue"), LanguageHelper::key("Pill_Orange"), LanguageHelper::key("Pill_Purple")};
// These are keys too: getRewardIcon passes them through LanguageHelper::get, unlike the plain icon
// names of the other kinds.
const char* const kPillIcons[kPillCount] = {
    LanguageHelper::key("PillRed"),  LanguageHelper::key("PillGreen"),  LanguageHelper::key("PillYellow"),
    LanguageHelper::key("PillBlue"), LanguageHelper::key("PillOrange"), LanguageHelper::key("PillPurple")};

// Folds any stored amount into 0 to 5, so the pill tables can be indexed without a further check:
// 3 stays 3, while 5, 9 and -1 all give 5. The test is made on the 64-bit value before narrowing,
// so a huge number cannot wrap into a valid index.
int32_t pillIndex(int64_t value) {
    return value >= 0 && value < kPillCount - 1 ? static_cast<int32_t>(value) : 5;
}

// Works on its own copy and changes only the ASCII letters A to Z, so the bytes of accented or
// non-Latin letters in UTF-8 text pass through unaltered.
std::string lowerCased(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

// Both ends belong to the range. A NaN fails the comparisons and so lies in no range.
bool within(double v, double lo, double hi) {
    return v >= lo && v <= hi;
}

}  // namespace

// Takes any combination of kind, value and key without checking it; validateValue is the separate
// test. It has to stay non-explicit, because the factories below return plain braced lists that
// convert through it.
ResponseAction::ResponseAction(uint64_t respType, Value dataValue, std::optional<std::string> dataAbility)
    : respType_(respType), dataValue_(std::move(dataValue)), dataAbility_(std::move(dataAbility)) {}

// The widening to int64_t selects the variant's 64-bit alternative. A bare int32_t would be stored
// as the 32-bit one, which intValue reads just as well but which code inspecting dataValue would
// see as another type.
ResponseAction ResponseAction::initMoney(int32_t amount) {
    return {EVENT_RESPONSE_MONEY, int64_t{amount}, std::nullopt};
}
// The shard count stays 32-bit here, unlike in the fitness, offense and defense kinds. The key is
// not looked up at this point, so an unknown one can be built.
ResponseAction ResponseAction::initAbility(const std::string& abilityKey, int32_t shards) {
    return {EVENT_RESPONSE_ABILITY_SHARDS, shards, abilityKey};
}
ResponseAction ResponseAction::initSuspend(float weeks) {
    return {EVENT_RESPONSE_SUSPEND, weeks, std::nullopt};
}
ResponseAction ResponseAction::initInjury(float weeks) {
    return {EVENT_RESPONSE_RECOVERY, weeks, std::nullopt};
}
// The pill is its index in kPillTitles.
ResponseAction ResponseAction::initDrug(int32_t pill) {
    return {EVENT_RESPONSE_DRUG, pill, std::nullopt};
}
// A fraction of the whole relationship: 0.25 is shown as +25% and -0.5 as -50%.
ResponseAction ResponseAction::initFansRel(float change) {
    return {EVENT_RESPONSE_FANS_REL, change, std::nullopt};
}
ResponseAction ResponseAction::initRepairInvestments() {
    return {EVENT_RESPONSE_REPAIR_INVESTMENTS, std::monostate{}, std::nullopt};
}
ResponseAction ResponseAction::initOnlineAdMoney(int32_t amount) {
    return {EVENT_RESPONSE_ONLINE_AD_MONEY, int64_t{amount}, std::nullopt};
}
ResponseAction ResponseAction::initFitnessShards(int32_t count) {
    return {EVENT_RESPONSE_SHARD_FITNESS, int64_t{count}, std::nullopt};
}
ResponseAction ResponseAction::initOffenseShards(int32_t count) {
    return {EVENT_RESPONSE_SHARD_OFFENSE, int64_t{count}, std::nullopt};
}
ResponseAction ResponseAction::initDefenseShards(int32_t count) {
    return {EVENT_RESPONSE_SHARD_DEFENSE, int64_t{count}, std::nullopt};
}
ResponseAction ResponseAction::initMedals(int32_t count) {
    return {EVENT_RESPONSE_SHARD_MEDAL, int64_t{count}, std::nullopt};
}
ResponseAction ResponseAction::initUnlockEndorseSlot() {
    return {EVENT_RESPONSE_UNLOCK_ENDORSE_SLOT, std::monostate{}, std::nullopt};
}
// The sign is stored as given and nothing later flips it: giveReward books the number unchanged,
// and validateValue accepts only zero or below.
ResponseAction ResponseAction::initFine(int32_t amount) {
    return {EVENT_RESPONSE_FINE, int64_t{amount}, std::nullopt};
}
// The skip flag travels as Y or N in the ability field, since this kind needs no ability key.
// processWeeks and validateValue compare against exactly these letters, so the three must change
// together.
ResponseAction ResponseAction::initProcessWeeks(int32_t weeks, bool skipTraining) {
    return {EVENT_RESPONSE_PROCESS_WEEKS, int64_t{weeks}, std::string(skipTraining ? "Y" : "N")};
}

// The float case goes through clampedInt64 because a plain cast of a float outside the int64_t
// range is undefined behaviour in C++.
int64_t ResponseAction::intValue() const {
    if (const auto* v = std::get_if<int64_t>(&dataValue_)) return *v;
    if (const auto* v = std::get_if<int32_t>(&dataValue_)) return *v;
    if (const auto* v = std::get_if<float>(&dataValue_)) return clampedInt64(*v);
    return 0;
}

// A stored float is returned untouched, so 0.25 keeps its fraction. Whole numbers take the detour
// through intValue, and beyond about 16.7 million a float may no longer hold their last digits.
float ResponseAction::floatValue() const {
    if (const auto* v = std::get_if<float>(&dataValue_)) return *v;
    return static_cast<float>(intValue());
}

// Changes the career but not the action, so a second call applies the effect again. The boxer is
// dereferenced before the switch, which means even a money or fine answer needs a career with a
// boxer. Unknown kinds do nothing.
void ResponseAction::giveReward(UserManager& career) const {
    // The 32-bit count serves shards and medals; the money cases call intValue again to keep the
    // full 64 bits.
    const int32_t count = static_cast<int32_t>(intValue());
    UserBoxer& boxer = *career.userBoxer();
    switch (respType_) {
        case EVENT_RESPONSE_MONEY:
            career.userFinance()->addEntry(FINANCE_GAME_EVENTS, intValue());
            break;
        case EVENT_RESPONSE_ABILITY_SHARDS:
            // Without a key, or when getAbility returns null for it, the shards are dropped
            // silently.
            if (dataAbility_)
                if (AbilityLevel* level = boxer.abilities()->getAbility(*dataAbility_))
                    level->addShards(count, *career.userStats());
            break;
        case EVENT_RESPONSE_SUSPEND:
            boxer.addSuspensionWeeks(floatValue());
            break;
        case EVENT_RESPONSE_RECOVERY:
            boxer.addInjuryWeeks(floatValue());
            break;
        case EVENT_RESPONSE_DRUG: {
            UserTraining& training = *boxer.training();
            // The cases must follow the order of the pill tables, or the effect would belong to
            // another pill than the one shown. Index 5 takes the default branch.
            switch (pillIndex(intValue())) {
                case 0:
                    training.takeSkippingPill();
                    break;
                case 1:
                    training.takeShadowBoxingPill();
                    break;
                case 2:
                    training.takeSparPill();
                    break;
                case 3:
                    training.takeSpeedBagPill();
                    break;
                case 4:
                    training.takePunchBagPill();
                    break;
                default:
                    training.takeWeightPill();
                    break;
            }
            break;
        }
        case EVENT_RESPONSE_FANS_REL:
            boxer.fanRelationshipChange(floatValue());
            break;
        case EVENT_RESPONSE_REPAIR_INVESTMENTS:
            career.userInvestments()->repairAll(false);
            break;
        // Booked like plain money, but under endorsement income, so the finance category is the
        // only difference in effect between the two kinds.
        case EVENT_RESPONSE_ONLINE_AD_MONEY:
            career.userFinance()->addEntry(FINANCE_ENDORSEMENT_INCOME, intValue());
            break;
        case EVENT_RESPONSE_SHARD_FITNESS:
            boxer.addShardType(ShardTypeFitness, count);
            break;
        case EVENT_RESPONSE_SHARD_OFFENSE:
            boxer.addShardType(ShardTypeOffense, count);
            break;
        case EVENT_RESPONSE_SHARD_DEFENSE:
            boxer.addShardType(ShardTypeDefense, count);
            break;
        case EVENT_RESPONSE_SHARD_MEDAL:
            boxer.addMedals(count);
            break;
        case EVENT_RESPONSE_UNLOCK_ENDORSE_SLOT:
            career.userEndorsements()->unlockSlot();
            break;
        case EVENT_RESPONSE_FINE:
            career.userFinance()->addEntry(FINANCE_FINES, intValue());
            break;
        case EVENT_RESPONSE_PROCESS_WEEKS:
            processWeeks(career);
            break;
        default:
            break;
    }
}

// Sets the skip-training weeks (when asked), then runs one weekly tick per week, each only
// while the year has not reached week 50, so an answer never carries the clock into the
// season review.
void ResponseAction::processWeeks(UserManager& career) const {
    const int64_t weeks = intValue();
    // The skip is set before the first tick so that it is already in place when these weeks run.
    // An absent flag compares unequal to Y and leaves the training setting alone.
    if (dataAbility_ == "Y")
        career.userBoxer()->training()->setSkipTrainingWeeks(static_cast<int32_t>(weeks));
    // The week is read afresh on each turn because a tick may move it. If each tick advances one
    // week, 4 weeks asked for at week 48 tick at 48 and 49, and the other two turns pass idle.
    for (int64_t turn = 0; turn < weeks; ++turn)
        if (career.userSeason()->getCurrentWeekOfYearNo() <= 49) career.processWeek();
}

// Suspensions and injuries have no case here and get the empty default, as unknown kinds do; their
// icon and value text carry the meaning.
std::string ResponseAction::getTitleString() const {
    switch (respType_) {
        case EVENT_RESPONSE_MONEY:
        case EVENT_RESPONSE_ONLINE_AD_MONEY:
            return LanguageHelper::get("EventMoney");
        case EVENT_RESPONSE_ABILITY_SHARDS:
            // A missing key and a key without a display name both end as an empty title.
            return dataAbility_ ? BoxingAbilities::getAbilityDisplayName(*dataAbility_, true).value_or("")
                                : "";
        case EVENT_RESPONSE_DRUG:
            return LanguageHelper::get(kPillTitles[pillIndex(intValue())]);
        case EVENT_RESPONSE_FANS_REL:
            return LanguageHelper::get("EventFanRel");
        case EVENT_RESPONSE_REPAIR_INVESTMENTS:
            return LanguageHelper::get("EventInvestRepair");
        case EVENT_RESPONSE_SHARD_FITNESS:
            return Helper::getShardName(ShardTypeFitness, true).value_or("");
        case EVENT_RESPONSE_SHARD_OFFENSE:
            return Helper::getShardName(ShardTypeOffense, true).value_or("");
        case EVENT_RESPONSE_SHARD_DEFENSE:
            return Helper::getShardName(ShardTypeDefense, true).value_or("");
        case EVENT_RESPONSE_SHARD_MEDAL:
            return LanguageHelper::get("MiscMedals");
        case EVENT_RESPONSE_UNLOCK_ENDORSE_SLOT:
            return LanguageHelper::get("MiscUnlockEndorseSlot");
        case EVENT_RESPONSE_FINE:
            return LanguageHelper::get("EventFine");
        case EVENT_RESPONSE_PROCESS_WEEKS:
            return LanguageHelper::get("MiscWeeks");
        default:
            return "";
    }
}

// Only the plus has to be added, since a negative number brings its own minus when printed. Zero
// is not bad for the signed kinds, so a count of 0 reads +0.
std::string ResponseAction::signText() const {
    return isBad() ? "" : "+";
}

std::string ResponseAction::getValueString() const {
    switch (respType_) {
        case EVENT_RESPONSE_MONEY:
        case EVENT_RESPONSE_ONLINE_AD_MONEY:
        case EVENT_RESPONSE_FINE:
            return signText() + Helper::commasToMoney(intValue());
        case EVENT_RESPONSE_ABILITY_SHARDS:
        case EVENT_RESPONSE_SHARD_FITNESS:
        case EVENT_RESPONSE_SHARD_OFFENSE:
        case EVENT_RESPONSE_SHARD_DEFENSE:
        case EVENT_RESPONSE_SHARD_MEDAL:
        case EVENT_RESPONSE_PROCESS_WEEKS:
            return signText() + std::to_string(static_cast<int32_t>(intValue()));
        case EVENT_RESPONSE_SUSPEND:
        case EVENT_RESPONSE_RECOVERY:
            // No plus is put in front: 2.0 gives 2, a space and the word for weeks, lower-cased
            // because it stands inside a phrase.
            return std::to_string(clampedInt(floatValue())) + " " +
                   lowerCased(LanguageHelper::get("MiscWeeks"));
        case EVENT_RESPONSE_FANS_REL:
            // The multiplication comes before the conversion to a whole number; the other way
            // round, 0.25 would lose its fraction and never reach 25.
            return signText() + std::to_string(clampedInt(floatValue() * 100.0f)) + "%";
        case EVENT_RESPONSE_UNLOCK_ENDORSE_SLOT:
            // This kind stores no amount to print, so the text is fixed.
            return "+1";
        default:
            return "";
    }
}

// What counts as a loss depends on the kind: a negative amount for money, shards, medals and fans,
// but a positive one for suspension and recovery, where more weeks are worse. Pills, repairs,
// slots and processed weeks are never bad.
bool ResponseAction::isBad() const {
    switch (respType_) {
        case EVENT_RESPONSE_MONEY:
        case EVENT_RESPONSE_ABILITY_SHARDS:
        case EVENT_RESPONSE_ONLINE_AD_MONEY:
        case EVENT_RESPONSE_SHARD_FITNESS:
        case EVENT_RESPONSE_SHARD_OFFENSE:
        case EVENT_RESPONSE_SHARD_DEFENSE:
        case EVENT_RESPONSE_SHARD_MEDAL:
        case EVENT_RESPONSE_FINE:
            return intValue() < 0;
        case EVENT_RESPONSE_SUSPEND:
        case EVENT_RESPONSE_RECOVERY:
            return floatValue() > 0;
        case EVENT_RESPONSE_FANS_REL:
            return floatValue() < 0;
        default:
            return false;
    }
}

std::string ResponseAction::getRewardIcon() const {
    switch (respType_) {
        case EVENT_RESPONSE_ABILITY_SHARDS:
            // Without a key there is no shard type to ask for, so the offense image stands in.
            return Helper::getShardImage(dataAbility_ ? BoxingAbilities::getAbilityShardType(*dataAbility_)
                                                      : ShardTypeOffense);
        case EVENT_RESPONSE_SUSPEND:
            return "RewardSuspend";
        case EVENT_RESPONSE_RECOVERY:
            return "RewardRecovery";
        case EVENT_RESPONSE_DRUG:
            return LanguageHelper::get(kPillIcons[pillIndex(intValue())]);
        case EVENT_RESPONSE_FANS_REL:
            return "RewardFans";
        case EVENT_RESPONSE_REPAIR_INVESTMENTS:
            return "RewardRepair";
        case EVENT_RESPONSE_SHARD_FITNESS:
            return "ShardFit";
        case EVENT_RESPONSE_SHARD_OFFENSE:
            return "ShardOff";
        case EVENT_RESPONSE_SHARD_DEFENSE:
            return "ShardDef";
        case EVENT_RESPONSE_SHARD_MEDAL:
            return "Medal";
        case EVENT_RESPONSE_UNLOCK_ENDORSE_SLOT:
            return "HeadLife";
        case EVENT_RESPONSE_PROCESS_WEEKS:
            return "Calendar";
        // Money, online-ad money and fines have no case of their own and share this icon with
        // unknown kinds.
        default:
            return "RewardMoney";
    }
}

bool ResponseAction::validateValue() const {
    const bool hasValue = !std::holds_alternative<std::monostate>(dataValue_);
    // A float is judged as it is and not through intValue, so that a fan change of 0.25 does not
    // lose its fraction and fail the nonzero test below.
    const double v = std::holds_alternative<float>(dataValue_) ? static_cast<double>(floatValue())
                                                               : static_cast<double>(intValue());
    if (std::isnan(v)) return false;
    switch (respType_) {
        case EVENT_RESPONSE_MONEY:
        case EVENT_RESPONSE_ONLINE_AD_MONEY:
            return hasValue && within(v, -1e10, 1e10);
        case EVENT_RESPONSE_ABILITY_SHARDS:
            return dataAbility_ && BoxingAbilities::indexOfKey(*dataAbility_) >= 0 && within(v, -100, 100);
        case EVENT_RESPONSE_SUSPEND:
        case EVENT_RESPONSE_RECOVERY:
            return hasValue && within(v, -104, 104);
        case EVENT_RESPONSE_DRUG:
            // The upper limit follows kPillCount, so 0 to 5 pass. This is stricter than pillIndex,
            // which maps other numbers to 5.
            return hasValue && within(v, 0, kPillCount - 1);
        case EVENT_RESPONSE_FANS_REL:
            // Zero is refused because it would be an answer effect that changes nothing; the shard
            // and medal kinds below follow the same rule.
            return hasValue && v != 0 && within(v, -1, 1);
        case EVENT_RESPONSE_SHARD_FITNESS:
        case EVENT_RESPONSE_SHARD_OFFENSE:
        case EVENT_RESPONSE_SHARD_DEFENSE:
            return hasValue && v != 0 && within(v, -1000, 1000);
        case EVENT_RESPONSE_SHARD_MEDAL:
            return hasValue && v != 0 && within(v, -10, 10);
        case EVENT_RESPONSE_FINE:
            return hasValue && within(v, -1e10, 0);
        case EVENT_RESPONSE_PROCESS_WEEKS:
            // An absent value reads as 0 and fails the lower limit of 1, so hasValue needs no test
            // here. An absent flag equals neither letter and fails too.
            return within(v, 1, 52) && (dataAbility_ == "Y" || dataAbility_ == "N");
        case EVENT_RESPONSE_REPAIR_INVESTMENTS:
        case EVENT_RESPONSE_UNLOCK_ENDORSE_SLOT:
            // giveReward reads no amount for these two, so a stored one marks a wrongly built
            // action.
            return !hasValue;
        default:
            return false;
    }
}

}  // namespace velmora

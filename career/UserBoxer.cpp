// The player's boxer: personal career state, weekly step and messages.
#include "career/UserBoxer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "career/LifestyleHandler.h"
#include "career/LifestyleItem.h"
#include "career/SafeConvert.h"
#include "career/UserAchievements.h"
#include "career/UserFinance.h"
#include "career/UserManager.h"
#include "career/UserMessages.h"
#include "career/UserSeason.h"
#include "career/UserStats.h"
#include "career/UserTraining.h"
#include "career/WorldTables.h"
#include "foundation/Helper.h"
#include "foundation/HelperMaths.h"
#include "foundation/LanguageHelper.h"
#include "platform/archive/ArchiveReader.h"
#include "platform/archive/ArchiveWriter.h"
#include "platform/log/Log.h"

namespace velmora {

namespace {

constexpr int32_t kAllSlotsAchievement = 38;

std::string numberAndWord(int32_t n, const char* wordKey) {
    return std::to_string(n) + " " + LanguageHelper::get(wordKey);
}

struct WeeksAndDays {
    int32_t weeks;
    int32_t days;
};

// Whole weeks, and the rest as days rounded up (at most 6).
WeeksAndDays splitWeeks(float w) {
    int32_t weeks = clampedInt(w);
    float fraction = w - static_cast<float>(weeks);
    int32_t days = std::min(clampedInt(std::ceil(fraction * 7.0f)), 6);
    return {weeks, std::max(days, 0)};
}

std::string daysPart(int32_t days) {
    return numberAndWord(days, days == 1 ? LanguageHelper::key("MiscDay") : LanguageHelper::key("MiscDays"));
}

// A damaged count (negative, NaN or infinite) would never run down: it reads as none.
float weeksOrZero(float weeks) {
    return !std::isfinite(weeks) || weeks < 0 ? 0.0f : weeks;
}

}  // namespace

UserBoxer::UserBoxer() : abilitiesSnapshot_(std::make_shared<BoxingAbilities>()) {
    setTraining(nullptr);
}

void UserBoxer::init() {
    BoxingPerson::init();
    abilitiesSnapshot_ = std::make_shared<BoxingAbilities>();
    boughtLifestyleItems_.clear();
    age_ = kStartingAge;
    medals_ = 0;
    shardsFitness_ = shardsDefense_ = shardsOffense_ = 0;
    doctoredPassportBought_ = false;
    specialSlotsOpen_ = 1;
    unlockedSpecialAbilities_.clear();
    weeksMsgSpecialSlotAv_ = 0;
    setTraining(nullptr);
    suspendWeeks_ = 0;
    injuryWeeks_ = 0;
}

void UserBoxer::newGame(const std::string& firstName, const std::string& surname,
                        const std::string& countryCode, std::shared_ptr<AvatarContainer> avatar,
                        uint64_t boxingClass) {
    setName(firstName, surname);
    setCountryCode(countryCode);
    boxingClass_ = boxingClass;
    doctoredPassportBought_ = false;
    weeksMsgSpecialSlotAv_ = 0;
    specialSlotsOpen_ = 1;
    unlockedSpecialAbilities_.clear();
    boughtLifestyleItems_.clear();
    training_->reset();
    medals_ = 0;
    shardsFitness_ = shardsDefense_ = shardsOffense_ = 10;
    setAvatar(std::move(avatar));
    addStartingAbilities();
    fanRelationshipReset();
    suspendWeeks_ = 0;
    injuryWeeks_ = 0;
    debug();
}

void UserBoxer::weeklyProcessing() {
    if (isInjured()) {
        addInjuryWeeks(-1.0f);
        if (!isInjured()) injuryCompleteMsg();
    }
    if (isSuspended()) {
        addSuspensionWeeks(-1.0f);
        if (!isSuspended()) suspensionCompleteMsg();
    }
    training_->weeklyProcessing();
    if (career().userSeason()->getCurrentWeekOfYearNo() % 4 == 0) addMonthlyPromotableAbilities();
    handleSpecialSlotAvailableMsg();
}

void UserBoxer::newSeason() {
    snapshotAbilities();
    age_ += 1;
}

void UserBoxer::doctorPassport() {
    doctoredPassportBought_ = true;
    age_ -= 1;
}

void UserBoxer::addInjuryWeeks(float weeks) {
    injuryWeeks_ += weeks;
    if (!(injuryWeeks_ > 0)) injuryWeeks_ = 0;
}

void UserBoxer::addSuspensionWeeks(float weeks) {
    suspendWeeks_ += weeks;
    if (!(suspendWeeks_ > 0)) suspendWeeks_ = 0;
}

std::string UserBoxer::getInjuryDuration() const {
    if (!isInjured()) return LanguageHelper::get("Ability_NoInjury");
    WeeksAndDays wd = splitWeeks(injuryWeeks_);
    if (wd.weeks >= 1) {
        std::string text = numberAndWord(wd.weeks, LanguageHelper::key("MiscWeek"));
        if (wd.days >= 1 && wd.weeks <= 4) text += ", " + daysPart(wd.days);
        return text;
    }
    return wd.days >= 1 ? daysPart(wd.days) : std::string();
}

std::string UserBoxer::getSuspensionDuration() const {
    if (!isSuspended()) return LanguageHelper::get("Ability_NoSuspend");
    WeeksAndDays wd = splitWeeks(suspendWeeks_);
    std::string text;
    if (wd.weeks >= 2)
        text = numberAndWord(wd.weeks, LanguageHelper::key("MiscWeeks"));
    else if (wd.weeks == 1)
        text = numberAndWord(1, LanguageHelper::key("MiscWeek"));
    if (wd.days >= 1) text += (wd.weeks >= 1 ? ", " : "") + daysPart(wd.days);
    return text;
}

int32_t* UserBoxer::shardCounter(int32_t shardType) {
    switch (shardType) {
        case ShardTypeFitness:
            return &shardsFitness_;
        case ShardTypeDefense:
            return &shardsDefense_;
        case ShardTypeOffense:
            return &shardsOffense_;
        default:
            return nullptr;
    }
}

void UserBoxer::addShardType(int32_t shardType, int32_t count) {
    if (int32_t* held = shardCounter(shardType))
        *held = static_cast<int32_t>(
            std::clamp<int64_t>(static_cast<int64_t>(*held) + count, INT32_MIN, kMaxShards));
    countCollected(STATS_GAME_SHARDS_COLLECTED, count);
}

int32_t UserBoxer::getShardCountForType(int32_t shardType) const {
    int32_t* held = const_cast<UserBoxer*>(this)->shardCounter(shardType);
    return held ? *held : 0;
}

void UserBoxer::addMedals(int32_t count) {
    medals_ = static_cast<int32_t>(
        std::clamp<int64_t>(static_cast<int64_t>(medals_) + count, INT32_MIN, kMaxMedals));
    countCollected(STATS_GAME_MEDALS_COLLECTED, count);
}

// A boxer outside any career (a copy being checked, a test's own) keeps no statistics.
void UserBoxer::countCollected(const char* statistic, int32_t count) {
    if (isAttached()) career().userStats()->addOrIncInt(STAT_TYPE_GAME, statistic, count);
}

int32_t UserBoxer::getSpecialSlotCost(int32_t index) {
    static const int32_t costs[] = {10000, 100000, 1000000, 5000000, 20000000, 50000000};
    return costs[std::clamp(index, 0, 5)];
}

bool UserBoxer::isSpecialSlotAvailable(int64_t money) const {
    return specialSlotsOpen_ != kMaxSpecialSlots && money >= getSpecialSlotCost(specialSlotsOpen_);
}

void UserBoxer::incSpecialSlotsOpen() {
    if (specialSlotsOpen_ <= 5) specialSlotsOpen_ += 1;
    if (specialSlotsOpen_ == kMaxSpecialSlots)
        career().userAchievements()->achievementGained(kAllSlotsAchievement);
}

bool UserBoxer::isSpecialUnlocked(int32_t special) const {
    return std::find(unlockedSpecialAbilities_.begin(), unlockedSpecialAbilities_.end(), special) !=
           unlockedSpecialAbilities_.end();
}

void UserBoxer::snapshotAbilities() {
    abilitiesSnapshot_->copy(*abilities());
}

void UserBoxer::buyLifestyle(const LifestyleItem& item) {
    boughtLifestyleItems_.push_back(static_cast<int32_t>(item.key()));
}

std::optional<PurchaseRefusal> UserBoxer::whyNotPurchaseLifestyle(const LifestyleItem& item,
                                                                  int64_t balance) const {
    if (isLifestyleBought(item)) return PurchaseRefusal::Unavailable;
    if (balance < item.cost()) return PurchaseRefusal::NoFunds;
    return std::nullopt;
}

bool UserBoxer::purchaseLifestyle(const LifestyleItem& item) {
    UserFinance& finance = *career().userFinance();
    if (whyNotPurchaseLifestyle(item, finance.getBalance())) return false;
    finance.addEntry(FINANCE_LIFESTYLE_PURCHASE, -static_cast<int64_t>(item.cost()));
    buyLifestyle(item);
    return true;
}

bool UserBoxer::isLifestyleBought(const LifestyleItem& item) const {
    return std::find(boughtLifestyleItems_.begin(), boughtLifestyleItems_.end(),
                     static_cast<int32_t>(item.key())) != boughtLifestyleItems_.end();
}

int32_t UserBoxer::getLifeStylePercent() const {
    const LifestyleHandler& handler = WorldTables::lifestyle();
    int64_t sum = 0;
    for (int32_t key : boughtLifestyleItems_)
        if (const LifestyleItem* item = handler.getLifestyleForKey(static_cast<uint64_t>(key)))
            sum += item->percentInc();
    return static_cast<int32_t>(std::clamp<int64_t>(sum, 0, 100));
}

void UserBoxer::fanRelationshipChange(float change) {
    fanRelationship_ = clampedFloat(fanRelationship_ + change, 0.0f, 1.0f, fanRelationship_);
}

void UserBoxer::setTraining(std::shared_ptr<UserTraining> training) {
    training_ = training ? std::move(training) : std::make_shared<UserTraining>();
    training_->attach(*this);
}

void UserBoxer::addStartingAbilities() {
    for (const auto& key : BoxingAbilities::listOfAbilities(false)) {
        AbilityLevel* ability = abilities()->getAbility(key);
        // The draw can round up to 6.0 itself; a starting level is 3, 4 or 5.
        ability->setCurrentLevel(std::min(clampedInt(HelperMaths::randomFloat(3.0f, 6.0f)), 5));
        ability->setCurrentShards(HelperMaths::randomInt(0, ability->getMaxShardsForCurrentLevel()));
    }
}

void UserBoxer::addMonthlyPromotableAbilities() {
    struct Group {
        std::vector<std::string> keys;
        const char* nameKey;
    };
    const Group groups[] = {
        {BoxingAbilities::listOfDefenseAbilityKeys(false), LanguageHelper::key("MiscShardDefense")},
        {BoxingAbilities::listOfOffenceAbilityKeys(false), LanguageHelper::key("MiscShardOffense")},
        {BoxingAbilities::listOfEnergyAbilityKeys(false), LanguageHelper::key("MiscShardEnergy")}};
    std::string lines;
    for (const Group& g : groups) {
        int32_t count = abilities()->getCountReadyForUpgrade(g.keys);
        if (count < 1) continue;
        char buf[256];
        std::snprintf(buf, sizeof buf, "    %d x %s %s\n", count, LanguageHelper::get(g.nameKey).c_str(),
                      LanguageHelper::get("MiscAbilities").c_str());
        lines += buf;
    }
    if (lines.empty()) return;
    career().userMessages()->addMessage("Msg_Ability", LanguageHelper::get("Message_AbilityPromoteTitle"),
                                        LanguageHelper::get("Message_AbilityPromoteDesc") + "\n\n" + lines);
}

void UserBoxer::handleSpecialSlotAvailableMsg() {
    if (getReputation() < 20.0f || !isSpecialSlotAvailable(career().userFinance()->getBalance())) {
        weeksMsgSpecialSlotAv_ = 0;
        return;
    }
    int32_t before = weeksMsgSpecialSlotAv_++;
    if (before == 0 || before == 14 || before == 29) {
        career().userMessages()->addResponseMessage(
            "Unlock", LanguageHelper::get("Message_SpecialSlotAvTitle"),
            LanguageHelper::get("Message_SpecialSlotAvDesc"), ResponseKey::Abilities);
    }
}

void UserBoxer::injuryCompleteMsg() {
    career().userMessages()->addResponseMessage("Msg_Recovery", LanguageHelper::get("MessageInjuryOverTitle"),
                                                LanguageHelper::get("MessageInjuryOverDesc"),
                                                ResponseKey::NewProFight);
}

void UserBoxer::suspensionCompleteMsg() {
    career().userMessages()->addMessage("RewardSuspend", LanguageHelper::get("MessageSuspendOverTitle"),
                                        LanguageHelper::get("MessageSuspendOverDesc"));
}

void UserBoxer::debug() const {
    BoxingPerson::debug();
    platform::logLine("-- Abilities - snapshot");
    abilitiesSnapshot_->debug();
    platform::logLine("------------------");
    platform::logLine("Age             %d", age_);
    platform::logLine("_injuryWeeks    %f", static_cast<double>(injuryWeeks_));
    platform::logLine("_suspendWeeks   %f", static_cast<double>(suspendWeeks_));
    platform::logLine("_passportBoungh %s", doctoredPassportBought_ ? "Y" : "N");
    platform::logLine("Fan rship %%    %f", static_cast<double>(fanRelationship_));
    platform::logLine("_boxingClass    :%s",
                      Helper::boxingClassToString(static_cast<int32_t>(boxingClass_)).value_or("").c_str());
    platform::logLine("Medals          %d", medals_);
    platform::logLine("_shardsDefense  %d", shardsDefense_);
    platform::logLine("_shardsFitness  %d", shardsFitness_);
    platform::logLine("_shardsOffense  %d", shardsOffense_);
    platform::logLine("_specialSlotsOpen:   %d", specialSlotsOpen_);
    training_->debug();
}

template <class Self, class Io>
void UserBoxer::serialise(Self& self, Io io) {
    io.object("UserBoxer.abilitiesSnapshot", self.abilitiesSnapshot_);
    io.int64Array("UserBoxer.boughtLifestyleItems", self.boughtLifestyleItems_);
    io.int32("UserBoxer.age", self.age_);
    io.float32("UserBoxer.injuryWeeks", self.injuryWeeks_);
    io.float32("UserBoxer.suspendWeeks", self.suspendWeeks_);
    io.int32("UserBoxer.boxingClass", self.boxingClass_);
    io.boolean("UserBoxer.doctoredPassportBought", self.doctoredPassportBought_);
    io.int32("UserBoxer.medals", self.medals_);
    io.float32("UserBoxer.fanRelationship", self.fanRelationship_);
    io.int32("UserBoxer.shardsFitness", self.shardsFitness_);
    io.int32("UserBoxer.shardsDefense", self.shardsDefense_);
    io.int32("UserBoxer.shardsOffense", self.shardsOffense_);
    io.int32("UserBoxer.specialSlotsOpen", self.specialSlotsOpen_);
    io.int64Array("UserBoxer.unlockedSpecialAbilities", self.unlockedSpecialAbilities_);
    io.object("UserBoxer.training", self.training_);
}

void UserBoxer::encodeWithCoder(platform::KeyedArchiver& coder) const {
    BoxingPerson::encodeWithCoder(coder);
    serialise(*this, platform::ArchiveWriter(coder));
}

void UserBoxer::initWithCoder(platform::KeyedUnarchiver& coder) {
    BoxingPerson::initWithCoder(coder);
    weeksMsgSpecialSlotAv_ = 0;
    serialise(*this, platform::ArchiveReader(coder));
    validate();
}

void UserBoxer::validate() {
    if (!abilitiesSnapshot_) abilitiesSnapshot_ = std::make_shared<BoxingAbilities>();
    std::erase_if(boughtLifestyleItems_, [](int32_t i) { return i < 0 || i >= kLifestyleItemCount; });
    // Ages only step by one a season; a damaged value must not overflow on the next step.
    age_ = std::clamp(age_, 0, kMaxStoredAge);
    injuryWeeks_ = weeksOrZero(injuryWeeks_);
    suspendWeeks_ = weeksOrZero(suspendWeeks_);
    // A class outside 0..7 has no roster: the boxer restarts in the class of a new career.
    if (boxingClass_ > kMaxBoxingClass) boxingClass_ = kNewCareerClass;
    medals_ = std::min(medals_, kMaxMedals);
    fanRelationship_ = clampedFloat(fanRelationship_, 0.0f, 1.0f, 0.6f);
    for (int32_t* shards : {&shardsFitness_, &shardsDefense_, &shardsOffense_})
        *shards = std::min(*shards, kMaxShards);
    specialSlotsOpen_ = std::clamp(specialSlotsOpen_, 1, kMaxSpecialSlots);
    std::erase_if(unlockedSpecialAbilities_,
                  [](int32_t s) { return s < 0 || s > BoxingPerson::kMaxSpecialType; });
    setTraining(std::move(training_));
}

}  // namespace velmora

// Sponsors: slots, the weekly offer roll, offers and their pay, signing, weekly pay and
// expiry, achievements and the slot reminder.
#include "career/UserEndorsements.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "career/Endorsement.h"
#include "career/EndorsementHandler.h"
#include "career/SafeConvert.h"
#include "career/TextFormat.h"
#include "career/UserAchievements.h"
#include "career/UserBoxer.h"
#include "career/UserFinance.h"
#include "career/UserManager.h"
#include "career/UserMessages.h"
#include "career/WorldTables.h"
#include "foundation/Helper.h"
#include "foundation/HelperMaths.h"
#include "foundation/LanguageHelper.h"
#include "platform/archive/ArchiveReader.h"
#include "platform/archive/ArchiveWriter.h"
#include "platform/log/Log.h"

namespace velmora {

namespace {

// Manages a career's sponsor slots, contracts and offers. The weekly step pays and ages the signed
// contracts, removes the expired ones, then counts towards the slot reminder. Offers take a
// separate path: offerEndorsement rolls the chance, getOfferedEndorsements builds unsigned
// contracts with random length and pay, and giveEndorsement signs one. Signing, offering and
// loading are all limited by slotsUnlocked_, and a purchase must name exactly the next slot.
constexpr int32_t kSlotCosts[] = {20000, 50000, 120000, 250000, 500000, 1000000, 2500000, 5000000};
constexpr int32_t kContractMonths[] = {3, 6, 12, 18, 24, 36};
constexpr float kOfferChanceWithSlot = 0.025f;
constexpr float kOfferChanceWithoutSlot = 0.01923077f;

bool isSlotReminderWeek(int32_t weeks) {
    // The count is of weeks in a row in which the next slot was affordable, so the reminder comes
    // at once and again fourteen weeks later.
    return weeks == 1 || weeks == 15;
}

// The sponsor's title put in place of the text's "%@".
std::string withTitle(std::string text, const std::string& title) {
    // Only the first placeholder is replaced, and a text without one comes back unchanged.
    const auto at = text.find("%@");
    if (at != std::string::npos) text.replace(at, 2, title);
    return text;
}

}  // namespace

// --- Career component ---

void UserEndorsements::newGame() {
    currentEndorsements_.clear();
    slotsUnlocked_ = 1;
    weeksMsgEndorseSlotAv_ = 0;
}

void UserEndorsements::weeklyProcessing() {
    // Contracts pay before the reminder is judged, so this week's income already counts towards
    // affording the next slot.
    handleEndorsements();
    handleEndorseSlotAvailableMsg();
}

void UserEndorsements::debug() const {
    std::string list;
    for (const auto& e : currentEndorsements_)
        list += TextFormat::format("[%d weeks:%d money:%d]", e->indexNo(), e->weeksRemaining(),
                                   e->moneyPerWeek());
    platform::logLine("Current Endorsement     :%s", list.c_str());
    platform::logLine("Unlocked Sllots         :%d", slotsUnlocked_);
    platform::logLine("Empty Slots Available   :%d", getEmptyAvailableSlots());
}

// --- Contracts and slots ---

UserEndorsementEntry* UserEndorsements::getEntry(const Endorsement& endorsement) const {
    // Contracts store the sponsor's table index and not a pointer, so the sponsor is turned into
    // its index before the search.
    const int32_t index = WorldTables::endorsements().indexOf(endorsement);
    for (const auto& e : currentEndorsements_)
        if (e->indexNo() == index) return e.get();
    return nullptr;
}

bool UserEndorsements::offerEndorsement() const {
    const float base = isEmptySlotAvailable() ? kOfferChanceWithSlot : kOfferChanceWithoutSlot;
    // Fans scale the chance from half to one and a quarter: with a free slot, 0.025 becomes 0.0125
    // at relationship 0 and 0.03125 at 1.
    const float fans = HelperMaths::map(career().userBoxer()->fanRelationship(), 0.0f, 1.0f, 0.5f, 1.25f);
    return HelperMaths::randomFloat0to1() < base * fans;
}

std::optional<std::vector<UserEndorsements::EntryPtr>> UserEndorsements::getOfferedEndorsements(
    int32_t count) {
    // With every slot taken the player gets only a message about the missed chance, and nullopt
    // tells the caller that there is nothing to choose from.
    if (!isEmptySlotAvailable()) {
        const std::string text = HelperMaths::pickRandomFromStrings({LanguageHelper::get("Endorse_Missed1"),
                                                                     LanguageHelper::get("Endorse_Missed2"),
                                                                     LanguageHelper::get("Endorse_Missed3")})
                                     .value_or("");
        career().userMessages()->addResponseMessage("Money", LanguageHelper::get("Endorse_MissedChanceTitle"),
                                                    text, ResponseKey::Lifestyle);
        return std::nullopt;
    }
    std::vector<EntryPtr> offers;
    for (int32_t index : pickEndorsements(count)) {
        // Length is drawn first because the pay depends on it. A month counts as four weekly
        // payments, so a 6 month offer starts with 24 weeks.
        const int32_t months = getEndorsmentLengthMonth();
        const int32_t pay = getEndorseMoneyForMonths(months);
        offers.push_back(std::make_shared<UserEndorsementEntry>(index, months * 4, pay));
    }
    return offers;
}

void UserEndorsements::giveEndorsement(EntryPtr contract) {
    // A null contract or a full set of slots is ignored without a message, which keeps the signed
    // list within the unlocked slots.
    if (!contract || !isEmptySlotAvailable()) return;
    currentEndorsements_.push_back(std::move(contract));
    handleEndorseAchievement();
}

std::optional<PurchaseRefusal> UserEndorsements::whyNotBuySlot(int64_t balance) const {
    // The maximum is tested before the price, because getCostFotSlot clamps its index and would
    // still quote the last price when no slot is left.
    if (isMaxSlotsUnlocked()) return PurchaseRefusal::Unavailable;
    // slotsUnlocked_ is also the 0-based index of the next slot: with one slot open, the price is
    // the second entry, 50000.
    if (balance < getCostFotSlot(slotsUnlocked_)) return PurchaseRefusal::NoFunds;
    return std::nullopt;
}

bool UserEndorsements::buySlot(int32_t slot) {
    // A filled optional means refusal. Checking the slot number against the current count makes a
    // second request for the same slot fail once the first has raised it.
    if (slot != slotsUnlocked_ || whyNotBuySlot(career().userFinance()->getBalance())) return false;
    career().userFinance()->addEntry(FINANCE_ENDORSMENT_ROW_UNLOCK,
                                     -static_cast<int64_t>(getCostFotSlot(slot)));
    unlockSlot();
    return true;
}

void UserEndorsements::unlockSlot() {
    if (slotsUnlocked_ < kMaxSlots) ++slotsUnlocked_;
    handleEndorseAchievement();
}

int32_t UserEndorsements::getCostFotSlot(int32_t slotIndex) {
    // An index outside the table gets the nearest end's price, so no caller can read past the
    // array.
    return kSlotCosts[std::clamp(slotIndex, 0, kMaxSlots - 1)];
}

int32_t UserEndorsements::getEmptyAvailableSlots() const {
    return slotsUnlocked_ - static_cast<int32_t>(currentEndorsements_.size());
}

std::vector<int32_t> UserEndorsements::getEndorseSlotCosts() {
    return std::vector<int32_t>(std::begin(kSlotCosts), std::end(kSlotCosts));
}

bool UserEndorsements::isEndorsementSlotUnlockable() const {
    if (slotsUnlocked_ >= kMaxSlots) return false;
    return career().userFinance()->getBalance() >= getCostFotSlot(slotsUnlocked_);
}

// --- Offers ---

int32_t UserEndorsements::getEndorsmentLengthMonth() {
    return kContractMonths[HelperMaths::randomInt(0, static_cast<int32_t>(std::size(kContractMonths)))];
}

int32_t UserEndorsements::baseMoneyForMonths(int32_t lifestylePercent, float fanRelationship,
                                             int32_t months) {
    // Fan relationship shifts the lifestyle level by -20% to +10% of itself: level 50 becomes 40
    // at relationship 0 and 55 at 1. The clamp keeps the result between 0 and 100 for the grid
    // lookup.
    const float adjustment = HelperMaths::map(fanRelationship, 0.0f, 1.0f, -0.2f, 0.1f);
    const float lifestyle = static_cast<float>(lifestylePercent);
    const int32_t level =
        std::clamp(lifestylePercent + clampedInt(std::round(adjustment * lifestyle)), 0, 100);
    const int32_t e = clampedInt(WorldTables::lookupGrid("GRID_LOOKUP_ENDORSEMENT_PER_WEEK", level));
    // Longer contracts pay more per week, in steps of a tenth of the grid value. For 1000, 3
    // months pay 500, 6 pay 700, 12 pay 900, 18 and 24 pay 1000, and 36 pay 1300. The integer
    // division makes the step 0 below 10, so all lengths then pay the same.
    const int32_t d = e / 10;
    if (months <= 3) return e - 5 * d;
    if (months <= 6) return e - 3 * d;
    if (months <= 12) return e - d;
    if (months <= 24) return e;
    return e + 3 * d;
}

int32_t UserEndorsements::getEndorseMoneyForMonths(int32_t months) const {
    const UserBoxer& boxer = *career().userBoxer();
    const int32_t base = baseMoneyForMonths(boxer.getLifeStylePercent(), boxer.fanRelationship(), months);
    // The spread is at most a quarter of the base, added or taken away at random, so a base of
    // 1000 gives between 750 and 1250 before rounding.
    const int32_t spread = HelperMaths::randomInt(0, base / 4);
    const int32_t pay = HelperMaths::randomBoolean() ? base + spread : base - spread;
    return static_cast<int32_t>(Helper::roundDownToMostSignificantDigits(pay, 2));
}

std::vector<int32_t> UserEndorsements::pickEndorsements(int32_t count) const {
    const auto& all = WorldTables::endorsements().endorsements();
    std::set<int32_t> signedIndices;
    // Sponsors already under contract are left out, which keeps an offer from ever repeating a
    // signed one.
    for (const auto& e : currentEndorsements_) signedIndices.insert(e->indexNo());
    std::vector<int32_t> candidates;
    for (int32_t i = 0; i < static_cast<int32_t>(all.size()); ++i)
        if (!signedIndices.count(i)) candidates.push_back(i);
    return HelperMaths::pickRandomFromArray(candidates, count);
}

// --- Weekly processing ---

void UserEndorsements::postContractMessage(const UserEndorsementEntry& entry, const char* titleKey,
                                           const char* textKey) {
    // A sponsor that the table lookup does not find still gets its message, with the money icon
    // and an empty title.
    const Endorsement* sponsor = entry.getEndorsement();
    career().userMessages()->addResponseMessage(
        sponsor ? sponsor->icon() : "Money", LanguageHelper::get(titleKey),
        withTitle(LanguageHelper::get(textKey), sponsor ? sponsor->title() : ""), ResponseKey::Lifestyle);
}

void UserEndorsements::handleEndorsements() {
    // Expired contracts are gathered here and erased after the loop, since erasing from the vector
    // while walking it would invalidate the iteration.
    std::vector<const UserEndorsementEntry*> expired;
    for (const auto& entry : currentEndorsements_) {
        // Payment and countdown come before the checks, so the last week is still paid. A 12 week
        // contract warns after its 8th payment, with 4 weeks left, and expires after its 12th.
        entry->weeklyProcessing(career());
        if (entry->hasMonthRemaining()) {
            postContractMessage(*entry, LanguageHelper::key("Endorse_ExpiringTitle"),
                                LanguageHelper::key("Endorse_ExpireMonth"));
        } else if (entry->hasExpired()) {
            postContractMessage(*entry, LanguageHelper::key("Endorse_ExpiredTitle"),
                                LanguageHelper::key("Endorse_Expired"));
            expired.push_back(entry.get());
        }
    }
    std::erase_if(currentEndorsements_, [&](const EntryPtr& e) {
        return std::find(expired.begin(), expired.end(), e.get()) != expired.end();
    });
}

void UserEndorsements::handleEndorseAchievement() {
    // Pairs of signed contracts and achievement number. Matching the exact count works because
    // giveEndorsement adds one contract at a time and calls this after each. The same achievement
    // can be reported again, for instance when a slot is unlocked while two contracts are running.
    static constexpr std::pair<size_t, uint32_t> kSigned[] = {{2, 14}, {4, 15}, {6, 16}, {8, 17}};
    UserAchievements& achievements = *career().userAchievements();
    for (const auto& [count, achievement] : kSigned)
        if (currentEndorsements_.size() == count) achievements.achievementGained(achievement);
    if (slotsUnlocked_ >= kMaxSlots) achievements.achievementGained(18);
}

void UserEndorsements::handleEndorseSlotAvailableMsg() {
    // A week in which the next slot is too dear, or none is left, ends the run; the next
    // affordable week counts as the first again and reminds at once.
    if (!isEndorsementSlotUnlockable()) {
        weeksMsgEndorseSlotAv_ = 0;
        return;
    }
    ++weeksMsgEndorseSlotAv_;
    if (isSlotReminderWeek(weeksMsgEndorseSlotAv_))
        career().userMessages()->addResponseMessage(
            "Unlock", LanguageHelper::get("Message_EndorseSlotAvTitle"),
            LanguageHelper::get("Message_EndorseSlotAvDesc"), ResponseKey::Lifestyle);
}

// --- Archive ---

template <class Self, class Io>
void UserEndorsements::serialise(Self& self, Io io) {
    io.int32("UserEndorsements.slotsUnlocked", self.slotsUnlocked_);
    io.objects("UserEndorsements.currentEndorsements", self.currentEndorsements_);
}

void UserEndorsements::encodeWithCoder(platform::KeyedArchiver& coder) const {
    serialise(*this, platform::ArchiveWriter(coder));
}

void UserEndorsements::initWithCoder(platform::KeyedUnarchiver& coder) {
    // Resetting first also clears the reminder count, which is not archived and so starts from
    // zero after every load.
    newGame();
    serialise(*this, platform::ArchiveReader(coder));
    validate();
}

// A damaged archive cannot give more slots than exist, contracts for unknown sponsors,
// two contracts with one sponsor (offers never repeat a signed sponsor) or more contracts
// than slots (each would pay every week).
void UserEndorsements::validate() {
    // The slot count is corrected first because the loop below uses it as its limit.
    slotsUnlocked_ = std::clamp(slotsUnlocked_, 1, kMaxSlots);
    std::set<int32_t> sponsors;
    // The list is rebuilt in its saved order, so the earlier entry wins when a sponsor appears
    // twice or there are too many contracts.
    auto loaded = std::move(currentEndorsements_);
    currentEndorsements_.clear();
    for (auto& entry : loaded) {
        if (entry->indexNo() < 0 || entry->indexNo() >= EndorsementHandler::kEndorsementCount) continue;
        if (!sponsors.insert(entry->indexNo()).second) continue;
        if (static_cast<int32_t>(currentEndorsements_.size()) >= slotsUnlocked_) break;
        currentEndorsements_.push_back(std::move(entry));
    }
}

}  // namespace velmora

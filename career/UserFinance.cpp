// The money ledger: bookings, balance with its cap, interest, balance messages and
// achievements, and the season's consolidation.
#include "career/UserFinance.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "career/SafeConvert.h"
#include "career/TextFormat.h"
#include "career/UserAchievements.h"
#include "career/UserManager.h"
#include "career/UserMessages.h"
#include "foundation/Helper.h"
#include "foundation/HelperMaths.h"
#include "foundation/LanguageHelper.h"
#include "platform/archive/ArchiveReader.h"
#include "platform/archive/ArchiveWriter.h"
#include "platform/log/Log.h"

namespace velmora {

namespace {

// Sums that saturate instead of wrapping: the ledger takes any amount from any caller.
int64_t saturatingAdd(int64_t a, int64_t b) {
    int64_t out = 0;
    // Only two numbers of the same sign can overflow, so the sign of b tells which limit was
    // passed.
    if (__builtin_add_overflow(a, b, &out))
        return b > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
    return out;
}

// Indexed by the current level, so going from level 0 to 1 costs 5000; a level past the table
// costs kMaxInterestIncCost.
constexpr int32_t kInterestIncCost[] = {5000, 10000, 25000, 75000, 150000, 350000, 1000000, 2500000, 5000000};
constexpr int32_t kMaxInterestIncCost = 10000000;

struct BalanceMilestone {
    int64_t balance;
    uint32_t achievement;
};
// Must stay in rising order of balance, because handleAchievements stops at the first milestone
// not reached.
constexpr BalanceMilestone kMilestones[] = {
    {100000, 1}, {500000, 2}, {1000000, 3}, {10000000, 4}, {50000000, 5}, {100000000, 6},
};
constexpr uint32_t kMillionAchievement = 3;

}  // namespace

// A key's position here gives the number of its display text in getEntryDisplayName, so inserting
// or moving a key would shift the names of those after it.
const std::vector<std::string>& UserFinance::allKeys() {
    static const std::vector<std::string> keys = {
        FINANCE_IAP,
        FINANCE_STARTING_CASH,
        FINANCE_PREV_BALANCE_CF,
        FINANCE_GAME_REWARDS,
        FINANCE_INTEREST_INC,
        FINANCE_INTEREST,
        FINANCE_REVIEW_BONUS,
        FINANCE_GAME_EVENTS,
        FINANCE_ENDORSEMENT_INCOME,
        FINANCE_INVEST_PURCHASE,
        FINANCE_INVEST_MAINTENANCE,
        FINANCE_INVEST_INCOME,
        FINANCE_ENDORSMENT_ROW_UNLOCK,
        FINANCE_LIFESTYLE_PURCHASE,
        FINANCE_STAFF_WAGES,
        FINANCE_STAFF_ROW_UNLOCK,
        FINANCE_STAFF_REDUNDANCY,
        FINANCE_ABILITY_UPGRADE,
        FINANCE_SHOP_SHARDS,
        FINANCE_SHOP_MEDALS,
        FINANCE_SHOP_MISC,
        FINANCE_SPECIAL_ROW_UNLOCK,
        FINANCE_FIGHT_PRIZE_MONEY,
        FINANCE_SPORTS_GRANT,
        FINANCE_FINES,
        FINANCE_TRAINING_BAR,
        FINANCE_TRAINING_PILLS,
        FINANCE_ACHIEVEMENT,
    };
    return keys;
}

// --- Career component ---

void UserFinance::newGame() {
    moneyDict_.clear();
    interestLevel_ = 0;
    addEntry(FINANCE_STARTING_CASH, kStartingCash);
    // Last week's balance starts at the opening cash, so the first week's messages compare against
    // this career and not the one before.
    prevWeekBalance_ = getBalance();
}

void UserFinance::weeklyProcessing() {
    // Interest is booked before the balance is read, so the messages and achievements below judge
    // the balance with it included.
    handleMonthlyInterest();
    const int64_t balance = getBalance();
    handleInDebtMsg(prevWeekBalance_, balance);
    handleShopMsg(prevWeekBalance_, balance);
    handleAchievements(balance);
    // The balance is read again in case the steps above led to a booking, which then belongs to
    // the starting point for next week.
    prevWeekBalance_ = getBalance();
}

void UserFinance::debug() const {
    platform::logLine("-------------------------------");
    platform::logLine("User Finance");
    platform::logLine("-------------------------------");
    for (const auto& [key, entry] : moneyDict_)
        platform::logLine("%s : %lld", key.c_str(), static_cast<long long>(entry->amount()));
    platform::logLine("interestLevel    :%d - %f", interestLevel_, static_cast<double>(getInterestRate()));
    platform::logLine("PrevBal          :%s", Helper::commasToMoney(prevWeekBalance_).c_str());
    platform::logLine("Total : %lld", static_cast<long long>(getBalance()));
    platform::logLine("-------------------------------");
}

// --- Ledger ---

// The dictionary keeps its keys in byte order, so its own order is already the sorted one.
std::vector<std::string> UserFinance::getEntryKeys([[maybe_unused]] bool sorted) const {
    std::vector<std::string> keys;
    keys.reserve(moneyDict_.size());
    for (const auto& [key, entry] : moneyDict_) keys.push_back(key);
    return keys;
}

void UserFinance::addEntry(const std::string& key, int64_t amount) {
    // Indexing creates an empty line the first time a key is used. Later bookings add to the same
    // line, so a key holds one net amount and not a list of payments.
    auto& entry = moneyDict_[key];
    if (!entry) entry = std::make_shared<MoneyEntry>();
    entry->setAmount(saturatingAdd(entry->amount(), amount));
}

const MoneyEntry* UserFinance::getEntry(const std::string& key) const {
    // A plain search leaves the ledger unchanged for an unknown key, where indexing would add an
    // empty line. The returned pointer belongs to the ledger and must not be kept across
    // consolodate or newGame, which clear the lines.
    auto it = moneyDict_.find(key);
    return it == moneyDict_.end() ? nullptr : it->second.get();
}

void UserFinance::consolodate() {
    // The balance has to be read before the lines are cleared. It is the capped figure, so
    // anything above the cap is lost here, while a debt is carried over in full.
    const int64_t balance = getBalance();
    moneyDict_.clear();
    addEntry(FINANCE_PREV_BALANCE_CF, balance);
}

int64_t UserFinance::getBalance() const {
    int64_t sum = 0;
    for (const auto& [key, entry] : moneyDict_) sum = saturatingAdd(sum, entry->amount());
    // The cap limits only the result, not the lines, so with a sum 500 above it, spending 200
    // leaves the shown balance unchanged. Negative sums pass through.
    return std::min(sum, kBalanceCap);
}

int64_t UserFinance::getIncome() const {
    int64_t sum = 0;
    // Judged by each key's net amount: a key with 500 in and 200 out adds 300 here and nothing to
    // getOutgoing. After consolodate a positive carried balance counts as income too.
    for (const auto& [key, entry] : moneyDict_)
        if (entry->amount() > 0) sum = saturatingAdd(sum, entry->amount());
    return sum;
}

int64_t UserFinance::getOutgoing() const {
    int64_t sum = 0;
    for (const auto& [key, entry] : moneyDict_)
        if (entry->amount() < 0) sum = saturatingAdd(sum, entry->amount());
    return sum;
}

std::optional<std::string> UserFinance::getEntryDisplayName(const std::string& key) {
    const auto& keys = allKeys();
    auto it = std::find(keys.begin(), keys.end(), key);
    if (it == keys.end()) return std::nullopt;
    // Text numbers start at 1 and have two digits, so the first key in the list reads
    // FinanceKey01.
    return LanguageHelper::get(TextFormat::format("FinanceKey%02d", static_cast<int>(it - keys.begin()) + 1));
}

// --- Interest ---

void UserFinance::promoteInterestLevel() {
    if (!isInterestMaxed()) ++interestLevel_;
}

int32_t UserFinance::getInterestIncCost() const {
    if (interestLevel_ < 0 || interestLevel_ > 8) return kMaxInterestIncCost;
    return kInterestIncCost[interestLevel_];
}

float UserFinance::getInterestRateForLevel(int32_t level) {
    // Level 0 and levels beyond the maximum earn nothing, and the check keeps the table index in
    // range.
    if (level < 1 || level > kMaxInterestLevel) return 0.0f;
    static constexpr float kRates[] = {0.0f,  0.01f, 0.02f, 0.03f, 0.04f, 0.05f,
                                       0.06f, 0.07f, 0.08f, 0.09f, 0.10f};
    return kRates[level];
}

int32_t UserFinance::monthlyInterest(float rate, int64_t balance) {
    // One twelfth of the yearly rate, rounded up: 5% on 10000 is about 41.67 and pays 42. A
    // negative balance gives negative interest, rounded towards zero, so a debt of 10000 costs 41.
    const float interest = rate / 12.0f * static_cast<float>(balance);
    return clampedInt(std::ceil(static_cast<double>(interest)));
}

void UserFinance::handleMonthlyInterest() {
    if (interestLevel_ == 0) return;
    // Interest falls only in weeks whose number divides by 4, so week 8 pays and week 9 does not.
    if (career().weekOfYear() % 4 != 0) return;
    addEntry(FINANCE_INTEREST, monthlyInterest(getInterestRate(), getBalance()));
}

// --- Messages and achievements ---

void UserFinance::handleInDebtMsg(int64_t previousBalance, int64_t balance) {
    // Only the step from zero or more into debt posts the message, so staying in debt does not
    // repeat it each week.
    if (previousBalance >= 0 && balance < 0)
        career().userMessages()->addMessage("Msg_Debt", LanguageHelper::get("Finance_DebtTitle"),
                                            LanguageHelper::get("Finance_DebtDesc"));
}

void UserFinance::handleShopMsg(int64_t previousBalance, int64_t balance) {
    // Goes on only in the week the balance rises to the mark. If the one in four roll then fails,
    // the next chance comes after the balance has dropped below and climbed back.
    if (previousBalance >= kShopMessageMark || balance < kShopMessageMark) return;
    if (HelperMaths::oneInXChance(4))
        career().userMessages()->addResponseMessage("Msg_Shop", LanguageHelper::get("Finance_ShopTitle"),
                                                    LanguageHelper::get("Finance_ShopDesc"),
                                                    ResponseKey::Shop);
}

void UserFinance::handleAchievements(int64_t balance) {
    UserAchievements& achievements = *career().userAchievements();
    // Noted before the loop, so the message appears only when this very call earns the million
    // achievement.
    const bool hadMillion = achievements.hasEarned(kMillionAchievement);
    for (const auto& milestone : kMilestones) {
        // A balance of 1200000 reports achievements 1, 2 and 3, then stops at the 10000000
        // milestone.
        if (balance < milestone.balance) break;
        achievements.achievementGained(milestone.achievement);
    }
    if (!hadMillion && achievements.hasEarned(kMillionAchievement))
        career().userMessages()->addMessage("Msg_MoneyBag", LanguageHelper::get("Finance_MillionTitle"),
                                            LanguageHelper::get("Finance_MillionDesc"));
}

// --- Archive ---

template <class Self, class Io>
void UserFinance::serialise(Self& self, Io io) {
    io.objectDictionary("UserFinance.moneyDict", self.moneyDict_);
    io.int32("UserFinance.interestLevel", self.interestLevel_);
    io.int64("UserFinance.prevWeekBalance", self.prevWeekBalance_);
}

void UserFinance::encodeWithCoder(platform::KeyedArchiver& coder) const {
    serialise(*this, platform::ArchiveWriter(coder));
}

void UserFinance::initWithCoder(platform::KeyedUnarchiver& coder) {
    serialise(*this, platform::ArchiveReader(coder));
    validate();
}

void UserFinance::validate() {
    // Each line gets an object of its own: an archive that names one entry under two keys
    // must not make a booking under one key count twice.
    for (auto& [key, entry] : moneyDict_) {
        auto line = std::make_shared<MoneyEntry>();
        line->setAmount(entry->amount());
        entry = std::move(line);
    }
    // A level read from an archive is brought into range so that the rate lookup and later
    // promotions start from a valid level.
    interestLevel_ = std::clamp(interestLevel_, 0, kMaxInterestLevel);
}

}  // namespace velmora

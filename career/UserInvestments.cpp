// Owned investments: buying, wear, damage, condition messages, profit, repairs and the
// availability reminder.
#include "career/UserInvestments.h"

#include <algorithm>
#include <set>

#include "career/Investment.h"
#include "career/InvestmentHandler.h"
#include "career/SafeConvert.h"
#include "career/TextFormat.h"
#include "career/UserBoxer.h"
#include "career/UserFinance.h"
#include "career/UserManager.h"
#include "career/UserMessages.h"
#include "career/UserStats.h"
#include "career/WorldTables.h"
#include "foundation/Helper.h"
#include "foundation/HelperMaths.h"
#include "foundation/LanguageHelper.h"
#include "platform/archive/ArchiveReader.h"
#include "platform/archive/ArchiveWriter.h"
#include "platform/log/Log.h"

namespace velmora {

namespace {

// Runs the owned businesses as a list of entries that refer to the catalogue by index, passing
// money, statistics and messages on to the career's other components. A business joins the list
// through buy or a load, loses condition through wear and damage, and regains it through repair.
// In the weekly pass the businesses are worn, exposed to risk, checked for a condition message and
// totalled; the sum is booked once, and only then is the balance read for the reminder about
// affordable investments.
int32_t catalogueIndex(const Investment& investment) {
    return WorldTables::investments().indexOf(investment);
}

bool isAvailableReminderWeek(int32_t weeks) {
    return weeks == 1 || weeks == 15 || weeks == 50;
}

// The first condition mark crossed downwards this week, if any.
const char* conditionMessageKey(float before, float after) {
    // Marks are tested from the highest down and one key is returned, so a fall from 0.6 to 0.2
    // gives the 50 message alone.
    if (before > 0.5f && after < 0.5f) return LanguageHelper::key("Invest_BusinessLess50");
    if (before > 0.25f && after < 0.25f) return LanguageHelper::key("Invest_BusinessLess25");
    // 0.1 has no exact binary form and 0.1f lies slightly above it, so comparing in double treats
    // a condition of 0.1f as not yet below the mark. 0.5 and 0.25 are exact in both types.
    if (static_cast<double>(before) > 0.1 && static_cast<double>(after) < 0.1)
        return LanguageHelper::key("Invest_BusinessLess10");
    return nullptr;
}

}  // namespace

// --- Career component ---

void UserInvestments::newGame() {
    boughtInvestments_.clear();
    weeksMsgWithInvestAvailable_ = 0;
}

void UserInvestments::weeklyProcessing() {
    processWeeklyInvestments();
    handleInvestmentAvailableMessage();
}

void UserInvestments::debug() const {
    std::string list;
    for (const auto& e : boughtInvestments_)
        list += TextFormat::format("[%d %f]", e->indexNo(), static_cast<double>(e->condition()));
    platform::logLine("Investments Purchased:%s", list.c_str());
}

// --- Owning ---

UserInvestmentEntry* UserInvestments::getEntry(const Investment& investment) const {
    // The pointer handed out stays valid through later purchases, since each entry has its own
    // allocation, but must not be used once liquidate or newGame has removed the entry.
    const int32_t index = catalogueIndex(investment);
    for (const auto& e : boughtInvestments_)
        if (e->indexNo() == index) return e.get();
    return nullptr;
}

// Both limits are inclusive: a cost of 5000 is within reach at a balance of exactly 5000. Owned
// businesses are passed over, so owning the whole catalogue gives false.
bool UserInvestments::isInvestmentAvailable(int32_t reputation, int64_t money) const {
    for (const auto& investment : WorldTables::investments().investments())
        if (investment->reputation() <= reputation && investment->cost() <= money && !getEntry(*investment))
            return true;
    return false;
}

void UserInvestments::buy(const Investment& investment) {
    const int32_t index = catalogueIndex(investment);
    // An investment outside the catalogue or already owned is refused before any money is booked.
    // The balance is not consulted, so affordability is for the caller to settle.
    if (index < 0 || getEntry(investment)) return;
    career().userFinance()->addEntry(FINANCE_INVEST_PURCHASE, -static_cast<int64_t>(investment.cost()));
    boughtInvestments_.push_back(std::make_shared<UserInvestmentEntry>(index));
}

void UserInvestments::repair(UserInvestmentEntry& entry, bool pay) {
    // The price depends on the current condition, so it has to be booked before the entry is set
    // back to 1.0.
    if (pay)
        career().userFinance()->addEntry(FINANCE_INVEST_MAINTENANCE,
                                         -int64_t{Helper::roundMoney(entry.getRepairCost())});
    entry.repair();
}

void UserInvestments::damage(UserInvestmentEntry& entry, bool pay, float amount) {
    if (pay) career().userFinance()->addEntry(FINANCE_INVEST_MAINTENANCE, -int64_t{entry.getRepairCost()});
    entry.reduceCondition(amount);
}

void UserInvestments::liquidate(const Investment& investment) {
    const int32_t index = catalogueIndex(investment);
    std::erase_if(boughtInvestments_, [index](const EntryPtr& e) { return e->indexNo() == index; });
}

// Rounds each price before adding it, as repair does, so the figure matches the total that
// repairAll books when it pays.
int64_t UserInvestments::getRepairAllCost() const {
    int64_t total = 0;
    for (const auto& e : boughtInvestments_)
        if (e->condition() < 1.0f) total += Helper::roundMoney(e->getRepairCost());
    return total;
}

void UserInvestments::repairAll(bool pay) {
    for (const auto& e : boughtInvestments_)
        if (e->condition() < 1.0f) repair(*e, pay);
}

int64_t UserInvestments::getTotalIncomePerWeek() const {
    int64_t total = 0;
    for (const auto& e : boughtInvestments_) total += e->getWeeklyProfit();
    return total;
}

// --- Weekly processing ---

void UserInvestments::processWeeklyInvestments() {
    int64_t total = 0;
    for (const auto& entry : boughtInvestments_) {
        const Investment* investment = entry->getInvestment();
        if (!investment) continue;
        // Taken ahead of both wear and damage, so the message judges the week's whole fall: 0.55
        // worn to 0.52 and then damaged to 0.3 counts as crossing 0.5.
        const float before = entry->condition();
        entry->handleWeek();
        handleRisk(*entry, *investment);
        addMessageForCondition(*entry, *investment, before);
        total += entry->getWeeklyProfit();
    }
    if (total == 0) return;
    career().userFinance()->addEntry(FINANCE_INVEST_INCOME, total);
    career().userStats()->addOrIncCurrency(STAT_TYPE_MONEY, STATS_FINANCE_INVESTMENT_EARNINGS, total);
}

void UserInvestments::handleRisk(UserInvestmentEntry& entry, const Investment& investment) {
    // The risk is a weekly chance: at 0.05, only draws below 0.05 go on to damage. The amount is
    // drawn only then and comes off the 0 to 1 scale directly, so 0.8 hit by 0.3 leaves 0.5.
    if (HelperMaths::randomFloat0to1() >= investment.risk()) return;
    entry.reduceCondition(HelperMaths::randomFloat(0.1f, 0.4f));
    career().userMessages()->addResponseMessage(investment.icon(), investment.title(),
                                                LanguageHelper::get("Invest_Damage"),
                                                ResponseKey::Investments);
}

void UserInvestments::addMessageForCondition(const UserInvestmentEntry& entry, const Investment& investment,
                                             float before) {
    const char* key = conditionMessageKey(before, entry.condition());
    if (!key) return;
    career().userMessages()->addResponseMessage(
        investment.icon(), LanguageHelper::get("Invest_BusinessCondition"),
        LanguageHelper::get(key, {investment.title()}), ResponseKey::Investments);
}

void UserInvestments::handleInvestmentAvailableMessage() {
    const int64_t balance = career().userFinance()->getBalance();
    const int32_t reputation = clampedInt(career().userBoxer()->getReputation());
    // The count covers one unbroken run of weeks with something affordable. Once nothing is within
    // reach it returns to zero, so the next opportunity is announced at once as week 1; after week
    // 50 a run stays silent.
    if (!isInvestmentAvailable(reputation, balance)) {
        weeksMsgWithInvestAvailable_ = 0;
        return;
    }
    ++weeksMsgWithInvestAvailable_;
    if (isAvailableReminderWeek(weeksMsgWithInvestAvailable_))
        career().userMessages()->addResponseMessage("HeadInvest", LanguageHelper::get("Invest_InvestAvTitle"),
                                                    LanguageHelper::get("Invest_InvestAvDesc"),
                                                    ResponseKey::Investments);
}

// --- Archive ---

template <class Self, class Io>
void UserInvestments::serialise(Self& self, Io io) {
    io.objects("UserInvestments.boughtInvestments", self.boughtInvestments_);
}

void UserInvestments::encodeWithCoder(platform::KeyedArchiver& coder) const {
    serialise(*this, platform::ArchiveWriter(coder));
}

void UserInvestments::initWithCoder(platform::KeyedUnarchiver& coder) {
    newGame();
    serialise(*this, platform::ArchiveReader(coder));
    validate();
}

// Entries outside the catalogue and repeats of an index already owned are left out: each
// business can be owned once, and a repeated one would pay twice.
void UserInvestments::validate() {
    std::set<int32_t> seen;
    std::erase_if(boughtInvestments_, [&seen](const auto& entry) {
        // Indices 3, 3 and 15 leave just the first 3: insert reports false for the repeat, and 15
        // lies past the last index, 14. The set is captured by reference so that copies of the
        // predicate share it.
        return entry->indexNo() < 0 || entry->indexNo() >= kCatalogueSize ||
               !seen.insert(entry->indexNo()).second;
    });
}

}  // namespace velmora

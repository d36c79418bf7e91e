// Employed staff: hiring and dismissal, slots, the weekly work and wage bill, reminders.
#include "career/UserStaff.h"

#include <algorithm>
#include <typeinfo>

#include "career/DataManager.h"
#include "career/StaffDoctor.h"
#include "career/StaffFitnessCoach.h"
#include "career/StaffManager.h"
#include "career/StaffTrainerAttack.h"
#include "career/StaffTrainerDefense.h"
#include "career/UserAchievements.h"
#include "career/UserFinance.h"
#include "career/UserManager.h"
#include "career/UserMessages.h"
#include "career/UserStats.h"
#include "foundation/LanguageHelper.h"
#include "platform/archive/ArchiveReader.h"
#include "platform/archive/ArchiveWriter.h"
#include "platform/log/Log.h"

namespace velmora {

namespace {

// Keeps the employed team and the number of open slots, and books what both cost the career. Once
// a week each member works, minimum contract terms count down, the wages are summed and booked,
// and two reminders are considered. The pool methods wrap employ and sack, so that a member moves
// between market and team while the hire and fire counters follow. A member is identified by its
// address. The whyNot methods only report a refusal; employ itself checks just the free slot and
// duplicates, so callers must ask about reputation and funds first.
constexpr uint32_t kAllSlotsAchievement = 27;

// Ties one staff class to the two counters that updateStats raises for it.
struct StatKeys {
    std::type_index kind;
    const char* hire;
    const char* fire;
};

// Built on the first call and shared afterwards. A staff class without a row here can still be
// hired and dismissed, but updateStats finds no match and counts nothing.
const std::vector<StatKeys>& statKeys() {
    static const std::vector<StatKeys> keys = {
        {typeid(StaffDoctor), STATS_STAFF_DOCTOR_HIRE, STATS_STAFF_DOCTOR_FIRE},
        {typeid(StaffTrainerAttack), STATS_STAFF_TRAINERS_ATT_HIRE, STATS_STAFF_TRAINERS_ATT_FIRE},
        {typeid(StaffTrainerDefense), STATS_STAFF_TRAINERS_DEF_HIRE, STATS_STAFF_TRAINERS_DEF_FIRE},
        {typeid(StaffManager), STATS_STAFF_MGR_HIRE, STATS_STAFF_MGR_FIRE},
        {typeid(StaffFitnessCoach), STATS_STAFF_FITNESS_COACH_HIRE, STATS_STAFF_FITNESS_COACH_FIRE},
    };
    return keys;
}

// Exact matches rather than thresholds: the caller's count passes each value once in an unbroken
// run, so each reminder goes out once.
bool isNoStaffReminderWeek(int32_t weeks) {
    return weeks == 10 || weeks == 25 || weeks == 50 || weeks == 100;
}
bool isSlotReminderWeek(int32_t weeks) {
    return weeks == 1 || weeks == 15 || weeks == 30;
}

}  // namespace

// The prices are set once here and newGame leaves them alone. During construction this call runs
// UserStaff's own newGame, even for a derived class.
UserStaff::UserStaff() : slotCosts_(buildSlotCosts()) {
    newGame();
}

// --- Career component ---

void UserStaff::newGame() {
    staffAllowed_ = kStartingSlots;
    currentStaff_.clear();
    weeksMsgWithNoCoachingStaff_ = 0;
    weeksMsgSlotAv_ = 0;
}

void UserStaff::debug() const {
    platform::logLine("-------------------------------");
    platform::logLine("StaffAllowed:   %d", staffAllowed_);
    platform::logLine("-- Staff");
    for (const auto& member : currentStaff_) platform::logLine("%s", member->getName().c_str());
    platform::logLine("-------------------------------");
}

// --- Weekly step ---

void UserStaff::handleStaff() {
    int64_t bill = 0;
    // A copy: a member's own week never changes who is employed, but stays safe if it did.
    const std::vector<StaffPtr> staff = currentStaff_;
    for (const auto& member : staff) {
        member->weeklyProcessing(career());
        // A term of 1 drops to 0 here and sends the message that week. A term already at 0 skips
        // the block, so the message is not repeated.
        if (member->minTerminateWeeks() > 0) {
            member->setMinTerminateWeeks(member->minTerminateWeeks() - 1);
            if (member->minTerminateWeeks() == 0)
                career().userMessages()->addResponseMessage(
                    "Msg_Staff", LanguageHelper::get("Message_StaffMinContractTitle"),
                    LanguageHelper::get("Message_StaffMinContractDesc",
                                        {DataManager::getJobTitle(*member).value_or(""), member->getName()}),
                    ResponseKey::Staff);
        }
        bill += member->wagePerWeek();
    }
    // A week without wages leaves no entry. The statistic receives the same negative amount as the
    // finance entry: wages of 300 and 500 add -800 to both.
    if (bill != 0) {
        career().userFinance()->addEntry(FINANCE_STAFF_WAGES, -bill);
        career().userStats()->addOrIncCurrency(STAT_TYPE_MONEY, STATS_FINANCE_WAGES_PAID, -bill);
    }
    handleXWeeksNoCoachingStaffMessage();
    // Runs after the wages are booked, so the balance it asks for is the one after payday.
    handleSlotAvailableMessage();
}

void UserStaff::handleXWeeksNoCoachingStaffMessage() {
    if (!currentStaff_.empty()) {
        weeksMsgWithNoCoachingStaff_ = 0;
        return;
    }
    // The count stops past the last reminder, so it never grows without bound.
    if (weeksMsgWithNoCoachingStaff_ <= 100) ++weeksMsgWithNoCoachingStaff_;
    // The count moves on to 101 and stays there. Stopping it at 100 would match again every
    // following week.
    if (isNoStaffReminderWeek(weeksMsgWithNoCoachingStaff_))
        career().userMessages()->addResponseMessage(
            "Msg_Staff", LanguageHelper::get("Message_StaffRemindTitle"),
            LanguageHelper::get("Message_StaffRemindDesc"), ResponseKey::Staff);
}

void UserStaff::handleSlotAvailableMessage() {
    // The run must be unbroken: after 14 affordable weeks, one week short of money puts the count
    // back to 0, and the week 15 reminder is 15 weeks away again.
    if (!isSlotAvailable(career().userFinance()->getBalance())) {
        weeksMsgSlotAv_ = 0;
        return;
    }
    if (weeksMsgSlotAv_ <= 30) ++weeksMsgSlotAv_;
    if (isSlotReminderWeek(weeksMsgSlotAv_))
        career().userMessages()->addResponseMessage("Unlock", LanguageHelper::get("Message_StaffSlotAvTitle"),
                                                    LanguageHelper::get("Message_StaffSlotAvDesc"),
                                                    ResponseKey::Staff);
}

// --- Hiring and slots ---

bool UserStaff::employ(StaffPtr member) {
    if (!member || !hasFreeSlot() || isEmployed(member.get())) return false;
    // Counted before the move, because afterwards the pointer is empty and cannot be dereferenced.
    updateStats(*member, true);
    currentStaff_.push_back(std::move(member));
    return true;
}

std::optional<HireRefusal> UserStaff::whyNotEmploy(const StaffPerson& member, float boxerReputation,
                                                   int64_t balance) const {
    if (!hasFreeSlot()) return HireRefusal::NoFreeSlot;
    // The cast drops the fraction: a boxer at 59.9 counts as 59 and is refused by a member of
    // reputation 60.
    if (static_cast<int32_t>(boxerReputation) < member.getReputation()) return HireRefusal::Reputation;
    if (balance < member.wagePerWeek()) return HireRefusal::NoFunds;
    // This check and the next allow one doctor and one manager; the other kinds are limited by
    // slots alone.
    if (typeid(member) == typeid(StaffDoctor) && getBestDoctor()) return HireRefusal::HaveDoctor;
    if (typeid(member) == typeid(StaffManager) && getBestManager()) return HireRefusal::HaveManager;
    return std::nullopt;
}

bool UserStaff::hireFromPool(const StaffPtr& member, DataManager& pool) {
    if (!member) return false;
    const auto& market = pool.staff();
    if (std::find(market.begin(), market.end(), member) == market.end()) return false;
    // Employing comes before the removal, so a refusal leaves the market as it was. The team holds
    // its own shared pointer by the time the pool lets go.
    if (!employ(member)) return false;
    pool.removeStaff(member.get());
    return true;
}

int32_t UserStaff::dismissToPool(const StaffPerson& member, DataManager& pool) {
    auto it = std::find_if(currentStaff_.begin(), currentStaff_.end(),
                           [&member](const StaffPtr& m) { return m.get() == &member; });
    if (it == currentStaff_.end()) return 0;
    const StaffPtr kept = *it;  // the pool takes over the same member, contract and all
    const int32_t cost = kept->getTerminateContractCost();
    if (cost > 0) career().userFinance()->addEntry(FINANCE_STAFF_REDUNDANCY, -static_cast<int64_t>(cost));
    // The erase inside invalidates the iterator and drops the team's share of ownership; the local
    // pointer keeps the member alive for addStaff.
    sack(kept.get());
    pool.addStaff(kept);
    return cost;
}

bool UserStaff::isEmployed(const StaffPerson* member) const {
    return std::any_of(currentStaff_.begin(), currentStaff_.end(),
                       [member](const StaffPtr& m) { return m.get() == member; });
}

// Removes a member without any charge and without a return to the market, which dismissToPool
// adds. An unknown pointer changes and counts nothing.
void UserStaff::sack(const StaffPerson* member) {
    auto it = std::find_if(currentStaff_.begin(), currentStaff_.end(),
                           [member](const StaffPtr& m) { return m.get() == member; });
    if (it == currentStaff_.end()) return;
    updateStats(**it, false);
    currentStaff_.erase(it);
}

// The strict comparison keeps the earliest hired among equals; an empty team gives nullptr.
StaffPerson* UserStaff::getWorstStaffMember() const {
    StaffPerson* worst = nullptr;
    for (const auto& m : currentStaff_)
        if (!worst || m->reputation() < worst->reputation()) worst = m.get();
    return worst;
}

bool UserStaff::isSlotAvailable(int64_t money) const {
    if (staffAllowed_ >= MAX_STAFF_SLOTS || staffAllowed_ < 0) return false;
    // The number of open slots doubles as the index of the next price: with 2 open, the third slot
    // costs slotCosts_[2], which is 25000.
    return slotCosts_[static_cast<size_t>(staffAllowed_)] <= money;
}

// getBestOfStaffType matches the exact kind, so the member found is of that class.
StaffManager* UserStaff::getBestManager() const {
    return static_cast<StaffManager*>(getBestOfStaffType({typeid(StaffManager)}));
}

StaffDoctor* UserStaff::getBestDoctor() const {
    return static_cast<StaffDoctor*>(getBestOfStaffType({typeid(StaffDoctor)}));
}

void UserStaff::incStaffAllowed() {
    if (staffAllowed_ < MAX_STAFF_SLOTS) ++staffAllowed_;
    // Tested after the increment, so the step from 9 to 10 reports the achievement, as does a
    // further call at 10.
    if (staffAllowed_ == MAX_STAFF_SLOTS)
        career().userAchievements()->achievementGained(kAllSlotsAchievement);
}

std::optional<int32_t> UserStaff::nextSlotCost() const {
    if (staffAllowed_ < 0 || staffAllowed_ >= MAX_STAFF_SLOTS) return std::nullopt;
    return slotCosts_[static_cast<size_t>(staffAllowed_)];
}

std::optional<PurchaseRefusal> UserStaff::whyNotBuySlot(int64_t balance) const {
    const std::optional<int32_t> cost = nextSlotCost();
    if (!cost) return PurchaseRefusal::Unavailable;
    if (balance < *cost) return PurchaseRefusal::NoFunds;
    return std::nullopt;
}

bool UserStaff::buySlot(int32_t slot) {
    if (slot != staffAllowed_ || whyNotBuySlot(career().userFinance()->getBalance())) return false;
    // The price must be read before the slot opens, since nextSlotCost then moves to the following
    // one. With 3 open, this books -100000 and opens the fourth.
    career().userFinance()->addEntry(FINANCE_STAFF_ROW_UNLOCK, -static_cast<int64_t>(*nextSlotCost()));
    incStaffAllowed();
    return true;
}

// One price per slot in opening order. The index checks use MAX_STAFF_SLOTS rather than the list's
// size, so the two must stay equal.
std::vector<int32_t> UserStaff::buildSlotCosts() {
    return {5000, 10000, 25000, 100000, 500000, 2000000, 5000000, 10000000, 15000000, 25000000};
}

StaffPerson* UserStaff::getBestOfStaffType(const std::vector<std::type_index>& kinds) const {
    StaffPerson* best = nullptr;
    for (const auto& m : currentStaff_) {
        if (std::find(kinds.begin(), kinds.end(), m->kind()) == kinds.end()) continue;
        if (!best || m->reputation() > best->reputation()) best = m.get();
    }
    return best;
}

// Returns shared pointers in hiring order, so the result stays usable after a later dismissal.
std::vector<UserStaff::StaffPtr> UserStaff::getStaffOfType(std::type_index kind) const {
    std::vector<StaffPtr> out;
    for (const auto& m : currentStaff_)
        if (m->kind() == kind) out.push_back(m);
    return out;
}

void UserStaff::updateStats(const StaffPerson& member, bool hired) {
    const std::type_index kind(typeid(member));
    for (const auto& keys : statKeys())
        if (keys.kind == kind)
            career().userStats()->addOrIncInt(STAT_TYPE_STAFF, hired ? keys.hire : keys.fire, 1);
}

// --- Archive ---

template <class Self, class Io>
void UserStaff::serialise(Self& self, Io io) {
    io.objects("UserStaff.currentStaff", self.currentStaff_);
    io.int32("UserStaff.staffAllowed", self.staffAllowed_);
}

void UserStaff::encodeWithCoder(platform::KeyedArchiver& coder) const {
    serialise(*this, platform::ArchiveWriter(coder));
}

void UserStaff::initWithCoder(platform::KeyedUnarchiver& coder) {
    // The reminder counters are not archived, so this reset is what starts them at 0 after a load.
    newGame();
    serialise(*this, platform::ArchiveReader(coder));
    validate();
}

// One member listed twice would be paid twice and work twice; a slot count out of range
// is brought back within 2 to 10.
void UserStaff::validate() {
    // The team is rebuilt from empty, so isEmployed compares each loaded member with those already
    // kept: A, B, A becomes A, B.
    auto loaded = std::move(currentStaff_);
    currentStaff_.clear();
    for (auto& member : loaded)
        if (!isEmployed(member.get())) currentStaff_.push_back(std::move(member));
    staffAllowed_ = std::clamp(staffAllowed_, kStartingSlots, MAX_STAFF_SLOTS);
}

}  // namespace velmora

// Career statistics: the key set of a new career, find-or-create counters and the archive.
#include "career/UserStats.h"

#include <algorithm>
#include <limits>

#include "platform/archive/ArchiveReader.h"
#include "platform/archive/ArchiveWriter.h"
#include "platform/log/Log.h"

namespace velmora {

namespace {

// Keeps named counters in four lists plus a fight history, and saves and loads them. A new career
// empties the lists and fills them with known keys at 0; later writes go through findOrCreate,
// which picks the list by category and adds a missing counter. Integer and currency additions stop
// at the limits of their type instead of wrapping. Reads go through getArray and findEntry and
// create nothing, so they can return nullptr where a write would have made an entry.
template <class T>
T saturatingAdd(T a, T b) {
    T out{};
    // Overflow needs two operands of the same sign, so the sign of b tells which limit was passed:
    // for int32_t, 2147483647 plus 1 stays at 2147483647.
    if (__builtin_add_overflow(a, b, &out))
        return b > 0 ? std::numeric_limits<T>::max() : std::numeric_limits<T>::min();
    return out;
}

// Builds 34 keys once: five punches with six endings each, from STATS_BOXING_JAB_HIT on, then four
// for defence. The nesting sets the order in which addEmpty creates them.
const std::vector<std::string>& boxingKeys() {
    static const std::vector<std::string> keys = [] {
        std::vector<std::string> out;
        for (const char* punch : {"JAB", "CROSS", "HOOK", "UPPER", "HAY"})
            for (const char* ending : {"HIT", "ROLL", "BLOCK", "EVADE", "MISS", "DMG"})
                out.push_back(std::string("STATS_BOXING_") + punch + "_" + ending);
        for (const char* def : {"EVADE", "BLOCKED", "ROLL", "HIT"})
            out.push_back(std::string("STATS_BOXING_DEF_") + def);
        return out;
    }();
    return keys;
}

}  // namespace

// --- Career component ---

void UserStats::newGame() {
    // Clearing first also drops counters created later in the old career under keys that addEmpty
    // does not know; setting known keys to 0 would leave those behind.
    boxingStats_.clear();
    staffStats_.clear();
    moneyStats_.clear();
    gameStats_.clear();
    fightHistoryStats_.clear();
    addEmpty();
}

void UserStats::addEmpty() {
    for (const char* key :
         {STATS_GAME_DAILY_REWARDS, STATS_GAME_HOURLY_REWARDS, STATS_GAME_SHARDS_COLLECTED,
          STATS_GAME_MEDALS_COLLECTED, STATS_GAME_DRUG_TEST_PASSED, STATS_GAME_DRUG_TEST_FAILED})
        setIntEntry(STAT_TYPE_GAME, key, 0);
    for (const char* key : {STATS_FINANCE_INVESTMENT_EARNINGS, STATS_FINANCE_ENDORSEMENT_EARNINGS,
                            STATS_FINANCE_WAGES_PAID, STATS_FINANCE_PRIZE_MONEY})
        setCurrencyEntry(STAT_TYPE_MONEY, key, 0);
    for (const char* key : {STATS_STAFF_MGR_HIRE, STATS_STAFF_MGR_FIRE, STATS_STAFF_TRAINERS_DEF_HIRE,
                            STATS_STAFF_TRAINERS_DEF_FIRE, STATS_STAFF_TRAINERS_ATT_HIRE,
                            STATS_STAFF_TRAINERS_ATT_FIRE, STATS_STAFF_FITNESS_COACH_HIRE,
                            STATS_STAFF_FITNESS_COACH_FIRE, STATS_STAFF_DOCTOR_HIRE, STATS_STAFF_DOCTOR_FIRE})
        setIntEntry(STAT_TYPE_STAFF, key, 0);
    // Like the loops above, this goes through a setter that reuses an existing entry, so calling
    // addEmpty again resets these keys without duplicating them.
    for (const auto& key : boxingKeys()) setIntEntry(STAT_TYPE_BOXING, key, 0);
}

void UserStats::debug() const {
    static const char* const names[] = {"Boxing", "Staff", "Money", "Game"};
    platform::logLine("--------------------------");
    platform::logLine("User Stats");
    platform::logLine("--------------------------");
    // The loop value indexes both the names and the categories, so their order must agree.
    // getArray has a list for each of these four values.
    for (int32_t type = STAT_TYPE_BOXING; type <= STAT_TYPE_GAME; ++type) {
        platform::logLine("%s", names[type]);
        for (const auto& e : *getArray(type))
            platform::logLine("%s    %s", e->title().c_str(), e->toValueString().value_or("").c_str());
    }
    platform::logLine("Fight Hist");
    for (const auto& line : fightHistoryStats_) line->debug();
    platform::logLine("------------------------------------------------------------");
}

// --- Counters ---

std::vector<UserStats::EntryPtr>* UserStats::list(int32_t type) {
    switch (type) {
        case STAT_TYPE_BOXING:
            return &boxingStats_;
        case STAT_TYPE_STAFF:
            return &staffStats_;
        case STAT_TYPE_MONEY:
            return &moneyStats_;
        case STAT_TYPE_GAME:
            return &gameStats_;
        default:
            return nullptr;
    }
}

const std::vector<UserStats::EntryPtr>* UserStats::getArray(int32_t type) const {
    // The cast lets both versions share one switch. list only takes an address, and the result is
    // const again on return.
    return const_cast<UserStats*>(this)->list(type);
}

// Looks for key and kind together, so an entry with the same key but another kind does not match
// and a second one is appended. The list owns the entry; the returned pointer is for immediate
// use. Categories outside 0 to 3 give nullptr, which the setters and adders take as nothing to do.
template <class Kind>
Kind* UserStats::findOrCreate(int32_t type, const std::string& key) {
    auto* entries = list(type);
    if (!entries) return nullptr;
    if (auto* found = findEntryOfType<Kind>(*entries, key)) return found;
    auto created = std::make_shared<Kind>(key, StatEntryNumber::Value{});
    // A double counter is given an explicit 0.0, so that addOrIncDbl starts from a floating-point
    // value.
    if constexpr (std::is_same_v<Kind, StatEntryDouble>) created->setValue(0.0);
    entries->push_back(created);
    return created.get();
}

void UserStats::setIntEntry(int32_t type, const std::string& key, int32_t value) {
    if (auto* e = findOrCreate<StatEntryInt>(type, key)) e->setValue(int64_t{value});
}

void UserStats::setDoubleEntry(int32_t type, const std::string& key, double value) {
    if (auto* e = findOrCreate<StatEntryDouble>(type, key)) e->setValue(value);
}

void UserStats::setCurrencyEntry(int32_t type, const std::string& key, int64_t value) {
    if (auto* e = findOrCreate<StatEntryCurrency>(type, key)) e->setValue(value);
}

void UserStats::addOrIncInt(int32_t type, const std::string& key, int32_t amount) {
    // The sum is limited to the 32-bit range although it is stored as 64-bit.
    if (auto* e = findOrCreate<StatEntryInt>(type, key))
        e->setValue(int64_t{saturatingAdd(e->int32Value(), amount)});
}

void UserStats::addOrIncDbl(int32_t type, const std::string& key, double amount) {
    if (auto* e = findOrCreate<StatEntryDouble>(type, key)) e->setValue(e->doubleValue() + amount);
}

void UserStats::addOrIncCurrency(int32_t type, const std::string& key, int64_t amount) {
    // Adds in 64 bits, and negative amounts are normal: a weekly wage bill of 800 arrives as -800
    // and takes a total of -200 to -1000.
    if (auto* e = findOrCreate<StatEntryCurrency>(type, key))
        e->setValue(saturatingAdd(e->intValue(), amount));
}

StatEntryNumber* UserStats::findEntry(const std::vector<EntryPtr>& entries, const std::string& key) {
    auto it =
        std::find_if(entries.begin(), entries.end(), [&](const EntryPtr& e) { return e->title() == key; });
    return it == entries.end() ? nullptr : it->get();
}

StatEntryNumber* UserStats::getIntEntry(int32_t type, const std::string& key) const {
    const auto* entries = getArray(type);
    return entries ? findEntry(*entries, key) : nullptr;
}

StatEntryNumber* UserStats::getDoubleEntry(int32_t type, const std::string& key) const {
    return getIntEntry(type, key);
}

StatEntryNumber* UserStats::getCurrencyEntry(int32_t type, const std::string& key) const {
    return getIntEntry(type, key);
}

// --- Fight history ---

void UserStats::addFightToHistory(HistoryPtr line) {
    // A null line is dropped, so debug can call each line added here without a check.
    if (line) fightHistoryStats_.push_back(std::move(line));
}

// --- Archive ---

template <class Self, class Io>
void UserStats::serialise(Self& self, Io io) {
    // The key text differs from the field's name. It is what the value is stored under, so
    // changing it would part existing saves from this list.
    io.mayLack().objects("UserStats.footballStats", self.boxingStats_);
    io.mayLack().objects("UserStats.staffStats", self.staffStats_);
    io.mayLack().objects("UserStats.moneyStats", self.moneyStats_);
    io.mayLack().objects("UserStats.gameStats", self.gameStats_);
    io.mayLack().objects("UserStats.fightHistoryStats", self.fightHistoryStats_);
}

void UserStats::encodeWithCoder(platform::KeyedArchiver& coder) const {
    serialise(*this, platform::ArchiveWriter(coder));
}

// Does not run addEmpty, so a counter absent after loading gives nullptr from the getters until a
// set or add creates it.
void UserStats::initWithCoder(platform::KeyedUnarchiver& coder) {
    serialise(*this, platform::ArchiveReader(coder));
}

}  // namespace velmora

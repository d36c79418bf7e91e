// The career's statistics: four categories of named counters (boxing, staff, money, game)
// created lazily by key, and the fight history.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "career/CareerComponent.h"
#include "career/StatEntryNumber.h"
#include "career/StatFightHistory.h"

namespace velmora {

// Declares the counter categories, the keys and the class that stores both counters and fight
// history. A caller passes a category and a key; the category selects one of four lists, and the
// key is matched against each entry's title. Writes create what is missing, while lookups leave
// the lists unchanged. The fifth category has no counter list: its lines have a type of their own
// and separate methods, so passing it to a counter method has no effect or gives nullptr.
enum StatType : int32_t {
    STAT_TYPE_BOXING = 0,
    STAT_TYPE_STAFF = 1,
    STAT_TYPE_MONEY = 2,
    STAT_TYPE_GAME = 3,
    STAT_TYPE_FIGHT_HISTORY = 4,
};

// The text, not the constant's name, identifies a counter, because lookups compare it with the
// title. Two constants with equal text would share one counter within a category and kind.
inline constexpr char STATS_GAME_DAILY_REWARDS[] = "STATS_GAME_DAILY_REWARDS";
inline constexpr char STATS_GAME_HOURLY_REWARDS[] = "STATS_GAME_HOURLY_REWARDS";
inline constexpr char STATS_GAME_SHARDS_COLLECTED[] = "STATS_GAME_SHARDS_COLLECTED";
inline constexpr char STATS_GAME_MEDALS_COLLECTED[] = "STATS_GAME_MEDALS_COLLECTED";
inline constexpr char STATS_GAME_DRUG_TEST_PASSED[] = "STATS_GAME_DRUG_TEST_PASSED";
inline constexpr char STATS_GAME_DRUG_TEST_FAILED[] = "STATS_GAME_DRUG_TEST_FAILED";
// These four are created as currency counters, so they must be changed through the currency
// methods; addOrIncInt would add a second entry under the same key.
inline constexpr char STATS_FINANCE_INVESTMENT_EARNINGS[] = "STATS_FINANCE_INVESTMENT_EARNINGS";
inline constexpr char STATS_FINANCE_ENDORSEMENT_EARNINGS[] = "STATS_FINANCE_ENDORSEMENT_EARNINGS";
inline constexpr char STATS_FINANCE_WAGES_PAID[] = "STATS_FINANCE_WAGES_PAID";
inline constexpr char STATS_FINANCE_PRIZE_MONEY[] = "STATS_FINANCE_PRIZE_MONEY";
// Hire and fire counters come in pairs per staff class. UserStaff::updateStats raises one of them
// by 1 for each hire or dismissal.
inline constexpr char STATS_STAFF_MGR_HIRE[] = "STATS_STAFF_MGR_HIRE";
inline constexpr char STATS_STAFF_MGR_FIRE[] = "STATS_STAFF_MGR_FIRE";
inline constexpr char STATS_STAFF_TRAINERS_DEF_HIRE[] = "STATS_STAFF_TRAINERS_DEF_HIRE";
inline constexpr char STATS_STAFF_TRAINERS_DEF_FIRE[] = "STATS_STAFF_TRAINERS_DEF_FIRE";
inline constexpr char STATS_STAFF_TRAINERS_ATT_HIRE[] = "STATS_STAFF_TRAINERS_ATT_HIRE";
inline constexpr char STATS_STAFF_TRAINERS_ATT_FIRE[] = "STATS_STAFF_TRAINERS_ATT_FIRE";
inline constexpr char STATS_STAFF_FITNESS_COACH_HIRE[] = "STATS_STAFF_FITNESS_COACH_HIRE";
inline constexpr char STATS_STAFF_FITNESS_COACH_FIRE[] = "STATS_STAFF_FITNESS_COACH_FIRE";
inline constexpr char STATS_STAFF_DOCTOR_HIRE[] = "STATS_STAFF_DOCTOR_HIRE";
inline constexpr char STATS_STAFF_DOCTOR_FIRE[] = "STATS_STAFF_DOCTOR_FIRE";

// Holds its entries by shared pointer, and the getters hand out raw pointers that stay valid only
// while an entry is still owned. newGame clears the lists, so do not keep such a pointer across
// it.
class UserStats : public CareerComponent {
public:
    using EntryPtr = std::shared_ptr<StatEntryNumber>;
    using HistoryPtr = std::shared_ptr<StatFightHistory>;

    // Career component.
    void newGame() override;
    void weeklyProcessing() override {}
    void newSeason() override {}
    void debug() const override;

    // Creates every statistic at 0, in creation order per category.
    void addEmpty();

    void setIntEntry(int32_t type, const std::string& key, int32_t value);
    void setDoubleEntry(int32_t type, const std::string& key, double value);
    void setCurrencyEntry(int32_t type, const std::string& key, int64_t value);
    // Creates the counter at 0 when it is missing and then adds, so a first call with 5 leaves 5.
    void addOrIncInt(int32_t type, const std::string& key, int32_t amount);
    void addOrIncDbl(int32_t type, const std::string& key, double amount);
    void addOrIncCurrency(int32_t type, const std::string& key, int64_t amount);
    // The first entry of the category with that key, of any kind; nullptr when none.
    StatEntryNumber* getIntEntry(int32_t type, const std::string& key) const;
    StatEntryNumber* getDoubleEntry(int32_t type, const std::string& key) const;
    StatEntryNumber* getCurrencyEntry(int32_t type, const std::string& key) const;

    // The counter list of a category 0 to 3; nullptr otherwise.
    const std::vector<EntryPtr>* getArray(int32_t type) const;
    const std::vector<EntryPtr>* getArrayForType(int32_t type) const { return getArray(type); }
    static StatEntryNumber* findEntry(const std::vector<EntryPtr>& list, const std::string& key);
    template <class Kind>
    static Kind* findEntryOfType(const std::vector<EntryPtr>& list, const std::string& key) {
        // A matching title of another kind does not end the search; the loop goes on until both
        // title and kind fit. findEntry, in contrast, stops at the first title.
        for (const auto& e : list)
            if (e->title() == key)
                if (auto* k = dynamic_cast<Kind*>(e.get())) return k;
        return nullptr;
    }

    // Fight history (category 4).
    void addFightToHistory(HistoryPtr line);
    const std::vector<HistoryPtr>& fightHistoryStats() const { return fightHistoryStats_; }
    int32_t getTotalFightCount() const { return static_cast<int32_t>(fightHistoryStats_.size()); }

    const char* archiveClassName() const override { return "UserStats"; }
    void encodeWithCoder(platform::KeyedArchiver& coder) const override;
    void initWithCoder(platform::KeyedUnarchiver& coder) override;

private:
    // The saved fields, each named once: written through an ArchiveWriter, read through an
    // ArchiveReader.
    template <class Self, class Io>
    static void serialise(Self& self, Io io);

    // Gives write access to a category's list, or nullptr outside 0 to 3.
    std::vector<EntryPtr>* list(int32_t type);
    template <class Kind>
    Kind* findOrCreate(int32_t type, const std::string& key);

    std::vector<EntryPtr> boxingStats_;
    std::vector<EntryPtr> staffStats_;
    std::vector<EntryPtr> moneyStats_;
    std::vector<EntryPtr> gameStats_;
    // Kept apart from the counters because its lines have no key: they are appended in order, and
    // the fight total is simply the size.
    std::vector<HistoryPtr> fightHistoryStats_;
};

}  // namespace velmora

// The career's money: one ledger for the season (a running sum per FINANCE_* key), the
// savings interest level, the balance messages and the balance achievements.
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "career/CareerComponent.h"
#include "career/MoneyEntry.h"

namespace velmora {

// The 28 ledger keys, in the order of their display texts "FinanceKey01" to "FinanceKey28".
inline constexpr char FINANCE_IAP[] = "FINANCE_IAP";
inline constexpr char FINANCE_STARTING_CASH[] = "FINANCE_STARTING_CASH";
inline constexpr char FINANCE_PREV_BALANCE_CF[] = "FINANCE_PREV_BALANCE_CF";
inline constexpr char FINANCE_GAME_REWARDS[] = "FINANCE_GAME_REWARDS";
inline constexpr char FINANCE_INTEREST_INC[] = "FINANCE_INTEREST_INC";
inline constexpr char FINANCE_INTEREST[] = "FINANCE_INTEREST";
inline constexpr char FINANCE_REVIEW_BONUS[] = "FINANCE_REVIEW_BONUS";
inline constexpr char FINANCE_GAME_EVENTS[] = "FINANCE_GAME_EVENTS";
inline constexpr char FINANCE_ENDORSEMENT_INCOME[] = "FINANCE_ENDORSEMENT_INCOME";
inline constexpr char FINANCE_INVEST_PURCHASE[] = "FINANCE_INVEST_PURCHASE";
inline constexpr char FINANCE_INVEST_MAINTENANCE[] = "FINANCE_INVEST_MAINTENANCE";
inline constexpr char FINANCE_INVEST_INCOME[] = "FINANCE_INVEST_INCOME";
inline constexpr char FINANCE_ENDORSMENT_ROW_UNLOCK[] = "FINANCE_ENDORSMENT_ROW_UNLOCK";
inline constexpr char FINANCE_LIFESTYLE_PURCHASE[] = "FINANCE_LIFESTYLE_PURCHASE";
inline constexpr char FINANCE_STAFF_WAGES[] = "FINANCE_STAFF_WAGES";
inline constexpr char FINANCE_STAFF_ROW_UNLOCK[] = "FINANCE_STAFF_ROW_UNLOCK";
inline constexpr char FINANCE_STAFF_REDUNDANCY[] = "FINANCE_STAFF_REDUNDANCY";
inline constexpr char FINANCE_ABILITY_UPGRADE[] = "FINANCE_ABILITY_UPGRADE";
inline constexpr char FINANCE_SHOP_SHARDS[] = "FINANCE_SHOP_SHARDS";
inline constexpr char FINANCE_SHOP_MEDALS[] = "FINANCE_SHOP_MEDALS";
inline constexpr char FINANCE_SHOP_MISC[] = "FINANCE_SHOP_MISC";
inline constexpr char FINANCE_SPECIAL_ROW_UNLOCK[] = "FINANCE_SPECIAL_ROW_UNLOCK";
inline constexpr char FINANCE_FIGHT_PRIZE_MONEY[] = "FINANCE_FIGHT_PRIZE_MONEY";
inline constexpr char FINANCE_SPORTS_GRANT[] = "FINANCE_SPORTS_GRANT";
inline constexpr char FINANCE_FINES[] = "FINANCE_FINES";
inline constexpr char FINANCE_TRAINING_BAR[] = "FINANCE_TRAINING_BAR";
inline constexpr char FINANCE_TRAINING_PILLS[] = "FINANCE_TRAINING_PILLS";
inline constexpr char FINANCE_ACHIEVEMENT[] = "FINANCE_ACHIEVEMENT";

class UserFinance : public CareerComponent {
public:
    static constexpr int64_t kBalanceCap = 9999999999LL;
    static constexpr int64_t kStartingCash = 5000;
    static constexpr int32_t kMaxInterestLevel = 10;
    static constexpr int64_t kShopMessageMark = 250000;

    // The 28 ledger keys in display order.
    static const std::vector<std::string>& allKeys();

    // Career component.
    void newGame() override;
    void weeklyProcessing() override;
    void newSeason() override { consolodate(); }
    void debug() const override;

    // Ledger.
    std::vector<std::string> getEntryKeys(bool sorted) const;
    void addEntry(const std::string& key, int64_t amount);
    // The key's line, or nullptr when nothing was booked under it this season.
    const MoneyEntry* getEntry(const std::string& key) const;
    void consolodate();
    int64_t getBalance() const;
    int64_t getIncome() const;
    int64_t getOutgoing() const;
    // The key's display text; none for a key that is not one of the 28.
    static std::optional<std::string> getEntryDisplayName(const std::string& key);

    // Interest.
    void promoteInterestLevel();
    int32_t getInterestIncCost() const;
    float getInterestRate() const { return getInterestRateForLevel(interestLevel_); }
    float getInterestNextRate() const { return getInterestRateForLevel(interestLevel_ + 1); }
    static float getInterestRateForLevel(int32_t level);
    bool isInterestMaxed() const { return interestLevel_ == kMaxInterestLevel; }
    int32_t interestLevel() const { return interestLevel_; }
    int64_t prevWeekBalance() const { return prevWeekBalance_; }

    // Steps of the weekly processing.
    void handleAchievements(int64_t balance);
    void handleMonthlyInterest();
    void handleInDebtMsg(int64_t previousBalance, int64_t balance);
    void handleShopMsg(int64_t previousBalance, int64_t balance);
    // The interest booked on `balance` at `rate` (yearly), paid monthly: rounded up and kept
    // within the 32-bit range whatever the balance.
    static int32_t monthlyInterest(float rate, int64_t balance);

    const char* archiveClassName() const override { return "UserFinance"; }
    void encodeWithCoder(platform::KeyedArchiver& coder) const override;
    void initWithCoder(platform::KeyedUnarchiver& coder) override;

private:
    // The saved fields, each named once: written through an ArchiveWriter, read through an
    // ArchiveReader.
    template <class Self, class Io>
    static void serialise(Self& self, Io io);
    // Brings what a load read back within this class's rules.
    void validate();

    std::map<std::string, std::shared_ptr<MoneyEntry>> moneyDict_;
    int64_t prevWeekBalance_ = 0;
    int32_t interestLevel_ = 0;
};

}  // namespace velmora

// The career's inbox: every component posts its news here, and the inbox posts its own
// scheduled messages each week (welcome series, tips, greetings, grants, reminders).
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "career/CareerComponent.h"
#include "career/CareerHeaderScreen.h"
#include "career/ResponseMessage.h"
#include "foundation/Date.h"

namespace velmora {

// The screen a response button leads to; the screen layer builds it.
enum class CareerScreen {
    Investments,
    Achievements,
    Lifestyle,
    Shop,  // the item shop, scrolled to `shopScroll`
    Staff,
    GameShop,  // the shop hub with the reward wheels
    Abilities,
    NewProFight,  // the opponent choice for a new pro fight of the player's class
    Training,
};

struct ScreenRequest {
    CareerScreen screen;
    int64_t shopScroll = 0;
    bool operator==(const ScreenRequest&) const = default;
};

class UserMessages : public CareerComponent {
public:
    using MessagePtr = std::shared_ptr<Message>;

    // Money paid for a review when the remote flag allows it.
    static constexpr int64_t kReviewBonus = 50000;
    // Seconds after the review page opens before the bonus is booked.
    static constexpr double kReviewBonusDelay = 5.0;

    // Posting. The plain forms drop the message during the career's introductory weeks.
    void addMessage(const std::string& icon, const std::string& title, const std::string& message);
    void addMessageIgnoreIntro(const std::string& icon, const std::string& title, const std::string& message);
    void addResponseMessage(const std::string& icon, const std::string& title, const std::string& message,
                            ResponseKey key, std::optional<std::string> data = std::nullopt);
    void addResponseMessageIgnoreIntro(const std::string& icon, const std::string& title,
                                       const std::string& message, ResponseKey key,
                                       std::optional<std::string> data = std::nullopt);

    // Reading and answering.
    void readMessage(const Message* message);
    void readMessageAtIndx(int32_t index);
    void readAllMessages();
    bool isAllRead() const { return weeklyMessages_.empty(); }
    static int getResponseButtonsNeeded(ResponseKey key);
    // The screen the message's button leads to, or none (the rating request and unknown keys).
    std::optional<ScreenRequest> handleResponseMessage(const ResponseMessage& message,
                                                       std::weak_ptr<CareerHeaderScreen> caller);

    const std::vector<MessagePtr>& weeklyMessages() const { return weeklyMessages_; }
    void setWeeklyMessages(std::vector<MessagePtr> messages) { weeklyMessages_ = std::move(messages); }
    int32_t weeksWithoutFight() const { return weeksWithoutFight_; }
    void setWeeksWithoutFight(int32_t weeks) { weeksWithoutFight_ = weeks; }

    // Career component.
    void newGame() override;
    void weeklyProcessing() override;
    void newSeason() override {}
    void debug() const override;

    // The week's own messages.
    void addScheduledMessages();
    void addRandomGameTipMessage();
    void addDailyRewardMessage();
    void addHourlyRewardMessage();

    const char* archiveClassName() const override { return "UserMessages"; }
    void encodeWithCoder(platform::KeyedArchiver& coder) const override;
    void initWithCoder(platform::KeyedUnarchiver& coder) override;

private:
    // The saved fields, each named once: written through an ArchiveWriter, read through an
    // ArchiveReader.
    template <class Self, class Io>
    static void serialise(Self& self, Io io);

    void append(MessagePtr message, bool ignoreIntro);
    void addWelcomeAndTips(int year, int week);
    void addRatingRequest(int year, int week);
    void addGreetingsAndGrants(int year, int week);
    void addSportsGrant(int year, int week);
    void addRewardReminder(const std::optional<Date>& nextReward, const char* icon, const char* title,
                           const char* desc);
    void scheduleReviewBonus(std::weak_ptr<CareerHeaderScreen> caller);

    int32_t weeksWithoutFight_ = 0;
    std::vector<MessagePtr> weeklyMessages_;
};

}  // namespace velmora

// The inbox: posting with the intro rule, reading, response buttons and the week's own
// scheduled messages.
#include "career/UserMessages.h"

#include <algorithm>

#include "career/CareerHeaderScreen.h"
#include "career/CareerUiBridge.h"
#include "career/TextFormat.h"
#include "career/UserBoxer.h"
#include "career/UserFinance.h"
#include "career/UserManager.h"
#include "foundation/Helper.h"
#include "foundation/HelperMaths.h"
#include "foundation/LanguageHelper.h"
#include "platform/archive/ArchiveReader.h"
#include "platform/archive/ArchiveWriter.h"
#include "platform/log/Log.h"
#include "platform/runloop/RunLoop.h"

namespace velmora {

namespace {

// Keeps the inbox as one list: posts go through append, which drops ordinary ones while the intro
// runs, and reading a message removes it. newGame and weeklyProcessing both end in
// addScheduledMessages, which takes the year and week from the career and lets each helper decide
// whether its message is due. A response message carries a key that handleResponseMessage later
// turns into a screen to open or, for the rating request, into the review page and a delayed
// bonus.
constexpr int32_t kFirstYear = 2021;
// Tips are numbered from 0, so 35 covers the keys Tip_Desc00 to Tip_Desc34; a count above the
// texts that exist would let the draw pick a key without a text.
constexpr int32_t kTipCount = 35;

// title and desc are language keys, not texts: the table is built once and the text is looked up
// when the line is posted. A line with a response key gets a button, one without is a plain
// message.
struct WelcomeLine {
    const char* icon;
    const char* title;
    const char* desc;
    std::optional<ResponseKey> key;
};

// The welcome series of the first four weeks, posted even while the intro runs.
const std::vector<WelcomeLine>& welcomeForWeek(int32_t week) {
    // The position in the outer list is the week, so weeks 0 to 3 hold three, two, three and one
    // lines. A fifth group would also need the week limit in addWelcomeAndTips raised.
    static const std::vector<std::vector<WelcomeLine>> series = {
        {{"Msg_Tip", LanguageHelper::key("Message_WelcomeTitle1"),
          LanguageHelper::key("Message_WelcomeDesc1"), std::nullopt},
         {"Msg_Messages", LanguageHelper::key("Message_WelcomeTitle2"),
          LanguageHelper::key("Message_WelcomeDesc2"), std::nullopt},
         {"Msg_Calendar", LanguageHelper::key("Message_WelcomeTitle3"),
          LanguageHelper::key("Message_WelcomeDesc3"), std::nullopt}},
        {{"Msg_Calendar", LanguageHelper::key("Messages_WelcomeTitle4"),
          LanguageHelper::key("Messages_WelcomeDesc4"), std::nullopt},
         {"Msg_HandUp", LanguageHelper::key("Messages_WelcomeTitle5"),
          LanguageHelper::key("Messages_WelcomeDesc5"), std::nullopt}},
        {{"Msg_HandLeft", LanguageHelper::key("Messages_WelcomeTitle6"),
          LanguageHelper::key("Messages_WelcomeDesc6"), std::nullopt},
         {"Msg_Recovery", LanguageHelper::key("Messages_WelcomeTitle7"),
          LanguageHelper::key("Messages_WelcomeDesc7"), std::nullopt},
         {"Msg_Ability", LanguageHelper::key("Messages_WelcomeTitle8"),
          LanguageHelper::key("Messages_WelcomeDesc8"), ResponseKey::Abilities}},
        {{"Msg_Boxing", LanguageHelper::key("Messages_WelcomeTitle9"),
          LanguageHelper::key("Messages_WelcomeDesc9"), ResponseKey::NewProFight}},
    };
    // Static, so that the reference returned for a week outside the table stays valid after the
    // call.
    static const std::vector<WelcomeLine> none;
    return week >= 0 && week < static_cast<int32_t>(series.size()) ? series[static_cast<size_t>(week)] : none;
}

// The sports grants of the first three years, by year.
struct Grant {
    int32_t year;
    int64_t amount;
    const char* announceKey;
    const char* rewardKey;
};
// Points into a static table, so the result outlives the call; null for a year outside 2021 to
// 2023.
const Grant* grantForYear(int32_t year) {
    static const Grant grants[] = {
        {2021, 40000, LanguageHelper::key("Messages_Grant1Desc"),
         LanguageHelper::key("Messages_GrantRewardDesc1")},
        {2022, 60000, LanguageHelper::key("Messages_Grant2Desc"),
         LanguageHelper::key("Messages_GrantRewardDesc2")},
        {2023, 80000, LanguageHelper::key("Messages_Grant3Desc"),
         LanguageHelper::key("Messages_GrantRewardDesc3")},
    };
    for (const auto& g : grants)
        if (g.year == year) return &g;
    return nullptr;
}

// Matches exact counts, so a count set to 12 from outside has missed the first reminder and gets
// the next at 25.
bool isFightReminderWeek(int32_t weeksWithoutFight) {
    return weeksWithoutFight == 10 || weeksWithoutFight == 25 || weeksWithoutFight == 50;
}

}  // namespace

// --- Posting ---

void UserMessages::append(MessagePtr message, bool ignoreIntro) {
    // The intro covers weeks 0 to 3 of 2021. A dropped message is not kept for later, and the
    // caller is not told.
    if (!ignoreIntro && career().introInProgress()) return;
    weeklyMessages_.push_back(std::move(message));
}

// Stamps the message with the current week of the year, 0 to 51, not with the year.
void UserMessages::addMessage(const std::string& icon, const std::string& title, const std::string& message) {
    append(std::make_shared<Message>(icon, title, message, career().weekOfYear()), false);
}

// For news that must arrive in the first four weeks too, when addMessage posts nothing.
void UserMessages::addMessageIgnoreIntro(const std::string& icon, const std::string& title,
                                         const std::string& message) {
    append(std::make_shared<Message>(icon, title, message, career().weekOfYear()), true);
}

// data is moved into the message; the answer in handleResponseMessage is chosen from the key
// alone.
void UserMessages::addResponseMessage(const std::string& icon, const std::string& title,
                                      const std::string& message, ResponseKey key,
                                      std::optional<std::string> data) {
    append(
        std::make_shared<ResponseMessage>(icon, title, message, career().weekOfYear(), key, std::move(data)),
        false);
}

// The welcome lines with a button, in weeks 2 and 3, come this way because the intro is still
// running then.
void UserMessages::addResponseMessageIgnoreIntro(const std::string& icon, const std::string& title,
                                                 const std::string& message, ResponseKey key,
                                                 std::optional<std::string> data) {
    append(
        std::make_shared<ResponseMessage>(icon, title, message, career().weekOfYear(), key, std::move(data)),
        true);
}

// --- Reading and answering ---

void UserMessages::readMessage(const Message* message) {
    // Compares addresses only, so a message that is not in the inbox is left alone. Erasing gives
    // up the inbox's share of the message, so the caller must not use the pointer afterwards
    // unless it holds a share of its own.
    auto it = std::find_if(weeklyMessages_.begin(), weeklyMessages_.end(),
                           [message](const MessagePtr& m) { return m.get() == message; });
    if (it != weeklyMessages_.end()) weeklyMessages_.erase(it);
}

// Removal closes the gap: once index 1 is read, the former index 2 becomes 1, so a caller removing
// several should go from the highest down. An index outside the list is ignored.
void UserMessages::readMessageAtIndx(int32_t index) {
    if (index < 0 || index >= static_cast<int32_t>(weeklyMessages_.size())) return;
    weeklyMessages_.erase(weeklyMessages_.begin() + index);
}

void UserMessages::readAllMessages() {
    weeklyMessages_.clear();
}

int UserMessages::getResponseButtonsNeeded(ResponseKey key) {
    return key == ResponseKey::RateGame ? 2 : 1;
}

// Returns the screen for the caller to open and leaves the message in the inbox. caller matters
// only for the rating request, whose bonus refreshes that header.
std::optional<ScreenRequest> UserMessages::handleResponseMessage(const ResponseMessage& message,
                                                                 std::weak_ptr<CareerHeaderScreen> caller) {
    switch (message.responseKey()) {
        case ResponseKey::Investments:
            return ScreenRequest{CareerScreen::Investments};
        case ResponseKey::Achievements:
            return ScreenRequest{CareerScreen::Achievements};
        case ResponseKey::Lifestyle:
            return ScreenRequest{CareerScreen::Lifestyle};
        case ResponseKey::Shop:
            return ScreenRequest{CareerScreen::Shop, 0};
        case ResponseKey::Staff:
            return ScreenRequest{CareerScreen::Staff};
        case ResponseKey::GameShop:
            return ScreenRequest{CareerScreen::GameShop};
        case ResponseKey::Abilities:
            return ScreenRequest{CareerScreen::Abilities};
        case ResponseKey::NewProFight:
            return ScreenRequest{CareerScreen::NewProFight};
        case ResponseKey::Training:
            return ScreenRequest{CareerScreen::Training};
        case ResponseKey::RateGame: {
            CareerUiBridge& bridge = CareerUiBridge::current();
            bridge.openReviewPage();
            // This test needs the flag as it was before this answer: setting it first would mean
            // no bonus. With the flag set, a second answer opens the page again but books nothing.
            if (bridge.reviewRewardEnabled() && !bridge.isGameReviewed())
                scheduleReviewBonus(std::move(caller));
            bridge.setGameReviewed(true);
            return std::nullopt;
        }
    }
    // Reached only by a key value outside the cases above.
    return std::nullopt;
}

// The bonus is paid a few seconds after the review page opened. The delayed block holds
// neither the screen nor the career: it pays into the career that asked only if that career
// is still there when it runs, and refreshes the header only if the screen is still there.
void UserMessages::scheduleReviewBonus(std::weak_ptr<CareerHeaderScreen> caller) {
    // The career must be owned by a shared pointer here; otherwise the weak pointer is empty and
    // no bonus is booked.
    std::weak_ptr<UserManager> asked = career().weak_from_this();
    platform::RunLoop::main().dispatchAfter(kReviewBonusDelay, [asked, caller] {
        const std::shared_ptr<UserManager> career = asked.lock();
        if (!career) return;
        // Finance is looked up when the block runs, because a load during the delay may have
        // replaced the career's components.
        career->userFinance()->addEntry(FINANCE_REVIEW_BONUS, kReviewBonus);
        if (auto screen = caller.lock()) screen->refreshHeader();
    });
}

// --- Career component ---

void UserMessages::newGame() {
    // Clears first, since scheduling only adds to the list. The career's clock must already stand
    // at the new start, or the week 0 welcome lines are not chosen.
    weeklyMessages_.clear();
    addScheduledMessages();
}

void UserMessages::weeklyProcessing() {
    // Counted before scheduling, so the reminder goes out in the same tick that brings the count
    // to 10, 25 or 50. A week spent injured does not count.
    if (!career().userBoxer()->isInjured()) ++weeksWithoutFight_;
    addScheduledMessages();
}

void UserMessages::debug() const {
    for (const auto& m : weeklyMessages_) platform::logLine("%s", m->toString().c_str());
}

// --- Scheduled messages ---

void UserMessages::addScheduledMessages() {
    // Meant to run once per week: nothing here remembers what was posted, so a second call in week
    // 8 of 2022 would book the 60,000 grant twice. The order of the helpers is the order in the
    // inbox.
    const int32_t year = career().year();
    const int32_t week = career().weekOfYear();
    addWelcomeAndTips(year, week);
    addRatingRequest(year, week);
    addGreetingsAndGrants(year, week);
    addDailyRewardMessage();
    addHourlyRewardMessage();
    if (year == 2022 && week == 12)
        addResponseMessage("Shards", LanguageHelper::get("Messages_BuyShardsTitle"),
                           LanguageHelper::get("Messages_BuyShardsDesc"), ResponseKey::Shop);
    if (isFightReminderWeek(weeksWithoutFight_))
        addResponseMessage("HeadBoxing", LanguageHelper::get("Messages_FightReminderTitle"),
                           LanguageHelper::get("Messages_FightReminderDesc"), ResponseKey::NewProFight);
}

void UserMessages::addWelcomeAndTips(int year, int week) {
    // These are the intro weeks, so the plain forms would post nothing. Tips come in weeks 15 and
    // 45 of any year, 2021 included.
    if (year == kFirstYear && week >= 0 && week <= 3) {
        for (const auto& line : welcomeForWeek(week)) {
            if (line.key)
                addResponseMessageIgnoreIntro(line.icon, LanguageHelper::get(line.title),
                                              LanguageHelper::get(line.desc), *line.key);
            else
                addMessageIgnoreIntro(line.icon, LanguageHelper::get(line.title),
                                      LanguageHelper::get(line.desc));
        }
    } else if (week == 15 || week == 45) {
        addRandomGameTipMessage();
    }
}

void UserMessages::addRatingRequest(int year, int week) {
    const CareerUiBridge& bridge = CareerUiBridge::current();
    // Asks at most once a year, in week 2 from 2023 on, until the game is marked as reviewed.
    if (bridge.isGameReviewed() || year < 2023 || week != 2) return;
    const std::string body =
        bridge.reviewRewardEnabled()
            ? LanguageHelper::get("Messages_RateGameDesc", {Helper::commasToMoney(kReviewBonus)})
            : LanguageHelper::get("Messages_RateGame1Desc");
    addResponseMessage("Msg_RateGame", LanguageHelper::get("Messages_RateGameTitle"), body,
                       ResponseKey::RateGame);
}

void UserMessages::addGreetingsAndGrants(int year, int week) {
    if (week == 50)
        addMessage("Msg_Xmas", LanguageHelper::get("Messages_XmasTitle"),
                   LanguageHelper::get("Messages_XmasDesc"));
    // In week 0 of 2021 the intro drops this greeting, so the first to arrive is that of 2022.
    if (week == 0)
        addMessage("Msg_NewYear", LanguageHelper::get("Messages_NewYearTitle"),
                   LanguageHelper::get("Messages_NewYearDesc"));
    addSportsGrant(year, week);
}

void UserMessages::addSportsGrant(int year, int week) {
    const Grant* grant = grantForYear(year);
    if (!grant) return;
    if (week == 6)
        addMessage("Msg_Grant", LanguageHelper::get("Messages_GrantTitle"),
                   LanguageHelper::get(grant->announceKey));
    // Week 6 only announces; the money comes now. Booking and text both read grant->amount, so in
    // 2021 the player gets 40,000 and is told the same sum.
    if (week == 8) {
        career().userFinance()->addEntry(FINANCE_SPORTS_GRANT, grant->amount);
        addMessage("Msg_Grant", LanguageHelper::get("Messages_GrantTitle"),
                   LanguageHelper::get(grant->rewardKey, {Helper::commasToMoney(grant->amount)}));
    }
}

void UserMessages::addRandomGameTipMessage() {
    std::vector<std::string> keys;
    keys.reserve(kTipCount);
    // The number is padded to two digits, so 7 gives Tip_Desc07.
    for (int i = 0; i < kTipCount; ++i) keys.push_back(TextFormat::format("Tip_Desc%02d", i));
    if (auto key = HelperMaths::pickRandomFromArray(keys))
        addMessage("Msg_Tip", LanguageHelper::get("Tip_Title"), LanguageHelper::get(*key));
}

// A reminder goes out while the wheel's next reward time has passed by the server's clock.
// Without a known server date, or with no reward time stored yet, nothing is posted.
void UserMessages::addRewardReminder(const std::optional<Date>& nextReward, const char* icon,
                                     const char* title, const char* desc) {
    const std::optional<Date> now = CareerUiBridge::current().serverDate();
    // Strictly later, so nothing is posted at the exact reward time. No reminder is recorded, so
    // each weekly call posts again while the stored time stays in the past.
    if (!now || !nextReward || !(*now > *nextReward)) return;
    career().userMessages()->addResponseMessage(icon, LanguageHelper::get(title), LanguageHelper::get(desc),
                                                ResponseKey::GameShop);
}

void UserMessages::addDailyRewardMessage() {
    addRewardReminder(CareerUiBridge::current().nextDailyRewardDate(), "RewardDay",
                      LanguageHelper::key("Message_DailyTitle"), LanguageHelper::key("Message_DailyDesc"));
}

void UserMessages::addHourlyRewardMessage() {
    addRewardReminder(CareerUiBridge::current().nextHourlyRewardDate(), "RewardHour",
                      LanguageHelper::key("Message_HourlyTitle"), LanguageHelper::key("Message_HourlyDesc"));
}

// --- Archive ---

template <class Self, class Io>
void UserMessages::serialise(Self& self, Io io) {
    // Self is const when encoding and mutable when decoding, so one body and one key serve both
    // directions.
    io.objects("UserMessages.weeklyMessages", self.weeklyMessages_);
}

void UserMessages::encodeWithCoder(platform::KeyedArchiver& coder) const {
    serialise(*this, platform::ArchiveWriter(coder));
}

void UserMessages::initWithCoder(platform::KeyedUnarchiver& coder) {
    // The count is not among the archived fields, so a load starts it from zero instead of keeping
    // what this object held.
    weeksWithoutFight_ = 0;
    serialise(*this, platform::ArchiveReader(coder));
}

}  // namespace velmora

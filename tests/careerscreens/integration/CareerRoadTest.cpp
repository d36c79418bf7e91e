// A seeded career played on screen from the title screen for 60 weeks, reading every message
// and answering every event as a player would, ends exactly where the career model alone
// ends with the same seed and the same answers. Continue from the title screen then reopens
// the saved career in the inbox.
#include <vector>

#include "../CareerScreenFixture.h"
#include "career/AvatarBuilder.h"
#include "career/BoxingPerson.h"
#include "career/GameData.h"
#include "career/UserAchievements.h"
#include "career/UserBoxer.h"
#include "career/UserEndorsements.h"
#include "career/UserEvents.h"
#include "career/UserFinance.h"
#include "career/UserInvestments.h"
#include "career/UserSettings.h"
#include "career/UserStaff.h"
#include "career/UserStats.h"
#include "events/EventResponse.h"
#include "foundation/GameUUIDFactory.h"
#include "platform/archive/KeyedArchiver.h"
#include "support/PinnedCareer.h"

namespace velmora::test {

namespace {

constexpr uint64_t kSeed = 20260517;
constexpr int32_t kWeeks = 60;

using Digest = std::vector<std::vector<uint8_t>>;

// Every saved component, archived.
Digest digest(const UserManager& c) {
    Digest d;
    for (const auto& part : c.savedComponents()) d.push_back(platform::KeyedArchiver::archive("root", part));
    return d;
}

// The player's rule: the last answer the balance covers, else the first.
size_t chooseAnswer(const UserManager& career, const Event& event) {
    const int64_t balance = career.userFinance()->getBalance();
    size_t chosen = 0;
    for (size_t i = 0; i < event.responses().size(); ++i)
        if (EventViewController::isAffordable(event, *event.responses()[i], balance)) chosen = i;
    return chosen;
}

}  // namespace

class CareerRoadTest : public CareerScreenTest {
protected:
    // One step of a player in the inbox, the event screen or the review.
    void playStep() {
        const std::string screen = topClass();
        if (screen == "MessagesViewController") {
            const auto& inbox = career().userMessages()->weeklyMessages();
            if (inbox.empty()) {
                advance(0.2);
                return;
            }
            const auto* response = dynamic_cast<const ResponseMessage*>(inbox[0].get());
            if (response && UserMessages::getResponseButtonsNeeded(response->responseKey()) == 2)
                ASSERT_TRUE(tapQuestionNo());
            else
                ASSERT_TRUE(tapRow("tblMessages", 0));
            ++messagesRead;
            advance(0.35);  // the row slides out
        } else if (screen == "EventViewController") {
            auto* event = topAs<EventViewController>();
            advance(1.05);
            const size_t k = chooseAnswer(career(), *event->event());
            choices.push_back(k);
            ASSERT_TRUE(tapIn(*event, "btnResp" + std::to_string(k + 1)));
            ASSERT_NE(event->responseSelected(), nullptr);
            advance(1.45);
            ASSERT_TRUE(tapIn(*event, "ctrlRewardBtn"));
            advance(0.25);
        } else if (screen == "EndOfYearViewController") {
            advance(0.55);
            ASSERT_TRUE(tapOutlet("btnContinue"));
            ++reviews;
            advance(0.25);
        } else {
            FAIL() << "unexpected screen " << screen;
        }
    }
    bool tapQuestionNo() {
        auto* table = dynamic_cast<platform::ui::TableView*>(top()->view().viewWithOutlet("tblMessages"));
        table->scrollToRow({0, 0}, platform::ui::ScrollPosition::Top, false);
        window->layoutNow();
        auto* cell = table->cellForRow({0, 0});
        if (!cell) return false;
        for (const auto& v : cell->subviews())
            if (auto* c = dynamic_cast<platform::ui::Control*>(v.get());
                c && c->frame().origin.x < cell->bounds().size.width - 60)
                return platform::ui::TouchSimulator(*window).tap(*c);
        return false;
    }

    // The same career through the model alone: the inbox read, the review's roll-over, the
    // due events answered with the recorded choices, otherwise the weekly tick.
    Digest playModelOnly() {
        host.close();
        // Person ids run on across careers; this career starts where the screen's did.
        GameUUIDFactory::sharedInstance().reset();
        EXPECT_EQ(GameUUIDFactory::sharedInstance().gameUUID(), firstId);
        platform::RandomSource::game().seed(kSeed);
        host.dataManager().loadData();
        UserManager& c = host.userManager();
        c.newGame("Sam", "Taylor", "GBR", CreateCharacterViewController::getStartingAvatar());
        size_t nextChoice = 0;
        while (c.userSeason()->getWeeksPlayed() < kWeeks) {
            c.userMessages()->readAllMessages();
            if (c.userSeason()->isEndOfSeason()) {
                c.newSeason();
                c.processWeek();
                continue;
            }
            if (c.userSeason()->getCurrentWeekOfYearNo() != 0) {
                if (auto event = c.userEvents()->popTodaysEvent(c)) {
                    EXPECT_LT(nextChoice, choices.size());
                    if (nextChoice >= choices.size()) break;
                    EXPECT_EQ(chooseAnswer(c, *event), choices[nextChoice]);
                    c.userEvents()->handleResponse(c, *event->responses()[choices[nextChoice++]]);
                    c.processWeek();
                    continue;
                }
            }
            c.processWeek();
        }
        EXPECT_EQ(nextChoice, choices.size());
        return digest(c);
    }

    std::vector<size_t> choices;
    int messagesRead = 0;
    int reviews = 0;
};

TEST_F(CareerRoadTest, SixtyWeeksOnScreenEqualTheModelAloneAndContinueReopensTheInbox) {
    newCareerOnScreen(kSeed);
    if (HasFatalFailure()) return;

    for (int step = 0; step < 20000 && weeksPlayed() < kWeeks; ++step) {
        playStep();
        if (HasFatalFailure()) return;
    }
    ASSERT_EQ(weeksPlayed(), kWeeks);
    EXPECT_EQ(reviews, 1);
    EXPECT_GT(messagesRead, kWeeks);
    EXPECT_FALSE(choices.empty());
    EXPECT_EQ(career().userBoxer()->getName(), "Sam Taylor");
    const Digest onScreen = digest(career());
    for (const std::string& difference : pinnedCareerDifferences("career-sixty-weeks-on-screen", career()))
        ADD_FAILURE() << difference;

    // Back to the title screen through the header's menu button: it saves.
    advance(0.5);
    ASSERT_TRUE(tapTag(RKHeaderViewController::kMenuButtonTag));
    advance(0.5);
    ASSERT_NE(popup(), nullptr);
    ASSERT_TRUE(tapIn(*popup(), "btnYes"));
    advance(2.0);
    ASSERT_EQ(topClass(), "MainMenuViewController");

    const Digest modelOnly = playModelOnly();
    ASSERT_EQ(onScreen.size(), modelOnly.size());
    for (size_t i = 0; i < onScreen.size(); ++i)
        EXPECT_TRUE(onScreen[i] == modelOnly[i]) << "component " << i;

    // Continue reopens the saved career in the inbox.
    host.close();
    ASSERT_TRUE(tapOutlet("btnContinueGame"));
    advance(1.0);
    EXPECT_EQ(topClass(), "MessagesViewController");
    EXPECT_EQ(career().userBoxer()->getName(), "Sam Taylor");
    EXPECT_GE(weeksPlayed(), kWeeks);
}

}  // namespace velmora::test

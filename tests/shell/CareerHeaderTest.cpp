// The career header: its numbers from the career (labels found among the header's own
// views, never inside a tab), the money text rules, the tabs between the hubs, the menu
// button's save-and-quit, and the loud stop of a hub scene without its tabs.
#include "ShellScreenFixture.h"
#include "career/UserBoxer.h"
#include "career/UserFinance.h"
#include "foundation/GameOptions.h"
#include "foundation/Helper.h"
#include "platform/ui/ImageView.h"
#include "shell/GameViewFactory.h"
#include "shell/RKHeaderViewController.h"
#include "shell/controls/RKButton.h"
#include "shell/popups/GenericInfoViewController.h"

namespace velmora::test {

using namespace platform::ui;
using H = RKHeaderViewController;
using platform::Colour;

// Most helpers look at whatever screen is on top at the time of the call, so a test opens the
// inbox first, and after a tab switch the same helpers read the new hub.
class CareerHeaderTest : public ShellScreenTest {
protected:
    // The title screen, a career in memory, and its inbox shown.
    void openInbox() {
        // The order matters: launch brings up the title screen, which must be on top when vcShow
        // is called on it, and the career must exist before a hub is made to show it. The advance
        // lets the transition end. A failed ASSERT leaves this helper but not the calling test.
        launch();
        startCareer();
        dynamic_cast<RKViewController*>(top())->vcShow(GameViewFactory::messagesView());
        advance(0.3);
        ASSERT_EQ(topClass(), "MessagesViewController");
    }
    // The cast is dereferenced unchecked, so this may be called just while a screen with the
    // career header is on top.
    H& hub() { return *dynamic_cast<H*>(top()); }
    View* header() { return hub().getHeaderView(); }
    // The lookup goes through headerPart and not viewWithTag, because a tab's caption can carry
    // the same tag as one of the header's labels.
    Label* headerLabel(int tag) { return dynamic_cast<Label*>(H::headerPart(header(), tag)); }
    Colour iconColour(int tab) {
        return dynamic_cast<RKButton*>(header()->viewWithTag(tab))->getIconView()->backgroundColour();
    }
    // The first wait lets the question come up before popup() is asked for it, and the second lets
    // it close and its answer take effect before the test goes on.
    void answer(const char* button) {
        advance(0.4);
        auto* q = dynamic_cast<GenericInfoViewController*>(popup());
        ASSERT_NE(q, nullptr);
        ASSERT_TRUE(tapIn(*q, button));
        advance(0.4);
    }
};

TEST_F(CareerHeaderTest, HeaderShowsTheCareersNumbersAndMarksTheCurrentHub) {
    openInbox();
    const auto& boxer = host.userManager().userBoxer();
    const int64_t balance = host.userManager().userFinance()->getBalance();
    // The expected text comes from moneyText itself, so this checks which label gets the balance.
    // The format has its own test below.
    EXPECT_EQ(headerLabel(H::kMoneyTag)->text(), H::moneyText(balance));
    EXPECT_EQ(headerLabel(H::kOffenceShardsTag)->text(), std::to_string(boxer->shardsOffense()));
    EXPECT_EQ(headerLabel(H::kDefenceShardsTag)->text(), std::to_string(boxer->shardsDefense()));
    EXPECT_EQ(headerLabel(H::kFitnessShardsTag)->text(), std::to_string(boxer->shardsFitness()));
    EXPECT_EQ(headerLabel(H::kMedalsTag)->text(), std::to_string(boxer->medals()));
    EXPECT_FALSE(headerLabel(H::kReputationTag)->text().empty());
    auto* star = dynamic_cast<ImageView*>(H::headerPart(header(), H::kStarTag));
    ASSERT_NE(star, nullptr);
    EXPECT_EQ(iconColour(15000), Colour::grey(1));
    EXPECT_EQ(iconColour(15003), Helper::colourFromRGB(H::kTabColour));
}

TEST_F(CareerHeaderTest, LabelsAreNeverTakenFromInsideATab) {
    // A tab whose caption (5003) comes before the header's own shard label 5003.
    auto headerView = std::make_shared<View>();
    auto tab = std::make_shared<RKButton>(platform::Rect{{0, 0}, {40, 40}});
    auto caption = std::make_shared<Label>();
    caption->setTag(5003);
    tab->addSubview(caption);
    headerView->addSubview(tab);
    auto group = std::make_shared<View>();
    auto shards = std::make_shared<Label>();
    shards->setTag(5003);
    group->addSubview(shards);
    headerView->addSubview(group);
    // The caption comes first in the view order, so a plain search by tag would return it.
    // headerPart has to skip what lies inside a button yet still descend into an ordinary group. A
    // missing tag and a null header both give null.
    EXPECT_EQ(H::headerPart(headerView.get(), 5003), shards.get());
    EXPECT_EQ(H::headerPart(headerView.get(), 5006), nullptr);
    EXPECT_EQ(H::headerPart(nullptr, 5003), nullptr);
}

TEST_F(CareerHeaderTest, MoneyTextByLengthAndColourBySign) {
    struct Case {
        int64_t balance;
        std::string text;
    };
    // The number of digits kept grows with the length: 1234 keeps two and becomes 1200, 99999
    // becomes 99000, and 123456789 keeps three. Below a thousand the amount is written out in
    // full. -12345 is expected with three digits although 99999 keeps two.
    const Case cases[] = {
        {99999, Helper::moneyToShorthand(99000)},
        {100000, Helper::moneyToShorthand(100000)},
        {123456789, Helper::moneyToShorthand(123000000)},
        {1234, Helper::moneyToShorthand(1200)},
        {999, Helper::commasToMoney(999)},
        {-12345, Helper::moneyToShorthand(Helper::roundDownToMostSignificantDigits(-12345, 3))},
        {0, Helper::commasToMoney(0)},
    };
    for (const auto& c : cases) EXPECT_EQ(H::moneyText(c.balance), c.text) << c.balance;

    openInbox();
    auto& finance = *host.userManager().userFinance();
    // An entry of minus the balance brings it to exactly 0, the border case for the colour, and
    // the next entry then makes it exactly -12345. The label is read after refreshHeader, which
    // puts the new balance into it.
    finance.addEntry(FINANCE_IAP, -finance.getBalance());
    hub().refreshHeader();
    EXPECT_EQ(headerLabel(H::kMoneyTag)->textColour(), Helper::colourFromRGB(H::kMoneyColour));  // 0 is green
    finance.addEntry(FINANCE_IAP, -12345);
    hub().refreshHeader();
    EXPECT_EQ(headerLabel(H::kMoneyTag)->textColour(), Helper::colourFromRGB(H::kNegativeMoneyColour));
}

TEST_F(CareerHeaderTest, TabsSwitchHubsAndGoBackToAStackedOne) {
    openInbox();
    ViewController* inbox = top();
    // Earlier sounds are dropped so that the first playEffect recorded is the one made by this
    // tab.
    engine->clearCalls();
    ASSERT_TRUE(tapTag(15002));
    EXPECT_EQ(engine->callsNamed("playEffect").at(0).file, "Header.mp3");
    advance(0.3);
    EXPECT_EQ(topClass(), "FinanceViewController");
    EXPECT_EQ(iconColour(15002), Colour::grey(1));
    ASSERT_TRUE(tapTag(15002));  // the current hub's own tab: nothing visible
    advance(0.3);
    EXPECT_EQ(nav().viewControllers().size(), 4u);  // loading, title, inbox, finance
    ASSERT_TRUE(tapTag(15000));
    advance(0.3);
    // Going back must uncover the very inbox that was stacked, not make a second one, hence the
    // comparison by pointer. The stack still holds that inbox while finance is on top.
    EXPECT_EQ(top(), inbox);
    // Both lookups fall back to the inbox: a screen that is no hub gives its tab, and an unknown
    // tag gives its screen.
    EXPECT_EQ(H::getCtrlTagFromVc(*nav().viewControllers().front()), 15000);  // not a hub: the inbox's tab
    EXPECT_EQ(H::getVCFromCtrlTag(12345)->className(), "MessagesViewController");
}

TEST_F(CareerHeaderTest, AHubShowsTheCareerItWasMadeForUntilATabHandsItANewerOne) {
    openInbox();
    // The shared handle keeps the first career alive after another replaces it, so its balance can
    // still be compared. The two entries differ in size so that the header's text shows which
    // career it came from.
    const std::shared_ptr<UserManager> first = host.root().userManager();
    first->userFinance()->addEntry(FINANCE_IAP, 1'111'111);
    ASSERT_TRUE(tapTag(15002));
    advance(0.3);
    ASSERT_EQ(topClass(), "FinanceViewController");
    // Another career replaces the first in memory while both of its hubs are stacked.
    host.close();
    UserManager& second = startCareer();
    second.userFinance()->addEntry(FINANCE_IAP, 2'222'222);
    ASSERT_NE(first->userFinance()->getBalance(), second.userFinance()->getBalance());
    hub().refreshHeader();
    EXPECT_EQ(headerLabel(H::kMoneyTag)->text(), H::moneyText(first->userFinance()->getBalance()));
    EXPECT_EQ(hub().careerHandle(), first);
    // The inbox tab makes an inbox of the newer career; the stacked inbox comes back with it.
    ASSERT_TRUE(tapTag(15000));
    advance(0.3);
    ASSERT_EQ(topClass(), "MessagesViewController");
    EXPECT_EQ(hub().careerHandle().get(), &second);
    EXPECT_EQ(headerLabel(H::kMoneyTag)->text(), H::moneyText(second.userFinance()->getBalance()));
}

TEST_F(CareerHeaderTest, MenuQuestionNoLeavesTheHubAndTabsWaitForTheAnswer) {
    openInbox();
    const std::string music = engine->musicFile();
    ASSERT_TRUE(tapTag(H::kMenuButtonTag));
    EXPECT_TRUE(hub().returnToMenuTapped());
    // The press is handed straight to the hub, so the hub's own check of the open question is what
    // has to stop it, whatever lies over the tab on screen.
    hub().navHeaderPressed(15003);  // a tab before the answer does nothing
    answer("btnNo");
    EXPECT_EQ(topClass(), "MessagesViewController");
    EXPECT_FALSE(hub().returnToMenuTapped());
    EXPECT_EQ(engine->musicFile(), music);
    // Answering no must not save. The yes test looks for the same key and expects it to be there.
    EXPECT_FALSE(platform::EncryptedStore::shared().contains("UserManager.userBoxer"));
}

TEST_F(CareerHeaderTest, MenuQuestionYesSavesAndTheLoadingScreenLeadsToANewTitleScreen) {
    openInbox();
    // Held weakly: the new title screen may well be made at the old one's address.
    std::weak_ptr<ViewController> oldTitle = nav().viewControllers().at(1);
    const int runs = GameOptions::getRunCount();
    // The log capture has to be in place before the tap, or the loading message would be missed.
    CapturedLog log;
    ASSERT_TRUE(tapTag(H::kMenuButtonTag));
    answer("btnYes");
    EXPECT_TRUE(platform::EncryptedStore::shared().contains("UserManager.userBoxer"));
    EXPECT_TRUE(log.contains("Loading..."));
    advance(0.5);
    EXPECT_EQ(stackClasses(), (std::vector<std::string>{"LoadViewController", "MainMenuViewController"}));
    // The class names alone would look the same had the old title screen been kept. The expired
    // handle shows that it was let go and a new one made, and the run count shows that this is not
    // taken for another launch.
    EXPECT_TRUE(oldTitle.expired());
    EXPECT_EQ(GameOptions::getRunCount(), runs);
    EXPECT_EQ(engine->musicFile(), "MainMusic1.mp3");
}

TEST_F(CareerHeaderTest, AHubSceneWithoutItsTabsStopsTheProcessLoudly) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The statement runs in a child process, as it ends the process. The exit status and the
    // message on stderr are both matched: the first tab, 15000, is reported together with the
    // class name given to the hub.
    EXPECT_EXIT(
        {
            auto broken = std::make_shared<RKHeaderViewController>();
            broken->setClassName("BrokenHub");
            broken->setScene("Game2", "StatsViewController");  // a scene without the header
            broken->view();
        },
        ::testing::ExitedWithCode(H::kMissingTabExitStatus), "tag:15000 is missing for BrokenHub");
}

}  // namespace velmora::test

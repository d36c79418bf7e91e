// The title screen and the road from it, driven like a player: sound and music switches,
// continue only with a stored career, the contact and bug-report mails, a new career through
// the intro's please-wait popup to the (not yet built) new-career form, the about screen's
// reset, and the cross-promotion panel's buttons.
#include <algorithm>
#include <future>
#include <thread>

#include "ShellScreenFixture.h"
#include "career/UserBoxer.h"
#include "foundation/FileHelper.h"
#include "foundation/GameKeyFactory.h"
#include "foundation/GameOptions.h"
#include "foundation/Helper.h"
#include "foundation/LanguageHelper.h"
#include "platform/ui/Label.h"
#include "shell/AppInfo.h"
#include "shell/GameViewFactory.h"
#include "shell/RemoteAdPanel.h"
#include "shell/controls/RKButton.h"
#include "shell/popups/GenericInfoViewController.h"
#include "shell/popups/ProgressViewController.h"
#include "shell/screens/MainMenuViewController.h"

namespace velmora::test {

using namespace platform::ui;
using platform::RunLoop;

class TitleScreenTest : public ShellScreenTest {
protected:
    MainMenuViewController& title() { return *topAs<MainMenuViewController>(); }
    std::string caption(const std::string& outlet) {
        auto* b = dynamic_cast<RKButton*>(top()->outlet(outlet));
        return b && b->getLabel() ? b->getLabel()->text() : "<none>";
    }
    std::string iconName(const std::string& outlet) {
        auto* b = dynamic_cast<RKButton*>(top()->outlet(outlet));
        return b && b->getIcon() && b->getIcon()->image() ? b->getIcon()->image()->name() : "<none>";
    }
    void answer(const char* button) {
        advance(0.4);
        auto* q = dynamic_cast<GenericInfoViewController*>(popup());
        ASSERT_NE(q, nullptr);
        ASSERT_TRUE(tapIn(*q, button));
        advance(0.4);
    }
    // A career saved as the menu button or the background would save it.
    void saveCareer() {
        startCareer();
        host.root().saveAll();
        host.close();
    }
    static bool has(const std::vector<std::string>& args, const std::string& value) {
        return std::find(args.begin(), args.end(), value) != args.end();
    }
};

TEST_F(TitleScreenTest, TheTitleIsCaptionedAsSoonAsItIsBuilt) {
    launch();
    // The launch builds it a turn before it shows: its text must be there to be measured.
    auto built = GameViewFactory::mainMenuView();
    built->view();
    auto* version = dynamic_cast<Label*>(built->outlet("lblNameAndVersion"));
    ASSERT_NE(version, nullptr);
    EXPECT_EQ(version->text(), AppInfo::productName() + " v" + AppInfo::buildVersion());
    auto* newGame = dynamic_cast<RKButton*>(built->outlet("btnNewGame"));
    ASSERT_TRUE(newGame && newGame->getLabel());
    EXPECT_EQ(newGame->getLabel()->text(), LanguageHelper::get("MainMenu_NewGame"));
}

TEST_F(TitleScreenTest, SoundSwitchIsHeardOnlyWhenTurnedOn) {
    launch();
    ASSERT_EQ(topClass(), "MainMenuViewController");
    EXPECT_EQ(caption("btnSound"), LanguageHelper::get("MainMenu_SoundOn"));
    engine->clearCalls();
    ASSERT_TRUE(tapOutlet("btnSound"));
    EXPECT_FALSE(GameOptions::isSound());
    EXPECT_EQ(caption("btnSound"), LanguageHelper::get("MainMenu_SoundOff"));
    EXPECT_EQ(iconName("btnSound"), "IconSoundOff.png");  // a muted speaker
    EXPECT_EQ(engine->count("playEffect"), 0u);
    ASSERT_TRUE(tapOutlet("btnSound"));
    EXPECT_TRUE(GameOptions::isSound());
    EXPECT_EQ(iconName("btnSound"), "IconSound.png");
    EXPECT_EQ(engine->count("playEffect"), 1u);
}

TEST_F(TitleScreenTest, MusicSwitchStopsAndRestartsTheMenuMusic) {
    launch();
    ASSERT_TRUE(tapOutlet("btnMusic"));
    EXPECT_FALSE(GameOptions::isMusic());
    EXPECT_FALSE(engine->isMusicPlaying());
    EXPECT_EQ(caption("btnMusic"), LanguageHelper::get("MainMenu_MusicOff"));
    ASSERT_TRUE(tapOutlet("btnMusic"));
    EXPECT_TRUE(engine->isMusicPlaying());
    EXPECT_EQ(engine->musicFile(), "MainMusic1.mp3");
    EXPECT_EQ(caption("btnMusic"), LanguageHelper::get("MainMenu_MusicOn"));
}

TEST_F(TitleScreenTest, ContinueOnlyWithAStoredCareerAndItOpensTheInbox) {
    launch();
    auto* cont = top()->outlet<Control>("btnContinueGame");
    EXPECT_FALSE(cont->isEnabled());
    advance(1.0);  // the entry animation has ended
    EXPECT_DOUBLE_EQ(cont->alpha(), MainMenuViewController::kDisabledAlpha);
    tapOutlet("btnContinueGame");
    advance(1.0);
    EXPECT_EQ(topClass(), "MainMenuViewController");

    saveCareer();
    GameOptions::setSaveOnBackground(true);
    title().viewWillAppear(false);  // as on a return to the title screen
    title().viewDidAppear(false);
    advance(1.0);
    EXPECT_FALSE(GameOptions::isSaveOnBackground());
    EXPECT_TRUE(cont->isEnabled());
    ASSERT_TRUE(tapOutlet("btnContinueGame"));
    advance(0.45);
    EXPECT_EQ(topClass(), "MainMenuViewController");  // the exit animation runs first
    advance(0.3);
    EXPECT_EQ(topClass(), "MessagesViewController");
    ASSERT_TRUE(host.userManager().userBoxer());
    EXPECT_NE(engine->musicFile(), "MainMusic1.mp3");  // a game track
}

TEST_F(TitleScreenTest, ContactAsksWhetherToAttachAndOnlyTheBugReportCarriesTheOptions) {
    launch();
    ASSERT_TRUE(tapOutlet("btnContactUs"));
    answer("btnNo");
    RunLoop::main().waitForBackground();
    ASSERT_TRUE(mailProgram.waitForCall(1));
    auto args = mailProgram.lastArgs();
    EXPECT_FALSE(has(args, "--attach"));
    EXPECT_TRUE(has(args, "Velmora(1.0.24) - General"));

    ASSERT_TRUE(tapOutlet("btnContactUs"));
    answer("btnYes");
    RunLoop::main().waitForBackground();
    ASSERT_TRUE(mailProgram.waitForCall(2));
    args = mailProgram.lastArgs();
    EXPECT_TRUE(has(args, "Velmora(1.0.24) - Bug Report"));
    EXPECT_EQ(std::count(args.begin(), args.end(), std::string("--attach")), 1);
    const auto attached = std::find(args.begin(), args.end(), std::string("--attach"));
    ASSERT_NE(attached + 1, args.end());
    EXPECT_EQ(std::filesystem::path(*(attached + 1)).filename(), "exportFile.dtd");
    EXPECT_EQ(std::filesystem::path(*(attached + 1)).parent_path().filename(), "Export");
}

TEST_F(TitleScreenTest, NewCareerRoadEndsOnTheNotYetBuiltFormAfterTheWait) {
    launch();
    ASSERT_TRUE(tapOutlet("btnNewGame"));  // no stored career: no question
    advance(0.8);
    ASSERT_EQ(topClass(), "IntroViewController");
    EXPECT_FALSE(labelText(top()->outlet("lblDesc")).empty());
    startCareer();  // whatever was in memory goes on Start
    std::weak_ptr<UserBoxer> oldBoxer = host.userManager().userBoxer();
    ASSERT_TRUE(tapOutlet("btnNext"));
    advance(0.35);
    auto* wait = dynamic_cast<ProgressViewController*>(popup());
    ASSERT_NE(wait, nullptr);
    EXPECT_EQ(labelText(wait->outlet("lblTitle")), LanguageHelper::get("MiscPleaseWait"));
    advance(0.1);
    EXPECT_TRUE(wait->processingFinished());  // the work ran on the main queue at once
    EXPECT_TRUE(oldBoxer.expired());          // the old career is gone
    EXPECT_FALSE(wait->barFinished());
    advance(0.4);
    EXPECT_EQ(topClass(), "IntroViewController");  // at least a second
    advance(1.0);
    EXPECT_EQ(topClass(), "CreateCharacterViewController");
}

TEST_F(TitleScreenTest, NewCareerOverAStoredOneAsksFirst) {
    saveCareer();
    launch();
    ASSERT_TRUE(tapOutlet("btnNewGame"));
    answer("btnNo");
    EXPECT_EQ(topClass(), "MainMenuViewController");
    for (RKButton* b : title().buttons()) EXPECT_GT(b->alpha(), 0) << b->outletName();
    ASSERT_TRUE(tapOutlet("btnNewGame"));
    answer("btnYes");
    EXPECT_EQ(topClass(), "IntroViewController");
}

TEST_F(TitleScreenTest, AboutResetKeepsTheInstallIdAndDisablesContinue) {
    saveCareer();
    launch();
    const std::string id = GameKeyFactory::getGameUUID();
    ASSERT_TRUE(tapOutlet("btnAbout"));
    advance(0.8);
    ASSERT_EQ(topClass(), "AboutViewController");
    EXPECT_EQ(labelText(top()->outlet("lblSerialNo")), id);
    ASSERT_TRUE(tapOutlet("btnResetGame"));
    answer("btnYes");
    EXPECT_EQ(topClass(), "AboutViewController");
    EXPECT_FALSE(platform::EncryptedStore::shared().contains("UserManager.userBoxer"));
    EXPECT_EQ(GameKeyFactory::getGameUUID(), id);
    ASSERT_TRUE(tapOutlet("btnBack"));
    advance(0.5);
    ASSERT_EQ(topClass(), "MainMenuViewController");
    EXPECT_FALSE(top()->outlet<Control>("btnContinueGame")->isEnabled());
}

TEST_F(TitleScreenTest, EarlyRunsNeverShowThePanelAndAskForNotificationsEachTime) {
    CapturedLog log;
    launch();
    const auto asks = [&] {
        return std::count(log.lines().begin(), log.lines().end(),
                          std::string("RKNotifications - allowNotifications :All good"));
    };
    EXPECT_EQ(asks(), 1);
    ASSERT_TRUE(tapOutlet("btnAbout"));
    advance(0.8);
    ASSERT_TRUE(tapOutlet("btnBack"));
    advance(1.0);
    EXPECT_EQ(asks(), 2);
    for (const auto& sub : top()->view().subviews())
        EXPECT_EQ(dynamic_cast<RemoteAdPanel*>(sub.get()), nullptr);
}

TEST_F(TitleScreenTest, PanelButtonsCloseItAndOnlyARealStorePageIsOpened) {
    launch();
    for (const bool comingSoon : {true, false}) {
        auto entry = std::make_shared<RemoteAdEntry>("https://example.org/a.png",
                                                     comingSoon ? "" : "https://example.org/app/id123", 1);
        auto panel = std::make_shared<RemoteAdPanel>(Helper::getScreenRect());
        panel->setAd(entry);
        top()->view().addSubview(panel);
        EXPECT_FALSE(tapOutlet("btnNewGame"));  // the panel takes every touch
        TouchSimulator(*window).tap(panel->storeButton());
        idle();
        EXPECT_EQ(panel->superview(), nullptr);
        RunLoop::main().waitForBackground();
        if (!comingSoon) {
            EXPECT_TRUE(urlProgram.waitForCall(1));
        }
    }
    EXPECT_EQ(urlProgram.calls(), 1);
    auto panel = std::make_shared<RemoteAdPanel>(Helper::getScreenRect());
    top()->view().addSubview(panel);
    EXPECT_EQ(panel->closeButton().frame(), (platform::Rect{{25 + 325 - 54, 171}, {54, 54}}));
    TouchSimulator(*window).tap(panel->closeButton());
    EXPECT_EQ(panel->superview(), nullptr);
}

TEST_F(TitleScreenTest, PleaseWaitWorkRunsOnTheMainThreadWhileTheBarFillsByTime) {
    launch();
    const auto mainThread = std::this_thread::get_id();
    std::thread::id workThread;
    int completed = 0;
    auto wait = GameViewFactory::popupProgressWithTitle(
        "Wait", true, 1.0f, [&] { workThread = std::this_thread::get_id(); }, [&] { ++completed; });
    title().displayPopup(wait);
    advance(0.3 + 0.5);
    EXPECT_EQ(workThread, mainThread);
    auto* bar = wait->outlet<RKProgressBar>("progress");
    ASSERT_NE(bar, nullptr);
    const double shown = bar->fill().presentation().bounds.size.width / bar->trackWidth();
    EXPECT_GT(shown, 0.3);
    EXPECT_LT(shown, 0.8);
    EXPECT_EQ(completed, 0);
    advance(0.6 + 0.3);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(popup(), nullptr);

    // Background work that outlasts the bar closes the popup when it ends.
    std::promise<void> finishWork;
    std::shared_future<void> workMayFinish = finishWork.get_future().share();
    auto slow = GameViewFactory::popupProgressWithTitle(
        "Wait", false, 0.01f, [workMayFinish] { workMayFinish.wait(); }, [&] { ++completed; });
    title().displayPopup(slow);
    advance(0.4);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(popup(), slow.get());  // the bar is full, the work goes on
    finishWork.set_value();
    RunLoop::main().waitForBackground();
    advance(0.4);
    EXPECT_EQ(completed, 2);
    EXPECT_EQ(popup(), nullptr);
}

}  // namespace velmora::test

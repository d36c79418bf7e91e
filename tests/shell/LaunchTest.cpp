// The start-up and the application's lifecycle, headless in virtual time: the launch order,
// the stack [loading, title], the run count, the observers a second later (without blocking
// the loop), background saving only once the inbox has allowed it, and the window's close.
#include <algorithm>
#include <filesystem>

#include "ShellScreenFixture.h"
#include "career/ResponseMessage.h"
#include "career/UserMessages.h"
#include "career/UserSeason.h"
#include "foundation/FileHelper.h"
#include "foundation/GameOptions.h"
#include "foundation/RemoteConfigFactory.h"
#include "platform/notify/LocalNotifications.h"
#include "platform/store/StoreWriter.h"
#include "shell/MailHelper.h"
#include "shell/RKViewController.h"

namespace velmora::test {

using platform::ApplicationState;
using platform::RunLoop;

namespace {

// Index of the first logged line that begins with `prefix`; -1 when none.
long lineIndex(const CapturedLog& log, const std::string& prefix) {
    const auto& lines = log.lines();
    // Searching backwards from position 0 can match only at the start of a line, so the text is
    // not found further along. It is a prefix test and no more: "Run Count:1" would also accept a
    // line "Run Count:12".
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i].rfind(prefix, 0) == 0) return static_cast<long>(i);
    // -1 sorts before each real index, so a caller that compares two positions must first assert
    // that both are at least 0; otherwise a missing line would pass as an early one.
    return -1;
}

}  // namespace

// Most of these tests use launch(), which returns with the title screen up and the observers
// registered. The first test builds the delegate by hand instead, to see the states in between.
class LaunchTest : public ShellScreenTest {};

TEST_F(LaunchTest, LaunchRunsItsStepsInOrderAndEndsOnTheTitleScreen) {
    // Set to true so that the check after the launch proves the launch itself clears it; a fresh
    // store might hold false anyway.
    GameOptions::setSaveOnBackground(true);  // left over from an earlier run
    CapturedLog log;
    delegate = std::make_unique<AppDelegate>(host);
    EXPECT_TRUE(delegate->didFinishLaunching(*window));

    // Cleared on each start, so going to the background saves nothing until the option is set
    // again.
    EXPECT_FALSE(GameOptions::isSaveOnBackground());
    for (const std::string& folder :
         {FileHelper::getGameDataFolder(), FileHelper::getGameDataRegionFolder(),
          FileHelper::getDownloadFolder(), FileHelper::getExportFolder(), FileHelper::getRenameFolder()})
        EXPECT_TRUE(std::filesystem::is_directory(folder)) << folder;
    EXPECT_EQ(GameOptions::getLanguage(), 0);
    EXPECT_EQ(GameOptions::getRunCount(), 1);
    const long structure = lineIndex(log, "Creating Structure at ");
    const long runCount = lineIndex(log, "Run Count:1");
    // Both lines must have been found before their order means anything: with the first one
    // missing, -1 < runCount would still hold.
    ASSERT_GE(structure, 0);
    ASSERT_GE(runCount, 0);
    EXPECT_LT(structure, runCount);
    // The cross-promotion download has started (no list until it ends).
    EXPECT_FALSE(RemoteAdFactory::sharedInstance().entries().has_value());
    // The root is the loading screen, alone until its steps have run.
    EXPECT_EQ(stackClasses(), std::vector<std::string>{"LoadViewController"});
    // No virtual time has passed yet, so the delayed registration cannot have happened.
    EXPECT_FALSE(delegate->isObserving());

    // Background work does not follow the virtual clock, so it is waited for before the clock is
    // moved; otherwise the title screen might not be there after the half second.
    NameBuilder::sharedInstance().waitUntilReady();
    RunLoop::main().waitForBackground();  // the title screen's pictures
    advance(0.5);
    // The title screen is pushed over the loading screen, which stays at the bottom of the stack.
    EXPECT_EQ(stackClasses(), (std::vector<std::string>{"LoadViewController", "MainMenuViewController"}));
    const long loading = lineIndex(log, "Loading...");
    ASSERT_GE(loading, 0);
    EXPECT_GT(loading, runCount);
    // No version is stored before the first launch, and the log shows that as "(null)". The launch
    // then stores the current version, which keeps the next launch from logging a change.
    EXPECT_GE(lineIndex(log, "Game Version Change from (null) to 1.0.24"), 0);
    EXPECT_EQ(GameOptions::getGameVersion(), std::optional<std::string>("1.0.24"));
    EXPECT_GT(engine->count("preloadEffect"), 0u);
    EXPECT_EQ(engine->musicFile(), "MainMusic1.mp3");

    // The wait before observing runs on the loop: the screens above ran meanwhile.
    EXPECT_FALSE(delegate->isObserving());
    // The two steps close in on the one second mark: 0.5 + 0.49 = 0.99 is still too early, and
    // 0.99 + 0.02 = 1.01 is past it.
    advance(0.49);
    EXPECT_FALSE(delegate->isObserving());
    advance(0.02);
    EXPECT_TRUE(delegate->isObserving());
}

TEST_F(LaunchTest, EveryLaunchCountsARunAndTheVersionChangeIsLoggedOnce) {
    launch();
    // A second launch within one process: delegate and window are replaced while the stored
    // options stay, so the run count goes from 1 to 2.
    delegate.reset();
    window = std::make_shared<platform::ui::Window>(platform::Size{375, 667});
    // Capturing starts after the first launch, whose version line would otherwise be found below.
    CapturedLog log;
    launch();
    EXPECT_EQ(GameOptions::getRunCount(), 2);
    EXPECT_TRUE(log.contains("Run Count:2"));
    EXPECT_EQ(lineIndex(log, "Game Version Change"), -1);
}

TEST_F(LaunchTest, BackgroundSavesOnlyAfterTheInboxHasSetTheOption) {
    // The event reminders fall on server weekdays: the clock must have synced.
    ServerDateSession::setTimeSource([] { return std::optional<Date>(Date::fromSecondsSince1970(1.8e9)); });
    launch();
    // Lets the fetch of the server time end, so the clock is synced before the application goes to
    // the background.
    RunLoop::main().waitForBackground();
    startCareer();
    // Empties the list so that a reminder found below can only come from the move to the
    // background.
    platform::LocalNotifications::shared().removeAllPending();
    CapturedLog log;
    RunLoop::main().setApplicationState(ApplicationState::Background);
    EXPECT_TRUE(log.contains("Adding notifications..."));
    // The launch cleared the option, so this move skips the save and the store gets no boxer. The
    // reminders are added all the same: they do not depend on the option.
    EXPECT_TRUE(log.contains("Background Skipping!"));
    EXPECT_FALSE(log.contains("Background Saving!"));
    EXPECT_FALSE(platform::EncryptedStore::shared().contains("UserManager.userBoxer"));
    const auto& pending = platform::LocalNotifications::shared().pending();
    EXPECT_TRUE(std::any_of(pending.begin(), pending.end(),
                            [](const auto& r) { return r.identifier == "Velmo_EventMoney"; }));

    // Back to the foreground first, so that the next Background is again a real change of state.
    RunLoop::main().setApplicationState(ApplicationState::Active);
    GameOptions::setSaveOnBackground(true);  // what the inbox does when it appears
    RunLoop::main().setApplicationState(ApplicationState::Background);
    // The log covers both moves; the line was absent after the first, so it was the second that
    // wrote it.
    EXPECT_TRUE(log.contains("Background Saving!"));
    EXPECT_TRUE(platform::EncryptedStore::shared().contains("UserManager.userBoxer"));
}

TEST_F(LaunchTest, BackgroundDropsTheServerClockAndTheForegroundSyncsAgain) {
    // Counts the calls of the time source. It is read only after waitForBackground, when a fetch
    // under way has ended.
    int fetches = 0;
    ServerDateSession::setTimeSource([&fetches] {
        ++fetches;
        return std::optional<Date>(Date::fromSecondsSince1970(1.8e9));
    });
    launch();
    RunLoop::main().waitForBackground();
    EXPECT_EQ(fetches, 1);
    EXPECT_TRUE(ServerDateSession::sharedInstance().isSynced());
    RunLoop::main().setApplicationState(ApplicationState::Background);
    // Dropped at once, without a new fetch; the return to Active starts one, which makes the count
    // 1 + 1 = 2.
    EXPECT_FALSE(ServerDateSession::sharedInstance().isSynced());
    RunLoop::main().setApplicationState(ApplicationState::Active);
    RunLoop::main().waitForBackground();
    EXPECT_EQ(fetches, 2);
    EXPECT_TRUE(ServerDateSession::sharedInstance().isSynced());
}

TEST_F(LaunchTest, ShowRequestsAreIgnoredInTheBackgroundAndObservedAgainAfterwards) {
    launch();
    EXPECT_TRUE(delegate->isObserving());
    RunLoop::main().setApplicationState(ApplicationState::Background);
    // With the delegate no longer registered, the post below finds no handler and opens nothing.
    EXPECT_FALSE(delegate->isObserving());
    NotificationCenter::defaultCenter().post(GameCenterHelper::kShowGameCenterNotification);
    EXPECT_EQ(popup(), nullptr);
    RunLoop::main().setApplicationState(ApplicationState::Active);
    EXPECT_TRUE(delegate->isObserving());
    // The same request as before now opens its popup, so it was the background state that held the
    // first one back.
    NotificationCenter::defaultCenter().post(GameCenterHelper::kShowGameCenterNotification);
    EXPECT_NE(popup(), nullptr);
}

TEST_F(LaunchTest, RegisteringTheObserversTwiceHandlesEachRequestOnce) {
    launch();
    // With the registration made during the launch this is the second of three. The notification
    // center keeps one handler per owner and name, so the request below starts one mail, not
    // three.
    delegate->addObservers();
    delegate->addObservers();
    MailRequest request = MailHelper::emailGeneral();
    NotificationCenter::defaultCenter().post(MailHelper::kShowMailNotification, nullptr, request);
    // The mail program is run in the background; its calls are counted once that work is done.
    RunLoop::main().waitForBackground();
    EXPECT_EQ(mailProgram.calls(), 1);
}

TEST_F(LaunchTest, ClosingTheWindowSavesLikeTheBackgroundOnce) {
    launch();
    startCareer();
    GameOptions::setSaveOnBackground(true);
    CapturedLog log;
    // The application is still active here, so the close has to do the saving itself.
    delegate->applicationWindowWillClose();
    EXPECT_TRUE(log.contains("Background Saving!"));
    EXPECT_TRUE(platform::EncryptedStore::shared().contains("UserManager.userBoxer"));
    // Already in the background: the close adds nothing.
    RunLoop::main().setApplicationState(ApplicationState::Background);
    // The log spans the close and the later change of state, so 1 means that the first saved and
    // the second did not.
    const auto saves = std::count(log.lines().begin(), log.lines().end(), std::string("Background Saving!"));
    EXPECT_EQ(saves, 1);
}

TEST_F(LaunchTest, WeeksPlayedInTheBackgroundAreSavedByTheClose) {
    launch();
    UserManager& career = startCareer();
    GameOptions::setSaveOnBackground(true);
    // Focus elsewhere: the week shown is saved on the way to the background.
    RunLoop::main().setApplicationState(ApplicationState::Background);
    // The save goes through the writer's queue; without the flush the stored weeks could be read
    // before they are written.
    platform::StoreWriter::shared().flush();
    const int savedOnTheWay = CareerWorld::storedWeeksPlayed();
    EXPECT_EQ(savedOnTheWay, career.userSeason()->getWeeksPlayed());
    // A click into the window without taking the focus plays on: the state stays Background.
    career.processWeek();
    career.processWeek();
    // Guards the point of the test: had playing on made the application active, the close would
    // not be one that starts in the background.
    ASSERT_EQ(RunLoop::main().applicationState(), ApplicationState::Background);
    delegate->applicationWindowWillClose();
    // The close must save again although the move to the background already did: with 1 week saved
    // then, 3 must be stored now. No flush is called here, so the close itself has to see the
    // write through.
    EXPECT_EQ(CareerWorld::storedWeeksPlayed(), savedOnTheWay + 2);
}

TEST_F(LaunchTest, TheInboxsRatingAnswerOpensTheReviewPageInTheBrowser) {
    auto settings = platform::Settings::defaults();
    settings.reviewUrl = "https://store.example/velmora/write-review";
    platform::Settings::override(settings);
    launch();
    UserManager& career = startCareer();
    ResponseMessage rate("Icon", "Rate", "m", 2, ResponseKey::RateGame);
    career.userMessages()->handleResponseMessage(rate, {});
    // The browser program is started apart from the test, so its call is waited for; without a
    // call there would be no last argument to read.
    ASSERT_TRUE(urlProgram.waitForCall(1));
    EXPECT_EQ(urlProgram.lastArgs().back(), settings.reviewUrl);
}

TEST_F(LaunchTest, TheTopScreenIsWhatTheTopOfTheStackPresents) {
    launch();
    EXPECT_EQ(delegate->topViewController(), top());
    // The dialog is presented by the top screen, not pushed, so the stack stays the same and only
    // topViewController() moves on to the popup.
    topAs<RKViewController>()->displayDialog("message");
    ASSERT_NE(popup(), nullptr);
    EXPECT_EQ(delegate->topViewController(), popup());
}

TEST_F(LaunchTest, RegionExtractionTakesOnlyAPlainNameAndKeepsARegionThatIsThere) {
    launch();
    const std::filesystem::path regions = FileHelper::getGameDataRegionFolder();
    // An empty folder is enough to count as a region already present.
    std::filesystem::create_directories(regions / "Europe");
    CapturedLog log;
    AppDelegate::extractDefaultRegionData("Europe");
    EXPECT_TRUE(log.contains("Default data already present " + (regions / "Europe").string()));
    // This name would lead out of the regions folder. It is refused before the extraction begins,
    // so the extraction line must be missing too.
    AppDelegate::extractDefaultRegionData("../../Export");
    EXPECT_TRUE(log.contains("Region name refused: ../../Export"));
    EXPECT_FALSE(log.contains("Extracting default region data ../../Export"));
    // No archive of that name in the bundle: nothing is extracted.
    AppDelegate::extractDefaultRegionData("Atlantis");
    // A plain name passes the check, so the attempt is logged, but it must not leave an empty
    // folder behind: that would count as present next time.
    EXPECT_TRUE(log.contains("Extracting default region data Atlantis"));
    EXPECT_FALSE(std::filesystem::exists(regions / "Atlantis"));
}

}  // namespace velmora::test

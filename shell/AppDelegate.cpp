// The application delegate.
#include "shell/AppDelegate.h"

#include <filesystem>

#include "career/CareerHost.h"
#include "career/CareerUiBridge.h"
#include "career/CountryFactory.h"
#include "career/FoundationCareerUiBridge.h"
#include "career/GameFactory.h"
#include "career/NameBuilder.h"
#include "fight/UnsettledFight.h"
#include "foundation/FileHelper.h"
#include "foundation/GameOptions.h"
#include "foundation/LanguageHelper.h"
#include "foundation/RKNotifications.h"
#include "foundation/ServerDateSession.h"
#include "platform/files/AtomicFile.h"
#include "platform/files/Paths.h"
#include "platform/log/Log.h"
#include "platform/settings/Settings.h"
#include "platform/store/StoreWriter.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Storyboard.h"
#include "platform/url/UrlOpener.h"
#include "shell/GameCenterHelper.h"
#include "shell/GameViewFactory.h"
#include "shell/MailHelper.h"
#include "shell/PlayerFilesCheck.h"
#include "shell/RKViewController.h"
#include "shell/RemoteAdFactory.h"
#include "shell/StoreNoticePresenter.h"

namespace velmora {

using namespace platform::ui;
using platform::ApplicationState;
using platform::logLine;
using platform::logWarning;
using platform::RunLoop;

namespace {

// The inbox's rating message opens the store's review page in the browser.
void openReviewPage() {
    const std::string& url = platform::Settings::current().reviewUrl;
    if (url.empty()) {
        logWarning("No review page configured");
        return;
    }
    platform::UrlOpener::openAsync(url);
}

}  // namespace

AppDelegate::AppDelegate(CareerHost& careers) : careers_(careers) {}

AppDelegate::~AppDelegate() {
    *alive_ = false;
    GameViewFactory::setCareerHost(nullptr);
    removeObservers();
    auto& loop = RunLoop::main();
    if (stateObserver_) loop.removeStateObserver(stateObserver_);
    if (lifecycleObserver_) loop.removeStateObserver(lifecycleObserver_);
}

bool AppDelegate::didFinishLaunching(Window& window) {
    window_ = &window;
    GameViewFactory::setCareerHost(&careers_);
    // Before anything is written: temporary files of saves killed mid-write go. A save of this
    // process still on its way (a career closed just before) is finished first, or its
    // temporary file would be taken for a leftover and the save lost.
    platform::StoreWriter::shared().flush();
    platform::removeAtomicWriteLeftovers(platform::Paths::documents());
    // Nothing is saved on going to the background until the inbox has been shown.
    GameOptions::setSaveOnBackground(false);
    createFileStructure();
    GameOptions::setLangauge(0);
    LanguageHelper::setLanguage(GameOptions::getLanguage());
    // Damage to the player's files is found now and told on the first screen; what happens to
    // them later (a save that fails) is told as it happens, once the check has put its own
    // notices in for the title screen.
    PlayerFilesCheck::atLaunch(platform::Settings::current().storePassPhrase);
    std::weak_ptr<bool> shown = window.lifetime();
    PlayerFilesCheck::whenDone([shown, &window] {
        if (!shown.expired()) StoreNoticePresenter::install(window);
    });
    installServices();
    ServerDateSession::sharedInstance().syncWithServer();
    GameOptions::incRunCount();
    logLine("Run Count:%d", GameOptions::getRunCount());
    RemoteAdFactory::sharedInstance();  // starts the cross-promotion download

    auto& loop = RunLoop::main();
    lastState_ = loop.applicationState();
    stateObserver_ = loop.addStateObserver([this](ApplicationState state) { followApplicationState(state); });
    // The show requests are observed a second later; the loop keeps running meanwhile.
    std::weak_ptr<bool> alive = alive_;
    loop.dispatchAfter(kObserverDelay, [this, alive] {
        if (alive.expired()) return;
        addObservers();
        registerLifecycleObservers();
    });

    if (auto main = Storyboard::named(GameViewFactory::kMain))
        window.setRootViewController(main->instantiateInitialViewController());
    return true;
}

void AppDelegate::installServices() {
    CareerUiBridge::install(std::make_shared<FoundationCareerUiBridge>(openReviewPage));
}

void AppDelegate::registerLifecycleObservers() {
    if (lifecycleObserver_) return;
    lifecycleObserver_ = RunLoop::main().addStateObserver([this](ApplicationState state) {
        if (state == ApplicationState::Background)
            removeObservers();
        else
            addObservers();
    });
}

void AppDelegate::followApplicationState(ApplicationState state) {
    const ApplicationState previous = lastState_;
    lastState_ = state;
    if (state == ApplicationState::Background) {
        if (previous != ApplicationState::Background) applicationDidEnterBackground();
    } else if (previous == ApplicationState::Background) {
        applicationWillEnterForeground();
    }
}

void AppDelegate::applicationDidEnterBackground() {
    logLine("Adding notifications...");
    RKNotifications::scheduleDailyNotification();
    RKNotifications::scheduleHourlyNotification();
    RKNotifications::scheduleEventMoneyNotification();
    RKNotifications::scheduleEventShardNotification();
    RKNotifications::scheduleEventMedalNotification();
    ServerDateSession::sharedInstance().applicationDidEnterBackground();
    saveWhenAllowed();
}

void AppDelegate::saveWhenAllowed() {
    if (GameOptions::isSaveOnBackground()) {
        // A bout past its last bell goes into the career before it is saved.
        UnsettledFight::settle();
        logLine("Background Saving!");
        if (careers_.hasRoot()) careers_.root().saveAll();
    } else {
        logLine("Background Skipping!");
    }
}

void AppDelegate::applicationWillEnterForeground() {
    ServerDateSession::sharedInstance().applicationWillEnterForeground();
}

void AppDelegate::applicationWindowWillClose() {
    if (lastState_ != ApplicationState::Background) {
        lastState_ = ApplicationState::Background;
        applicationDidEnterBackground();
    } else {
        // Saved on the way there, but the game can be played on from the background (a click
        // into a window without the focus): what was played since is saved too.
        saveWhenAllowed();
    }
    // The process ends next: a save or an option still being written must reach the disk.
    platform::StoreWriter::shared().flush();
}

void AppDelegate::addObservers() {
    auto& center = NotificationCenter::defaultCenter();
    center.addObserver(this, MailHelper::kShowMailNotification,
                       [this](const Notification& n) { sendMailTriggered(n); });
    center.addObserver(this, GameCenterHelper::kShowGameCenterNotification,
                       [this](const Notification& n) { gameCenterTriggered(n); });
}

void AppDelegate::removeObservers() {
    auto& center = NotificationCenter::defaultCenter();
    center.removeObserver(this, MailHelper::kShowMailNotification);
    center.removeObserver(this, GameCenterHelper::kShowGameCenterNotification);
}

bool AppDelegate::isObserving() const {
    const auto& center = NotificationCenter::defaultCenter();
    return center.isObserving(this, MailHelper::kShowMailNotification) &&
           center.isObserving(this, GameCenterHelper::kShowGameCenterNotification);
}

void AppDelegate::createFileStructure() {
    logLine("Creating Structure at %s", FileHelper::getDocsDirectory().c_str());
    for (const std::string& folder :
         {FileHelper::getGameDataFolder(), FileHelper::getGameDataRegionFolder(),
          FileHelper::getDownloadFolder(), FileHelper::getExportFolder(), FileHelper::getRenameFolder()})
        FileHelper::createDirectoryIfRequired(folder, true);
    // The name lists take a good part of a second to unpack and read: they are read on the
    // background pool while the loading screen runs, which waits for them before it ends.
    NameBuilder::sharedInstance().preLoadInBackground();
    CountryFactory::sharedInstance().preLoad();
}

void AppDelegate::extractDefaultRegionData(const std::string& regionName) {
    namespace fs = std::filesystem;
    if (regionName.empty() || regionName == "." || regionName == ".." ||
        regionName.find_first_of("/\\") != std::string::npos) {
        logWarning("Region name refused: %s", regionName.c_str());
        return;
    }
    const std::string folder = FileHelper::getGameDataRegionFolder();
    const fs::path target = fs::path(folder) / regionName;
    std::error_code ec;
    if (fs::exists(target, ec)) {
        logLine("Default data already present %s", target.c_str());
        return;
    }
    logLine("Extracting default region data %s", regionName.c_str());
    const fs::path archive = platform::Paths::resources() / (regionName + ".zip");
    if (!fs::is_regular_file(archive, ec)) return;
    const std::string& password = platform::Settings::current().archivePassword;
    FileHelper::unzipFileWithPwd(archive.string(), password.empty() ? std::nullopt : std::optional(password),
                                 folder);
}

ViewController* AppDelegate::topViewController() const {
    return window_ ? topViewController(window_->rootViewController()) : nullptr;
}

ViewController* AppDelegate::topViewController(ViewController* root) {
    if (!root) return nullptr;
    if (auto* nav = dynamic_cast<NavigationController*>(root)) {
        ViewController* top = nav->topViewController();
        return top ? topViewController(top) : nav;
    }
    if (ViewController* presented = root->presentedViewController()) return topViewController(presented);
    return root;
}

void AppDelegate::sendMailTriggered(const Notification& note) {
    const auto* request = std::any_cast<MailRequest>(&note.userInfo);
    if (!request) {
        logWarning("Mail request without its details");
        return;
    }
    MailHelper::sendMailTriggered(*request);
}

void AppDelegate::gameCenterTriggered(const Notification&) {
    if (!window_) return;
    auto* nav = dynamic_cast<NavigationController*>(window_->rootViewController());
    auto* top = nav ? dynamic_cast<RKViewController*>(nav->topViewController()) : nullptr;
    if (!top) return;
    std::string rows;
    for (const auto& entry : GameCenterHelper::sharedInstance().leaderboardEntries())
        rows += std::to_string(entry.rank) + ". " + entry.alias + "  " + std::to_string(entry.value) + "\n";
    top->displayDialog(rows.empty() ? LanguageHelper::get(GameCenterHelper::kProblemTextKey) : rows);
}

}  // namespace velmora

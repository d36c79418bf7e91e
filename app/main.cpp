// The game's entry point: the window, the registered screens and the application delegate,
// then the frame loop until the window is closed; the close saves as going to the
// background does, and a career that could not be saved is said so before the window goes.
// A missing or incomplete resources folder, a file of it cut short or changed since the
// build, no display, or another copy of the game already running on the player's files
// stops the start with one message and status 2.
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "BundleManifest.h"
#include "career/CareerHost.h"
#include "game/GameRegistration.h"
#include "platform/audio/OpenAlSoundEngine.h"
#include "platform/files/FolderLock.h"
#include "platform/files/Paths.h"
#include "platform/log/Log.h"
#include "platform/notify/DesktopNotificationService.h"
#include "platform/notify/LocalNotifications.h"
#include "platform/process/HeapPolicy.h"
#include "platform/settings/Settings.h"
#include "platform/ui/ImagePrefetch.h"
#include "platform/ui/sdl/SdlApplication.h"
#include "platform/ui/sdl/SdlBackend.h"
#include "platform/ui/sdl/SdlMessageBox.h"
#include "shell/AppDelegate.h"
#include "shell/BundleSumsCheck.h"
#include "shell/GameViewFactory.h"
#include "shell/ResourceCheck.h"
#include "shell/StoreNoticePresenter.h"

namespace {

// Two copies on the same files would each play on the career they loaded and save over the
// other's: the second is told, on the console and, where there is a display, in a window.
void tellAlreadyRunning(const std::filesystem::path& home) {
    const std::string text = "Velmora is already running with the player's files in " + home.string() +
                             ".\nSwitch to its window, or close it before starting the game again.\n";
    std::fputs(text.c_str(), stderr);
    velmora::platform::ui::SdlMessageBox::show("Velmora is already running", text);
}

}  // namespace

int main() {
    using namespace velmora;
    platform::HeapPolicy::install();
    platform::setLogLevel(platform::Settings::current().logLevel);
    platform::OpenAlSoundEngine::quietLibraryLog();
    // Held for the whole run, from before anything of the player's files is read or swept
    // (the launch removes the temporary files of killed writes: another copy's would go).
    const std::filesystem::path home = platform::Paths::documents();
    const platform::FolderLock playerFiles(home);
    if (playerFiles.state() == platform::FolderLock::State::HeldElsewhere) {
        tellAlreadyRunning(home);
        return 2;
    }
    // Before the window, the bundle's files are only looked for and their sizes compared (a
    // file missing or cut short); their sums are taken once the window is open, below.
    if (auto problem = ResourceCheck::problemWith(platform::Paths::resources(), kBundleManifest,
                                                  ResourceCheck::Depth::Sizes)) {
        std::fputs(problem->c_str(), stderr);
        return 2;
    }
    platform::ui::SdlBackend::install();
    // The loading screen's pictures decode while the window opens.
    platform::ui::ImagePrefetch loadingPictures(GameViewFactory::loadingImageNames());
    platform::ui::SdlApplication app;
    if (!app.isOpen()) {
        std::fprintf(stderr,
                     "Velmora cannot start: it found no display to open its window on (%s).\n"
                     "Start it from a desktop session, where DISPLAY or WAYLAND_DISPLAY is set.\n",
                     app.whyNotOpen().c_str());
        return 2;
    }
    GameRegistration::registerAll();
    // Reminders the career sets are shown on the desktop while the game runs.
    platform::LocalNotifications::shared().deliverThrough(
        std::make_shared<platform::DesktopNotificationService>());

    // The sums are taken in the background while the loading screen draws, and the title
    // screen waits for them. A changed file is told on the console and over the window.
    int bundleStatus = 0;
    BundleSumsCheck::atLaunch(platform::Paths::resources(), kBundleManifest,
                              [&app, &bundleStatus](const std::string& problem) {
                                  std::fputs(problem.c_str(), stderr);
                                  app.showErrorBox("Velmora cannot start", problem);
                                  bundleStatus = 2;
                                  app.quit();
                              });

    // The one career of this run, handed to every screen through the delegate.
    CareerHost careers;
    AppDelegate delegate(careers);
    delegate.didFinishLaunching(app.window());
    while (app.frame()) {
    }
    delegate.applicationWindowWillClose();
    if (bundleStatus != 0) return bundleStatus;
    // A career that could not be saved is said so before the window goes, unless the process
    // was told to end: a logout does not wait for a dialog.
    if (!app.quitBySignal() &&
        StoreNoticePresenter::tellBeforeClosing(app.window(), [&app] { app.quit(); })) {
        app.resume();
        while (app.frame()) {
        }
    }
    return 0;
}

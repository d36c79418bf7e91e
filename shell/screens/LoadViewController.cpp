// The loading screen.
#include "shell/screens/LoadViewController.h"

#include "career/NameBuilder.h"
#include "foundation/GameOptions.h"
#include "foundation/Helper.h"
#include "foundation/RemoteConfigFactory.h"
#include "platform/audio/SoundEngine.h"
#include "platform/log/Log.h"
#include "platform/runloop/RunLoop.h"
#include "platform/ui/ViewAnimator.h"
#include "shell/AppInfo.h"
#include "shell/BundleSumsCheck.h"
#include "shell/GameCenterHelper.h"
#include "shell/GameViewFactory.h"
#include "shell/PlayerFilesCheck.h"
#include "shell/SoundEffectFactory.h"

namespace velmora {

using namespace platform::ui;
using platform::logLine;

LoadViewController::LoadViewController() {
    declareOutlet("imgLogo", imgLogo_);
    declareOutlet("progressBar", progressBar_);
}

void LoadViewController::viewDidLoad() {
    RKViewController::viewDidLoad();
    if (!progressBar_) return;
    progressBar_->setRimColour(platform::Colour::grey(1));
    progressBar_->setBarColour(Helper::colourFromRGB(kBarColour));
}

void LoadViewController::viewWillAppear(bool animated) {
    RKViewController::viewWillAppear(animated);
    if (imgLogo_) imgLogo_->setAlpha(0);
    if (progressBar_) progressBar_->setProgressBar(0);
}

void LoadViewController::viewDidAppear(bool animated) {
    RKViewController::viewDidAppear(animated);
    if (imgLogo_) {
        ImageView* logo = imgLogo_.get();
        ViewAnimator::animate(kLogoFadeSeconds, [logo] { logo->setAlpha(1); });
    }
    load();
}

void LoadViewController::load() {
    logLine("Loading...");
    if (progressBar_) progressBar_->setProgressBarWithAnim(1.0, kBarSeconds);
    std::weak_ptr<ViewController> weak = weak_from_this();
    platform::RunLoop::main().post([this, weak] {
        if (auto self = weak.lock()) runLoadingSteps();
    });
}

void LoadViewController::runLoadingSteps() {
    // The speakers open on the background pool; the effects and the music follow.
    platform::SoundEngine::openInBackground([] {
        auto& sound = SoundEffectFactory::sharedInstance();
        sound.preLoadAll();
        sound.playMusicPlayList(SoundEffectFactory::getMenuPlaylist(), true, false);
    });
    handleVersionIncrement();
    RemoteConfigFactory::sharedInstance().readConfigInBackgroundThread();
    auto& gameCenter = GameCenterHelper::sharedInstance();
    if (!gameCenter.gameCenterEnabled()) gameCenter.authenticateLocalUser(nullptr);
    // Every career is made or loaded from the title screen on, so it opens only once the
    // name lists and the player's files (read and checked in the background since the
    // launch) are in place, and once the bundle's files were found to be the ones the game
    // was built with (their sums taken in the background too). Its pictures are decoded in
    // the background meanwhile, so building it does not stall a frame.
    std::weak_ptr<ViewController> weak = weak_from_this();
    auto waitingFor = std::make_shared<int>(4);
    auto showTitleWhenReady = [this, weak, waitingFor] {
        if (--*waitingFor > 0) return;
        if (!weak.lock()) return;
        // The title screen is built and laid out in this turn and slides in on the next, so
        // building it and drawing it first are not one long frame. Without its scene there
        // is nothing to slide in: vcShow tells the player.
        ScreenPtr title = GameViewFactory::mainMenuView();
        if (title) title->view().layoutIfNeeded();
        platform::RunLoop::main().post([this, weak, title] {
            if (auto self = weak.lock()) vcShow(title);
        });
    };
    GameViewFactory::decodeMainMenuImages(showTitleWhenReady);
    NameBuilder::sharedInstance().whenReady(showTitleWhenReady);
    PlayerFilesCheck::whenDone(showTitleWhenReady);
    BundleSumsCheck::whenDone(showTitleWhenReady);
}

void LoadViewController::handleVersionIncrement() {
    const std::optional<std::string> stored = GameOptions::getGameVersion();
    const std::string current = AppInfo::buildVersion();
    if (stored && *stored == current) return;
    logLine("Game Version Change from %s to %s", stored ? stored->c_str() : "(null)", current.c_str());
    GameOptions::setGameVersion(current);
}

}  // namespace velmora

// The title screen.
#include "shell/screens/MainMenuViewController.h"

#include <algorithm>

#include "career/CareerHost.h"
#include "career/DataManager.h"
#include "career/GameFactory.h"
#include "career/StoredCareer.h"
#include "career/UserManager.h"
#include "foundation/GameOptions.h"
#include "foundation/Helper.h"
#include "foundation/LanguageHelper.h"
#include "foundation/RKNotifications.h"
#include "platform/runloop/RunLoop.h"
#include "platform/settings/Settings.h"
#include "platform/ui/ViewAnimator.h"
#include "platform/url/UrlOpener.h"
#include "shell/AppInfo.h"
#include "shell/GameViewFactory.h"
#include "shell/MailHelper.h"
#include "shell/NotificationCenter.h"
#include "shell/RemoteAdFactory.h"
#include "shell/RemoteAdPanel.h"
#include "shell/SoundEffectFactory.h"
#include "shell/effects/CosmeticRandom.h"

namespace velmora {

using namespace platform::ui;

MainMenuViewController::MainMenuViewController() {
    declareOutlet("btnNewGame", btnNewGame_);
    declareOutlet("btnContinueGame", btnContinueGame_);
    declareOutlet("btnContactUs", btnContactUs_);
    declareOutlet("btnOtherGames", btnOtherGames_);
    declareOutlet("btnSound", btnSound_);
    declareOutlet("btnMusic", btnMusic_);
    declareOutlet("btnLanguage", btnLanguage_);
    declareOutlet("imgBlueGlove", imgBlueGlove_);
    declareOutlet("imgRedGlove", imgRedGlove_);
    declareOutlet("lblNameAndVersion", lblNameAndVersion_);
    bindAction("newGamePressed", [this](Control&) { newGamePressed(); });
    bindAction("continueGamePressed", [this](Control&) { continueGamePressed(); });
    bindAction("aboutPressed", [this](Control&) { aboutPressed(); });
    bindAction("soundPressed", [this](Control&) { soundPressed(); });
    bindAction("musicPressed", [this](Control&) { musicPressed(); });
    bindAction("btnLanguagePressed", [this](Control&) { btnLanguagePressed(); });
    bindAction("contactUsPressed", [this](Control&) { contactUsPressed(); });
    bindAction("otherGamesPressed", [this](Control&) { otherGamesPressed(); });
}

std::vector<RKButton*> MainMenuViewController::buttons() const {
    std::vector<RKButton*> list;
    for (const auto* outlet : {&btnContactUs_, &btnOtherGames_, &btnNewGame_, &btnContinueGame_, &btnSound_,
                               &btnMusic_, &btnLanguage_})
        if (RKButton* b = outlet->get()) list.push_back(b);
    return list;
}

void MainMenuViewController::viewDidLoad() {
    RKViewController::viewDidLoad();
    particles_ = ParticleFactory::buildParticlesDefault();
    // Captioned already when built (the launch builds this screen a turn before it shows),
    // so its text is measured then and not in its first frame; showing it captions it again.
    languageSetup();
}

void MainMenuViewController::languageSetup() {
    const std::pair<RKButton*, const char*> captions[] = {{btnNewGame_.get(), "MainMenu_NewGame"},
                                                          {btnContinueGame_.get(), "MainMenu_ContinueGame"},
                                                          {btnContactUs_.get(), "MainMenu_ContactUs"},
                                                          {btnOtherGames_.get(), "MainMenu_OtherGames"}};
    for (const auto& [button, key] : captions)
        if (button)
            if (Label* label = button->getLabel()) label->setText(LanguageHelper::get(key));
    if (lblNameAndVersion_)
        lblNameAndVersion_->setText(AppInfo::productName() + " v" + AppInfo::buildVersion());
}

void MainMenuViewController::viewWillAppear(bool animated) {
    RKViewController::viewWillAppear(animated);
    SoundEffectFactory::sharedInstance().playMusicPlayList(SoundEffectFactory::getGamePlaylist(), true,
                                                           false);
    GameOptions::setSaveOnBackground(false);
    refreshSoundBtns(0);
    refreshContinueBtn();
    refreshLanaguage();
    animateInit();
}

void MainMenuViewController::viewDidAppear(bool animated) {
    RKViewController::viewDidAppear(animated);
    std::weak_ptr<ViewController> weak = weak_from_this();
    platform::RunLoop::main().dispatchAfter(kAnimateInDelay, [this, weak] {
        auto self = weak.lock();
        if (!self) return;
        animateIn();
        showAd();
    });
}

void MainMenuViewController::showScreen(ScreenPtr screen) {
    // The buttons have gone: a screen that could not be built (told by vcShow) brings them
    // back, so the title stays usable.
    const bool missing = !screen;
    vcShow(std::move(screen));
    if (missing) animateIn();
}

void MainMenuViewController::newGamePressed() {
    SoundEffectFactory::sharedInstance().playEffect(SoundEffect::Click);
    std::weak_ptr<ViewController> weak = weak_from_this();
    auto toIntro = [this, weak] {
        if (auto self = weak.lock()) showScreen(GameViewFactory::introView());
    };
    if (isLoadAvailable())
        displayQuestionDialog(LanguageHelper::get("MainMenu_NewGameWarn"), toIntro);
    else
        animateOut(kExitSeconds, toIntro);
}

void MainMenuViewController::continueGamePressed() {
    SoundEffectFactory::sharedInstance().playEffect(SoundEffect::Click);
    std::weak_ptr<ViewController> weak = weak_from_this();
    animateOut(kExitSeconds, [this, weak] {
        auto self = weak.lock();
        if (!self) return;
        CareerHost& host = careerHost();
        host.dataManager().loadData();
        if (!host.root().loadAll()) {
            continueRefused();
            return;
        }
        host.userManager().continueGame();
        auto& sound = SoundEffectFactory::sharedInstance();
        sound.stopMusic();
        sound.playMusicPlayList(SoundEffectFactory::getGamePlaylist(), true, false);
        showScreen(GameViewFactory::messagesView());
    });
}

void MainMenuViewController::continueRefused() {
    refreshContinueBtn();
    animateInit();
    animateIn();
    tellStoreNotices();
}

void MainMenuViewController::aboutPressed() {
    SoundEffectFactory::sharedInstance().playEffect(SoundEffect::Click);
    std::weak_ptr<ViewController> weak = weak_from_this();
    animateOut(kExitSeconds, [this, weak] {
        if (auto self = weak.lock()) showScreen(GameViewFactory::aboutView());
    });
}

void MainMenuViewController::soundPressed() {
    GameOptions::setSound(!GameOptions::isSound());
    refreshSoundBtns(0.5);
    // Heard only when the sound is now on.
    SoundEffectFactory::sharedInstance().playEffect(SoundEffect::Click);
}

void MainMenuViewController::musicPressed() {
    auto& sound = SoundEffectFactory::sharedInstance();
    sound.playEffect(SoundEffect::Click);
    GameOptions::setMusic(!GameOptions::isMusic());
    refreshSoundBtns(0.5);
    if (GameOptions::isMusic())
        sound.playMusicPlayList(SoundEffectFactory::getMenuPlaylist(), true, true);
    else
        sound.stopMusic();
}

void MainMenuViewController::btnLanguagePressed() {
    SoundEffectFactory::sharedInstance().playEffect(SoundEffect::Click);
    refreshLanaguage();
}

void MainMenuViewController::contactUsPressed() {
    SoundEffectFactory::sharedInstance().playEffect(SoundEffect::Click);
    std::weak_ptr<ViewController> weak = weak_from_this();
    displayQuestionDialog(
        LanguageHelper::get(MailHelper::kAttachQuestionKey),
        [this, weak] {
            if (auto self = weak.lock()) emailBug();
        },
        [this, weak] {
            if (auto self = weak.lock()) emailGeneral();
        });
}

void MainMenuViewController::otherGamesPressed() {
    SoundEffectFactory::sharedInstance().playEffect(SoundEffect::Click);
    const std::string& url = platform::Settings::current().otherGameStoreUrl;
    if (!url.empty()) platform::UrlOpener::openAsync(url);
}

bool MainMenuViewController::isLoadAvailable() {
    return StoredCareer::isStored();
}

void MainMenuViewController::refreshContinueBtn() {
    if (!btnContinueGame_) return;
    const bool available = isLoadAvailable();
    btnContinueGame_->setEnabled(available);
    btnContinueGame_->setAlpha(available ? 1.0 : kDisabledAlpha);
}

void MainMenuViewController::refreshSoundBtns(double duration) {
    struct Switch {
        const char* onKey;
        const char* offKey;
        const char* onIcon;  // nullptr: the scene's icon in both states
        const char* offIcon;
    };
    const auto apply = [duration](RKButton* button, bool on, const Switch& look) {
        if (!button) return;
        if (Label* label = button->getLabel())
            label->setText(LanguageHelper::get(on ? look.onKey : look.offKey));
        if (ImageView* icon = button->getIcon(); icon && look.onIcon)
            icon->setImageNamed(on ? look.onIcon : look.offIcon);
        const platform::Colour colour = Helper::colourFromRGB(on ? kSwitchOnColour : kSwitchOffColour);
        if (duration <= 0) {
            if (View* backing = button->getIconView()) backing->setBackgroundColour(colour);
        } else {
            button->animateViewToColour(colour, duration);
        }
    };
    // Sound off shows a muted speaker.
    apply(btnSound_.get(), GameOptions::isSound(),
          {"MainMenu_SoundOn", "MainMenu_SoundOff", "IconSound.png", "IconSoundOff.png"});
    apply(btnMusic_.get(), GameOptions::isMusic(),
          {"MainMenu_MusicOn", "MainMenu_MusicOff", nullptr, nullptr});
}

void MainMenuViewController::refreshLanaguage() {
    if (GameOptions::getLanguage() != 0 || !btnLanguage_) return;
    if (Label* label = btnLanguage_->getLabel()) label->setText(LanguageHelper::get("MainMenu_LangEnglish"));
}

void MainMenuViewController::emailGeneral() {
    SoundEffectFactory::sharedInstance().playEffect(SoundEffect::Click);
    NotificationCenter::defaultCenter().post(MailHelper::kShowMailNotification, this,
                                             MailHelper::emailGeneral());
}

void MainMenuViewController::emailBug() {
    SoundEffectFactory::sharedInstance().playEffect(SoundEffect::Click);
    // Writes the export file of the options, the one attachment.
    NotificationCenter::defaultCenter().post(MailHelper::kShowMailNotification, this, MailHelper::emailBug());
}

void MainMenuViewController::showAd() {
    // The 50 % draw is a look, not a game decision: it takes the cosmetic stream.
    if (GameOptions::getRunCount() < kMinRunsForAd || CosmeticRandom::randomInt(0, 2) == 1) {
        RKNotifications::requestAuthorisation();
        return;
    }
    std::weak_ptr<ViewController> weak = weak_from_this();
    RemoteAdFactory::sharedInstance().getRemotAdAsync([this, weak](RemoteAdFactory::EntryPtr entry) {
        auto self = weak.lock();
        if (!self || !entry) {
            RKNotifications::requestAuthorisation();
            return;
        }
        auto panel = std::make_shared<RemoteAdPanel>(Helper::getScreenRect());
        panel->setAd(entry);
        view().addSubview(panel);
    });
}

double MainMenuViewController::targetAlpha(const RKButton* button) const {
    return button == btnContinueGame_.get() && !button->isEnabled() ? kDisabledAlpha : 1.0;
}

void MainMenuViewController::animateInit() {
    for (RKButton* b : buttons()) b->setAlpha(0);
    if (imgBlueGlove_) imgBlueGlove_->setHidden(true);
    if (imgRedGlove_) imgRedGlove_->setHidden(true);
}

void MainMenuViewController::animateIn() {
    auto list = buttons();
    for (size_t i = list.size(); i > 1; --i)
        std::swap(list[i - 1],
                  list[static_cast<size_t>(CosmeticRandom::randomInt(0, static_cast<int32_t>(i)))]);
    for (size_t i = 0; i < list.size(); ++i) {
        RKButton* b = list[i];
        const double target = targetAlpha(b);
        ViewAnimator::animate(CosmeticRandom::randomFloat(0, 0.6), 0.05 * static_cast<double>(i),
                              kAnimationAllowUserInteraction, [b, target] { b->setAlpha(target); });
    }
    gloveInAnimation(0.4);
}

platform::Size MainMenuViewController::gloveArea(const ImageView* glove) {
    if (glove && glove->superview()) return glove->superview()->bounds().size;
    return view().bounds().size;
}

platform::Rect MainMenuViewController::getBlueGlovePosition(bool offScreen) {
    const platform::Size area = gloveArea(imgBlueGlove_.get());
    const float screenHeight = static_cast<float>(Helper::getScreenSize().height);
    const double y = offScreen ? -static_cast<double>(screenHeight * 0.55f) : 0.0;
    return {{0, y}, {area.width, area.height * 0.5}};
}

platform::Rect MainMenuViewController::getRedGlovePosition(bool offScreen) {
    const platform::Size area = gloveArea(imgRedGlove_.get());
    const float screenHeight = static_cast<float>(Helper::getScreenSize().height);
    const double onY = screenHeight * 0.5;
    const double y = offScreen ? onY + static_cast<double>(screenHeight * 0.55f) : onY;
    return {{0, y}, {area.width, area.height * 0.5}};
}

void MainMenuViewController::gloveInAnimation(double duration) {
    ImageView* blue = imgBlueGlove_.get();
    ImageView* red = imgRedGlove_.get();
    if (!blue || !red) return;
    ViewAnimator::performWithoutAnimation([&] {
        blue->setFrame(getBlueGlovePosition(true));
        red->setFrame(getRedGlovePosition(true));
        blue->setHidden(false);
        red->setHidden(false);
    });
    const platform::Rect blueOn = getBlueGlovePosition(false);
    const platform::Rect redOn = getRedGlovePosition(false);
    std::weak_ptr<ViewController> weak = weak_from_this();
    ViewAnimator::animate(
        duration,
        [&] {
            blue->setFrame(blueOn);
            red->setFrame(redOn);
        },
        [this, weak, duration](bool) {
            if (!weak.lock()) return;
            ParticleFactory::explodeAtPoint(&view(), view().center(), particles_);
            SoundEffectFactory::sharedInstance().playEffect(SoundEffect::Flash);
            animateScreenFlash(duration * 0.5);
        });
}

void MainMenuViewController::animateScreenFlash(double duration) {
    auto flash = std::make_shared<View>(view().bounds());
    flash->setBackgroundColour(platform::Colour::grey(1));
    flash->setUserInteractionEnabled(false);
    view().addSubview(flash);
    View* shown = flash.get();
    // The view holds its running animation: the completion must not hold the view, or a
    // title screen dropped mid-flash would never be freed.
    std::weak_ptr<View> weakFlash = flash;
    ViewAnimator::animate(
        duration, [shown] { shown->setAlpha(0); },
        [weakFlash](bool) {
            if (auto done = weakFlash.lock()) done->removeFromSuperview();
        });
}

void MainMenuViewController::animateOut(double duration, std::function<void()> completion) {
    const double half = duration * 0.5;
    auto list = buttons();
    for (size_t i = list.size(); i > 1; --i)
        std::swap(list[i - 1],
                  list[static_cast<size_t>(CosmeticRandom::randomInt(0, static_cast<int32_t>(i)))]);
    for (RKButton* b : list)
        ViewAnimator::animate(half, CosmeticRandom::randomFloat(0, half), kAnimationCurveEaseOut,
                              [b] { b->setAlpha(0); });
    gloveOutAnimation(half);
    if (completion) platform::RunLoop::main().dispatchAfter(duration, std::move(completion));
}

void MainMenuViewController::gloveOutAnimation(double duration) {
    ImageView* blue = imgBlueGlove_.get();
    ImageView* red = imgRedGlove_.get();
    if (!blue || !red) return;
    const platform::Rect blueOff = getBlueGlovePosition(true);
    const platform::Rect redOff = getRedGlovePosition(true);
    ViewAnimator::animate(duration, [&] {
        blue->setFrame(blueOff);
        red->setFrame(redOff);
    });
}

}  // namespace velmora

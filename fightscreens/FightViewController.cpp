// The fight screen.
#include "fightscreens/FightViewController.h"

#include <algorithm>
#include <cmath>

#include "career/CountryFactory.h"
#include "career/SpecialAbilityHandler.h"
#include "career/UserManager.h"
#include "career/UserSettings.h"
#include "fight/DisplayLinkFrameDriver.h"
#include "fight/FightSettings.h"
#include "fight/Fighter.h"
#include "fightscreens/FightRoundImage.h"
#include "fightscreens/KnockoutCountdown.h"
#include "foundation/Helper.h"
#include "foundation/LanguageHelper.h"
#include "platform/runloop/RunLoop.h"
#include "platform/ui/AffineTransform.h"
#include "platform/ui/Layer.h"
#include "platform/ui/ViewAnimator.h"
#include "shell/GameViewFactory.h"
#include "shell/ScreenParts.h"
#include "shell/SoundEffectFactory.h"
#include "shell/displaylink/RKDisplayLink.h"
#include "shell/effects/GfxHelper.h"

namespace velmora {

using namespace platform::ui;
using P = ScreenParts;

namespace {

// Presents a bout on screen, passing presses to a FightSession and drawing the fighters' state
// through refresh and show methods. The session gets the screen as a weak delegate, while the
// fighters are read from the shared fightConfig_. Order matters: viewWillAppear builds the session
// and moves the panels out of sight, viewDidAppear slides them in, and a help panel or the round
// image then leads to startFight. Delayed blocks carry a weak copy of alive_, which teardown
// replaces, so that they stop once the bout is gone.
constexpr const char* kPunchNames[kPunchTypeCount] = {"Jab", "Cross", "Hook", "Uppercut", "Haymaker"};
// Indexed by the number of the PunchType, like kPunchNames, so both lists must keep the order of
// the enum. A swapped entry would put a title on the wrong button.
constexpr const char* kPunchTitleKeys[kPunchTypeCount] = {
    LanguageHelper::key("Punch_JabTitle"), LanguageHelper::key("Punch_CrossTitle"),
    LanguageHelper::key("Punch_HookTitle"), LanguageHelper::key("Punch_UppercutTitle"),
    LanguageHelper::key("Punch_HaymakerTitle")};
constexpr FightSide kSides[] = {FightSide::Left, FightSide::Right};

// The word and colour of a punch's result; none for a number off the list.
struct ResultLook {
    const char* key;
    uint32_t colour;
};
// The result's number is the index into the table, so the rows must stay in enum order. Numbers
// from 5 up give nullopt, and so does a negative one, because the cast to size_t makes it huge.
std::optional<ResultLook> resultLook(PunchResultType result) {
    static constexpr ResultLook kLooks[] = {{LanguageHelper::key("Fight_PunchResultHitMiss"), 0x72D3FE},
                                            {LanguageHelper::key("Fight_PunchResultHitEvade"), 0x77DD77},
                                            {LanguageHelper::key("Fight_PunchResultBlock"), 0xFFFF00},
                                            {LanguageHelper::key("Fight_PunchResultRoll"), 0xFF9900},
                                            {LanguageHelper::key("Fight_PunchResultHit"), 0xFF0000}};
    const auto index = static_cast<size_t>(result);
    if (index >= std::size(kLooks)) return std::nullopt;
    return kLooks[index];
}

const platform::Colour kWordColour{0, 0, 0, 0.8};

std::string sideName(FightSide side) {
    return side == FightSide::Left ? "Left" : "Right";
}

// Zero and below show dashes. A small positive value such as 0.4 passes the test and is cut to 0,
// so it appears as a number and not as dashes.
std::string healthText(double value) {
    return value <= 0 ? "--" : Helper::commasToLongLongNumber(static_cast<int64_t>(value));
}

// The backing of a Yes/No value label is its superview.
View* backing(Label* value) {
    return value ? value->superview() : nullptr;
}

// The move is relative to where the view stands now, so moves add up: the entrance works by
// undoing with an equal and opposite move what introInit did. A null view is ignored.
void moveCentre(View* view, double dx, double dy) {
    if (!view) return;
    const platform::Point c = view->center();
    view->setCenter({c.x + dx, c.y + dy});
}

}  // namespace

// A borrowed pointer that callers test for null. Without settings the speed reads as 1 and auto
// and vibration as off.
UserSettings* FightViewController::settings() const {
    return career().userSettings().get();
}

FightViewController::FightViewController() {
    declareOutlet("imgBackground", imgBackground_);
    declareOutlet("imgVs", imgVs_);
    declareOutlet("lblRoundTime", lblRoundTime_);
    declareOutlet("lblRoundNo", lblRoundNo_);
    declareOutlet("lblGameSpeedTitle", lblGameSpeedTitle_);
    declareOutlet("lblGameSpeedValue", lblGameSpeedValue_);
    declareOutlet("lblAutoTitle", lblAutoTitle_);
    declareOutlet("lblAutoValue", lblAutoValue_);
    declareOutlet("lblVibrateTitle", lblVibrateTitle_);
    declareOutlet("lblVibrateValue", lblVibrateValue_);
    declareOutlet("imgCenterBar", imgCenterBar_);
    declareSide(left_, "Left");
    declareSide(right_, "Right");
    // Builds ten action names such as btnLeftJabPressed. The lambda copies side and p, because the
    // loop variables are gone by the time a button is pressed.
    for (FightSide side : kSides)
        for (int p = 0; p < kPunchTypeCount; ++p)
            bindAction("btn" + sideName(side) + kPunchNames[p] + "Pressed",
                       [this, side, p](Control&) { punchPressed(side, static_cast<PunchType>(p)); });
    // One action serves the special slots of both sides, so the handler needs the pressed control
    // itself to find out whose it is.
    bindAction("btnSpecialPressed", [this](Control& slot) { btnSpecialPressed(slot); });
    bindAction("btnGameSpeedPressed", [this](Control&) { btnGameSpeedPressed(); });
    bindAction("btnAutoPressed", [this](Control&) { btnAutoPressed(); });
    bindAction("btnVibratePressed", [this](Control&) { btnVibratePressed(); });
}

// Covers a screen destroyed without having disappeared. After an earlier teardown the session and
// flashes are already gone, so running it again has no bout left to end.
FightViewController::~FightViewController() {
    teardown();
}

// The side's name sits at different places in the outlet names: "Left" gives viewFighterLeft but
// viewLeftPanelBacking and lblLeftName. The strings have to match the names used in the layout.
void FightViewController::declareSide(SidePanel& p, const std::string& side) {
    declareOutlet("viewFighter" + side, p.viewFighter);
    declareOutlet("view" + side + "PanelBacking", p.backing);
    declareOutlet("img" + side + "Flag", p.imgFlag);
    declareOutlet("lbl" + side + "Name", p.lblName);
    declareOutlet("viewAvatar" + side, p.viewAvatar);
    declareOutlet("avatar" + side, p.avatar);
    declareOutlet("circleDamage" + side, p.circleDamage);
    declareOutlet("circleUnderlay" + side, p.circleUnderlay);
    declareOutlet("lbl" + side + "DmgCounter", p.lblDmgCounter);
    declareOutlet("lbl" + side + "EnergyTitle", p.lblEnergyTitle);
    declareOutlet("lbl" + side + "EnergyTitleFlash", p.lblEnergyTitleFlash);
    declareOutlet("bar" + side + "Energy", p.barEnergy);
    // Button i belongs to the punch numbered i, which is what lets getPunchButton index the array
    // by PunchType.
    for (int i = 0; i < kPunchTypeCount; ++i) declareOutlet("btn" + side + kPunchNames[i], p.buttons[i]);
    declareOutlet("view" + side + "SpecialParent", p.viewSpecialParent);
}

// --- Lifecycle ---

void FightViewController::viewDidLoad() {
    RKViewController::viewDidLoad();
    // Set here, before the entrance starts the counters, so that their first count already goes
    // through healthText.
    for (FightSide side : kSides)
        if (auto* counter = panel(side).lblDmgCounter.get()) counter->format = healthText;
}

void FightViewController::languageSetup() {
    if (lblGameSpeedTitle_) lblGameSpeedTitle_->setText(LanguageHelper::get("Fight_Speed"));
    if (lblAutoTitle_) lblAutoTitle_->setText(LanguageHelper::get("Fight_Auto"));
    if (lblVibrateTitle_) lblVibrateTitle_->setText(LanguageHelper::get("Fight_VibrateShort"));
    // The word is a starting text: refreshEnergy later writes the number over it in both labels.
    // The two labels share their text so that the flashing one can lie over the plain one.
    for (FightSide side : kSides)
        for (Label* label : {panel(side).lblEnergyTitle.get(), panel(side).lblEnergyTitleFlash.get()})
            if (label) label->setText(LanguageHelper::get("Fight_Energy"));
}

void FightViewController::viewWillAppear(bool animated) {
    RKViewController::viewWillAppear(animated);
    // An existing session_ stops a second call from building another bout over the running one.
    // Both fighters must be present, since they are dereferenced further down.
    if (session_ || !fightConfig_ || !fightConfig_->fighterLeft() || !fightConfig_->fighterRight()) return;
    musicIn();
    createSession();
    // An environment below 0 would turn into a huge number when cast to unsigned, so it is raised
    // to 0 first.
    flashes_ = std::make_unique<CameraFlashHandler>(
        static_cast<uint64_t>(std::max(0, fightConfig_->environment())), imgBackground_.lock());
    for (FightSide side : kSides)
        initCircleBars(panel(side).circleDamage.get(), panel(side).circleUnderlay.get());
    // Done before the screen is on show, so that the panels are already out of sight when the
    // player first sees it.
    introInit();
    setFightButtonsEnabled(false);
    refreshPunchButtons(*fightConfig_->fighterLeft(), *fightConfig_->fighterRight());
}

void FightViewController::viewDidAppear(bool animated) {
    RKViewController::viewDidAppear(animated);
    // Once per bout, and only once the screen is really on show (a help panel needs a window).
    if (!session_ || introStarted_ || !view().window()) return;
    introStarted_ = true;
    doIntroAnimation();
}

void FightViewController::viewWillDisappear(bool animated) {
    RKViewController::viewWillDisappear(animated);
    // Music changes back just when a session exists, which matches viewWillAppear, where the fight
    // music starts along with the session.
    if (!session_) return;
    musicOut();
    teardown();
}

void FightViewController::createSession() {
    // shared_from_this needs a screen already owned by a shared pointer, so this cannot run from
    // the constructor. The session gets a weak pointer because the screen owns the session, and a
    // strong one would keep both alive.
    auto self = std::dynamic_pointer_cast<FightViewController>(shared_from_this());
    session_ = FightSession::create(fightConfig_, std::weak_ptr<FightSessionDelegate>(self));
    // A bout made outside any career (the sandbox) still plays at the player's speed.
    if (hasCareer()) session_->setSettings(FightSettings::career(careerHandle()));
    // A factory set from outside replaces the display link as the source of frames. Driver and
    // settings are in place before initFight is called.
    session_->setFrameDriver(frameDriverFactory_
                                 ? frameDriverFactory_()
                                 : std::make_shared<DisplayLinkFrameDriver>(RKDisplayLink::factory()));
    session_->initFight();
}

void FightViewController::teardown() {
    *alive_ += 1;
    // Releases the old token, so the weak copies in pending blocks expire and those blocks return
    // before they touch the screen.
    alive_ = std::make_shared<int>(0);
    // The bout goes first, so the blocks ended below find no bout to move on.
    if (session_) session_->setFrameDriver(nullptr);
    session_.reset();
    if (flashes_) flashes_->stop();
    // Moved out before cancelling, so the member is already empty if anything looks at it while
    // cancel runs. The same holds for the round image.
    if (auto count = std::move(countdown_)) count->cancel();
    if (auto image = std::move(roundImage_)) image->cancel();
    // A loser's fade that is still running has its block called here, so whoever waits for it is
    // not left hanging.
    if (auto fade = std::move(fadeCompletion_)) fade();
}

void FightViewController::musicIn() {
    auto& sound = SoundEffectFactory::sharedInstance();
    sound.stopMusic();
    sound.playMusicPlayList(SoundEffectFactory::getFightPlaylist(), false, false);
}

void FightViewController::musicOut() {
    auto& sound = SoundEffectFactory::sharedInstance();
    sound.stopMusic();
    sound.playMusicPlayList(SoundEffectFactory::getGamePlaylist(), true, false);
}

// --- Sides ---

std::optional<FightSide> FightViewController::sideOf(const Fighter& f) const {
    if (!fightConfig_) return std::nullopt;
    // Compares addresses, not contents, so a copy of a fighter belongs to neither side and gives
    // nullopt.
    if (&f == fightConfig_->fighterLeft().get()) return FightSide::Left;
    if (&f == fightConfig_->fighterRight().get()) return FightSide::Right;
    return std::nullopt;
}

// The config keeps ownership. Null comes back when there is no config or the side is empty, and
// the callers here test for it.
Fighter* FightViewController::fighter(FightSide side) const {
    if (!fightConfig_) return nullptr;
    return (side == FightSide::Left ? fightConfig_->fighterLeft() : fightConfig_->fighterRight()).get();
}

RKAvatarView* FightViewController::getFighterAvatar(const Fighter& f) {
    const auto side = sideOf(f);
    return side ? panel(*side).avatar.get() : nullptr;
}

RKPunchProgressButton* FightViewController::getPunchButton(FightSide side, PunchType punch) {
    // The cast turns a negative number into a very large one, so the single upper bound below
    // catches both ends.
    const auto index = static_cast<size_t>(punch);
    return index < kPunchTypeCount ? panel(side).buttons[index].get() : nullptr;
}

RKPunchProgressButton* FightViewController::getPunchButton(const Fighter& f, const FighterPunch& punch) {
    const auto side = sideOf(f);
    // A punch counts only with the fighter who owns it. Without this test a mismatched pair would
    // animate a button on the wrong side.
    if (!side || !f.ownsPunch(&punch)) return nullptr;
    return getPunchButton(*side, punch.punchType());
}

std::array<Control*, FightViewController::kSpecialSlotCount> FightViewController::getSpecialViews(
    FightSide side) {
    // Slots start as null and stay so when the parent or a tagged view is missing, so users of the
    // array test each entry. Slot i has tag kFirstSpecialTag + i, which btnSpecialPressed turns
    // back into an index.
    std::array<Control*, kSpecialSlotCount> slots{};
    if (View* parent = panel(side).viewSpecialParent.get())
        for (int i = 0; i < kSpecialSlotCount; ++i)
            slots[i] = parent->viewWithTag<Control>(kFirstSpecialTag + i);
    return slots;
}

// introInit moves these views out and introFighterBars brings them back. Both have to use this
// same list, or a part would stay off screen or overshoot.
std::array<View*, 2> FightViewController::slidingParts(FightSide side) {
    return {panel(side).viewFighter.get(), panel(side).backing.get()};
}

View* FightViewController::faceContainer(FightSide side) {
    return panel(side).viewAvatar.get();
}

Label* FightViewController::energyFlashLabel(FightSide side) {
    return panel(side).lblEnergyTitleFlash.get();
}

// --- The entrance and the help panel ---

void FightViewController::introInit() {
    // Starts with the sharp picture; introBackground later fades it into the blurred one.
    if (imgBackground_) imgBackground_->setImage(backgroundImage(false));
    for (Label* label : {lblRoundTime_.get(), lblRoundNo_.get()})
        if (label) label->setAlpha(0);
    const double screenWidth = Helper::getScreenSize().width;
    for (FightSide side : kSides) {
        SidePanel& p = panel(side);
        if (p.lblEnergyTitleFlash) p.lblEnergyTitleFlash->setHidden(true);
        const Fighter* f = fighter(side);
        if (p.avatar) {
            p.avatar->setAlpha(0);
            if (f && f->avatar()) p.avatar->showAvatar(*f->avatar());
        }
        if (p.barEnergy) p.barEnergy->setPercentWithUnderlay(0, side == FightSide::Left);
        // Each side goes out by one screen width. On a screen 400 wide a left panel centred at 100
        // moves to -300, and the entrance adds 400 to bring it back to 100.
        for (View* part : slidingParts(side))
            moveCentre(part, side == FightSide::Left ? -screenWidth : screenWidth, 0);
        // Emptied so that introPunchButtonPercents has a visible rise from 0 to the available
        // charge.
        for (auto& button : p.buttons)
            if (button) button->setPercent(0);
    }
    // Lifted by exactly its own height, the distance introCenterBar lowers it again.
    if (imgCenterBar_) moveCentre(imgCenterBar_.get(), 0, -imgCenterBar_->bounds().size.height);
}

ImagePtr FightViewController::backgroundImage(bool blurred) const {
    // Two environments have pictures: 0 gives BackgroundRing1.jpg and 1, blurred, gives
    // BackgroundRing2Blur.jpg. Other values yield no image, and a missing config is treated as -1
    // to end up there too.
    const int environment = fightConfig_ ? fightConfig_->environment() : -1;
    if (environment != 0 && environment != 1) return nullptr;
    return Image::named("BackgroundRing" + std::to_string(environment + 1) + (blurred ? "Blur.jpg" : ".jpg"));
}

// The steps do not wait for one another. The animations carry their own delays, and the help panel
// or round image is requested in the same pass, not after the entrance has finished.
void FightViewController::doIntroAnimation() {
    introAvatars();
    refreshLeftDamageBar();
    refreshRightDamageBar();
    introSpecials();
    introBackground();
    introFighterBars();
    introPunchButtonPercents();
    introCenterBar();
    introVs();
    startTheFightWithHelpMessages();
}

void FightViewController::introAvatars() {
    for (FightSide side : kSides) {
        RKAvatarView* avatar = panel(side).avatar.get();
        if (!avatar) continue;
        // The layout has to be settled first, because the corner radius is half the height: 80
        // gives 40 and so a circle, while an outdated height would round it wrongly.
        avatar->layoutIfNeeded();
        avatar->setCornerRadius(avatar->bounds().size.height / 2);
        avatar->setClipsToBounds(true);
        avatar->startGloveAnim();
        avatar->startBodyAnim();
        ViewAnimator::animate(kIntroFaceSeconds, [avatar] { avatar->setAlpha(1); });
    }
}

void FightViewController::introSpecials() {
    for (FightSide side : kSides) {
        const auto slots = getSpecialViews(side);
        for (size_t i = 0; i < slots.size(); ++i) {
            Control* slot = slots[i];
            if (!slot || slot->isHidden()) continue;
            // The delay equals the slot's index times the length of one fade, so slot 0 starts at
            // once and slot 2 after two lengths, each beginning as its neighbour ends. Slots were
            // made transparent by the initial refresh.
            ViewAnimator::animate(kIntroSlotSeconds, static_cast<double>(i) * kIntroSlotSeconds,
                                  kAnimationCurveLinear, [slot] { slot->setAlpha(1); });
        }
    }
}

void FightViewController::introBackground() {
    std::weak_ptr<int> alive = alive_;
    platform::RunLoop::main().dispatchAfter(kIntroBackgroundDelay, [this, alive] {
        // The token must be tested first, since reading imgBackground_ goes through a screen that
        // may be gone.
        if (alive.expired() || !imgBackground_) return;
        GfxHelper::fadeImageToImage(imgBackground_.get(), backgroundImage(false), backgroundImage(true),
                                    kIntroBackgroundSeconds);
    });
}

void FightViewController::introFighterBars() {
    const double screenWidth = Helper::getScreenSize().width;
    for (FightSide side : kSides) {
        // The opposite sign to introInit, so the two moves cancel out.
        const double dx = side == FightSide::Left ? screenWidth : -screenWidth;
        for (View* bar : slidingParts(side)) {
            if (!bar) continue;
            bar->layer().removeAllAnimations();
            ViewAnimator::animate(kIntroPanelSeconds, kIntroPanelDelay, kAnimationCurveEaseInOut,
                                  [bar, dx] { moveCentre(bar, dx, 0); });
        }
    }
}

void FightViewController::introPunchButtonPercents() {
    for (FightSide side : kSides) {
        const Fighter* f = fighter(side);
        if (!f) continue;
        for (int i = 0; i < kPunchTypeCount; ++i)
            if (auto* button = panel(side).buttons[static_cast<size_t>(i)].get())
                button->setPercentAnimated(f->punch(static_cast<PunchType>(i)).getAvailablePercent(),
                                           kIntroChargeSeconds, kIntroPanelDelay);
    }
}

void FightViewController::introCenterBar() {
    View* bar = imgCenterBar_.get();
    if (!bar) return;
    bar->layer().removeAllAnimations();
    const double height = bar->bounds().size.height;
    Label* time = lblRoundTime_.get();
    Label* round = lblRoundNo_.get();
    ViewAnimator::animate(
        kIntroPanelSeconds, kIntroCenterBarDelay, kAnimationCurveEaseInOut,
        [bar, height] { moveCentre(bar, 0, height); },
        [time, round, alive = std::weak_ptr<int>(alive_)](bool finished) {
            // Skips the labels when the slide was cut short or the bout has been torn down. The
            // token is also what guards the plain label pointers captured here.
            if (!finished || alive.expired()) return;
            ViewAnimator::animate(kIntroRoundLabelSeconds, [time, round] {
                if (time) time->setAlpha(1);
                if (round) round->setAlpha(1);
            });
        });
}

void FightViewController::introVs() {
    if (imgVs_) GfxHelper::popIn(imgVs_.get(), 0, 1.1, 1, kIntroPanelSeconds, kIntroVsDelay);
}

std::optional<std::string> FightViewController::helpKeyToShow(
    const std::function<bool(const std::string&)>& hidden, size_t playerSpecials) {
    // The order of the list is the order of teaching, and one panel at most is chosen per call. If
    // the first has been shown and the second has not, kHelpFightAuto is returned.
    for (const char* key : {kHelpFight, kHelpFightAuto, kHelpFightSpecial}) {
        // Wrapping the right side in std::string makes this compare text; two char pointers would
        // be compared by address. The panel on specials is passed over for a player who has none.
        if (key == std::string(kHelpFightSpecial) && playerSpecials == 0) continue;
        if (!hidden(key)) return std::string(key);
    }
    return std::nullopt;
}

void FightViewController::startTheFightWithHelpMessages() {
    const auto user = fightConfig_ ? fightConfig_->getUserFighter() : nullptr;
    const size_t specials = user ? user->specials().specials().size() : 0;
    const auto key = helpKeyToShow([this](const std::string& k) { return hasShownHelpPanel(k); }, specials);
    std::weak_ptr<int> alive = alive_;
    auto startRound = [this, alive] {
        if (!alive.expired()) startRoundOne();
    };
    // The round starts directly when there is nothing to show or displayHelpPanel returns false.
    // Otherwise the panel is handed startRound and the fight waits for it.
    if (!key || !displayHelpPanel(*key, true, startRound)) startRound();
}

void FightViewController::startRoundOne() {
    animateRoundImage(1, [this, alive = std::weak_ptr<int>(alive_)] {
        // The token comes first because the other two are members. fightStarted_ keeps startFight
        // from being called twice should the block run again.
        if (alive.expired() || !session_ || fightStarted_) return;
        fightStarted_ = true;
        session_->startFight();
    });
}

// --- Actions ---

void FightViewController::punchPressed(FightSide side, PunchType punch) {
    // Outside a running round the loop would ignore the press; the screen does not bother it.
    if (!session_ || !session_->isRunning()) return;
    Fighter* attacker = fighter(side);
    Fighter* defender = fighter(side == FightSide::Left ? FightSide::Right : FightSide::Left);
    if (!attacker || !defender) return;
    session_->handlePunchPress(*attacker, *defender, attacker->punch(punch));
}

void FightViewController::btnSpecialPressed(Control& slot) {
    if (!session_ || !session_->isRunning() || slot.isHidden() || !slot.isEnabled()) return;
    for (FightSide side : kSides) {
        // The slot's parent tells whose special was pressed, since both sides share this action.
        if (slot.superview() != panel(side).viewSpecialParent.get()) continue;
        Fighter* user = fighter(side);
        Fighter* opponent = fighter(side == FightSide::Left ? FightSide::Right : FightSide::Left);
        // Slots of a fighter the player does not control are ignored.
        if (!user || !opponent || !user->userFighter()) return;
        auto& specials = user->specials().specials();
        // Reverses the numbering in getSpecialViews: tag kFirstSpecialTag + 2 becomes index 2. The
        // range test below protects the lookup from a tag without a matching special.
        const int index = slot.tag() - kFirstSpecialTag;
        if (index < 0 || index >= static_cast<int>(specials.size())) return;
        // Passes the address of the fighter's own entry, which is why specials is taken by
        // reference: a copy would lose whatever the session changes in it.
        session_->handleSpecialPress(*user, *opponent, &specials[static_cast<size_t>(index)]);
        return;
    }
}

// Clamps the stored value first, then doubles it, and goes back to 1 once kFastestSpeed is
// reached. With a top speed of 4, for example, the cycle would be 1, 2, 4, 1.
int FightViewController::nextFightSpeed(int stored) {
    const int speed = FightSettings::clampFightSpeed(stored);
    return speed >= kFastestSpeed ? 1 : speed * 2;
}

void FightViewController::btnGameSpeedPressed() {
    P::play(SoundEffect::Click);
    if (UserSettings* s = settings()) s->setFightSpeed(nextFightSpeed(s->fightSpeed()));
    refreshGameSpeedButton();
}

void FightViewController::btnAutoPressed() {
    P::play(SoundEffect::Click);
    // Flips the stored setting; the label is then redrawn from that setting and not from a local
    // value. The vibration button works the same way.
    if (UserSettings* s = settings()) s->setFightAuto(!s->fightAuto());
    refreshAutoButton();
}

void FightViewController::btnVibratePressed() {
    P::play(SoundEffect::Click);
    if (UserSettings* s = settings()) s->setFightVibrate(!s->fightVibrate());
    refreshVibrateButton();
}

// --- Settings, names, round ---

void FightViewController::refreshGameSpeedButton() {
    const UserSettings* s = settings();
    if (lblGameSpeedValue_) lblGameSpeedValue_->setText(std::to_string(s ? s->fightSpeed() : 1) + "x");
}

void FightViewController::refreshToggle(Label* value, bool on) {
    if (!value) return;
    value->setText(on ? LanguageHelper::get("MiscYes") : LanguageHelper::get("MiscNo"));
    if (View* back = backing(value)) back->setBackgroundColour(Helper::colourFromRGB(on ? kYellow : kWhite));
}

void FightViewController::refreshAutoButton() {
    const UserSettings* s = settings();
    refreshToggle(lblAutoValue_.get(), s && s->fightAuto());
}

void FightViewController::refreshVibrateButton() {
    const UserSettings* s = settings();
    refreshToggle(lblVibrateValue_.get(), s && s->fightVibrate());
}

void FightViewController::flashAutoPlayWarning() {
    View* back = backing(lblAutoValue_.get());
    if (!back) return;
    // Ends an earlier flash so that a repeated warning starts from full red again. The fade
    // finishes on kYellow, the colour refreshToggle uses for a setting that is on.
    back->layer().removeAllAnimations();
    back->setBackgroundColour(Helper::colourFromRGB(kRed));
    ViewAnimator::animate(kAutoWarningSeconds,
                          [back] { back->setBackgroundColour(Helper::colourFromRGB(kYellow)); });
}

void FightViewController::refreshDetails(FightSide side, const Fighter& f) {
    SidePanel& p = panel(side);
    if (p.lblName) p.lblName->setText(f.nameInitial());
    if (p.imgFlag) {
        const auto flag = CountryFactory::sharedInstance().getFlagForCountry(f.countryCode());
        // An unknown country clears the picture, so a previous flag cannot stay beside the new
        // name.
        p.imgFlag->setImage(flag ? Image::named(*flag) : nullptr);
    }
}

void FightViewController::refreshLeftDetails(const Fighter& f) {
    refreshDetails(FightSide::Left, f);
}
void FightViewController::refreshRightDetails(const Fighter& f) {
    refreshDetails(FightSide::Right, f);
}

void FightViewController::refreshRoundDetails() {
    const FightTimer* timer = session_ ? session_->fightTimer() : nullptr;
    if (!timer) return;
    if (lblRoundTime_) lblRoundTime_->setText(timer->getCurrentRoundTimeString());
    if (lblRoundNo_) lblRoundNo_->setText(timer->getCurrentRoundNoString());
}

// --- Buttons and slots ---

void FightViewController::setFightButtonsEnabled(bool enabled) {
    for (FightSide side : kSides) {
        for (auto& button : panel(side).buttons)
            if (button) button->setEnabled(enabled);
        // Hidden slots have no special behind them and are left as they are.
        for (Control* slot : getSpecialViews(side))
            if (slot && !slot->isHidden()) slot->setEnabled(enabled);
    }
}

void FightViewController::refreshPunchButtons(FightSide side, const Fighter& f) {
    for (int i = 0; i < kPunchTypeCount; ++i) {
        RKPunchProgressButton* button = panel(side).buttons[static_cast<size_t>(i)].get();
        if (!button) continue;
        const FighterPunch& punch = f.punch(static_cast<PunchType>(i));
        // Hands over the punch's charge and its damage, energy and accuracy texts, each with a
        // flag for an available bonus. The energyAvailable argument tells whether the fighter can
        // pay for the punch at this moment.
        button->setTitle(LanguageHelper::get(kPunchTitleKeys[i]), f.userFighter(),
                         punch.getAvailablePercent(), punch.getDamageString(), punch.isDamageBonusAvailable(),
                         punch.getEnergyString(), punch.isEnergyBonusAvailable(),
                         f.energy().energyAvailable(punch.getEnergy()), punch.getAccuracyString(),
                         punch.isAccuracyBonusAvailable());
    }
}

void FightViewController::refreshPunchButtons(const Fighter& left, const Fighter& right) {
    refreshPunchButtons(FightSide::Left, left);
    refreshPunchButtons(FightSide::Right, right);
}

void FightViewController::refreshAllSpecials(bool initial) {
    for (FightSide side : kSides)
        if (Fighter* f = fighter(side)) refreshSpecials(side, *f, initial);
}

void FightViewController::refreshSpecials(FightSide side, Fighter& f, bool initial) {
    // Taken by reference, because refreshSpecialView may call disable on the entry.
    auto& specials = f.specials().specials();
    const auto slots = getSpecialViews(side);
    for (size_t i = 0; i < slots.size(); ++i) {
        Control* slot = slots[i];
        if (!slot) continue;
        // Visibility is decided on the initial pass alone. With two specials, slots 0 and 1 are
        // shown and the rest hidden.
        if (initial) slot->setHidden(i >= specials.size());
        if (i < specials.size()) refreshSpecialView(*slot, specials[i], initial, side, f.userFighter());
    }
}

// The first matching case wins. A used special flies out whatever its trigger, one without a
// manual trigger reads MiscAuto even while in use, and a manual one that is neither in use nor
// available keeps its last look.
void FightViewController::refreshSpecialView(Control& slot, FighterSpecial& special, bool initial,
                                             FightSide side, bool user) {
    auto* text = slot.viewWithTag<Label>(kSpecialTextTag);
    if (special.isUsed()) {
        slot.setEnabled(false);
        special.disable();
        flySlotOut(slot, side);
    } else if (!special.manualTrigger()) {
        slot.setBackgroundColour({1.0 / 3, 1.0 / 3, 1.0 / 3, 1});
        if (text) text->setText(LanguageHelper::get("MiscAuto"));
    } else if (special.isInUse()) {
        slot.setBackgroundColour(Helper::colourFromRGB(kSlotInUse));
        if (text) text->setText(Helper::intervalToMMSS(special.inUseTime()));
    } else if (special.isAvailable()) {
        slot.setBackgroundColour(Helper::colourFromRGB(kSlotAvailable));
        if (text) text->setText(user ? LanguageHelper::get("MiscTap") : LanguageHelper::get("MiscCpu"));
    }
    // The icon and the starting transparency belong to the initial pass. Repeating them later
    // would make a visible slot vanish on an ordinary refresh.
    if (!initial) return;
    if (auto* icon = slot.viewWithTag<ImageView>(kSpecialIconTag)) {
        const auto name = SpecialAbilityHandler::getSpecialIcon(special.specialType(), false);
        icon->setImage(name ? Image::named(*name) : nullptr);
    }
    // introSpecials fades the slot in from here, so the initial pass has to come before it; the
    // other way round the slot would be left invisible.
    slot.setAlpha(0);
}

void FightViewController::flySlotOut(Control& slot, FightSide side) {
    // Slots on the left move right and those on the right move left, so both leave towards the
    // middle.
    const double dx = side == FightSide::Left ? kSlotFlyOutDistance : -kSlotFlyOutDistance;
    Control* view = &slot;
    ViewAnimator::animate(kSlotFlyOutSeconds, [view, dx] {
        view->setAlpha(0);
        moveCentre(view, dx, 0);
    });
}

void FightViewController::showPunchUnavailable(const Fighter& f, const FighterPunch& punch) {
    if (auto* button = getPunchButton(f, punch)) button->unavailableAnim();
}

void FightViewController::flashPunchButton(const Fighter& f, const FighterPunch& punch) {
    if (auto* button = getPunchButton(f, punch)) button->animFlash();
}

void FightViewController::showButtonAction(PunchResultType result, FightSide side, PunchType punch,
                                           bool fullSize) {
    RKPunchProgressButton* button = getPunchButton(side, punch);
    if (!button) return;
    const auto look = resultLook(result);
    // A result without a look still reaches the button, with a transparent colour and an empty
    // word.
    button->showPunchResult(look ? Helper::colourFromRGB(look->colour) : platform::Colour{0, 0, 0, 0},
                            kWordColour, look ? LanguageHelper::get(look->key) : std::string(), fullSize,
                            kResultSeconds);
}

// --- Faces, health, energy ---

void FightViewController::showAvatarAction(PunchResultType result, float damage, float remaining,
                                           FightSide avatarSide) {
    RKAvatarView* avatar = panel(avatarSide).avatar.get();
    if (!avatar) return;
    const auto look = resultLook(result);
    // The cast drops the fraction, so damage of 12.9 is shown as 12. The remaining health goes
    // separately to the call below, which sets the state of the face.
    avatar->hitAnimationMsg(look ? LanguageHelper::get(look->key) : std::string(), static_cast<int>(damage),
                            platform::Colour{0, 0, 0, 1}, kWordColour,
                            look ? Helper::colourFromRGB(look->colour) : platform::Colour{0, 0, 0, 0},
                            kResultSeconds);
    avatar->handleDamageBasedOnHealthPercentRemaining(remaining);
}

void FightViewController::showKnockdown(const Fighter& f) {
    if (auto* avatar = getFighterAvatar(f)) avatar->knockdownAnim();
}

void FightViewController::showGetUp(const Fighter& f) {
    if (auto* avatar = getFighterAvatar(f)) avatar->getUpAnim();
}

void FightViewController::initCircleBars(CircularProgressView* ring, CircularProgressView* underlay) {
    for (CircularProgressView* bar : {ring, underlay}) {
        if (!bar) continue;
        bar->lineWidth = 6;
        bar->startAngle = -M_PI / 2;  // the top
        bar->setProgress(0);
    }
    if (ring) {
        // The ring's track is clear so that it does not cover the underlay's white progress; the
        // faint track is drawn by the underlay.
        ring->trackColour = {0, 0, 0, 0};
        ring->progressColour = Helper::colourFromRGB(kRed);
    }
    if (underlay) {
        underlay->trackColour = {1, 1, 1, 0.1};
        underlay->progressColour = {1, 1, 1, 1};
    }
}

void FightViewController::setDamageBars(CircularProgressView* ring, CircularProgressView* underlay,
                                        double fraction, double duration) {
    // The ring takes half the time of the underlay: with a duration of 1 the red arrives after 0.5
    // and the white after 1, which leaves the difference visible for a moment. A duration of 0
    // sets both without animation.
    const bool animated = duration > 0;
    if (ring) ring->setProgress(fraction, animated, duration / 2);
    if (underlay) underlay->setProgress(fraction, animated, duration);
}

void FightViewController::refreshDamageBar(FightSide side) {
    const Fighter* f = fighter(side);
    if (!f) return;
    SidePanel& p = panel(side);
    // Despite its name, getDamagePercent is used here as the share of health left. A share of 0.75
    // with a defence damage of 200 makes the counter run to 150.
    const double remaining = f->getDamagePercent();
    setDamageBars(p.circleDamage.get(), p.circleUnderlay.get(), remaining, kHealthSeconds);
    if (p.lblDmgCounter)
        p.lblDmgCounter->countFromCurrentValueTo(std::round(remaining * f->defense().damage()),
                                                 kHealthSeconds);
}

void FightViewController::refreshLeftDamageBar() {
    refreshDamageBar(FightSide::Left);
}
void FightViewController::refreshRightDamageBar() {
    refreshDamageBar(FightSide::Right);
}

void FightViewController::refreshEnergy(FightSide side) {
    const Fighter* f = fighter(side);
    SidePanel& p = panel(side);
    if (!f || !p.barEnergy) return;
    // The bar gets its new target before its current position is read. At a shown share of 0.5 and
    // a capacity of 80 the labels read 40, so they catch up with the energy over repeated calls.
    p.barEnergy->setDisplayLinkPercent(f->energy().getEnergyAsPercent(), side == FightSide::Left);
    // The number follows the eased bar, not the energy itself.
    const std::string shown = std::to_string(
        static_cast<long>(std::lround(p.barEnergy->getCurrentPercent() * f->energy().capacity())));
    for (Label* label : {p.lblEnergyTitle.get(), p.lblEnergyTitleFlash.get()})
        if (label) label->setText(shown);
}

void FightViewController::refreshEnergyBars() {
    for (FightSide side : kSides) refreshEnergy(side);
}

void FightViewController::highlightLabel(FightSide side, float duration, float delay) {
    Label* label = energyFlashLabel(side);
    if (!label) return;
    // Stops a flash still in progress, then shows the label at full strength, since introInit or
    // an earlier flash may have left it hidden.
    label->layer().removeAllAnimations();
    label->setHidden(false);
    label->setAlpha(1);
    ViewAnimator::animate(
        duration, delay, kAnimationCurveEaseOut, [label] { label->setAlpha(0); },
        [weak = std::weak_ptr<View>(label->shared_from_this())](bool finished) {
            // The weak pointer covers a label that is gone by the time the fade ends. An
            // interrupted fade does not hide the label, as a newer flash may be using it.
            if (auto view = weak.lock(); view && finished) view->setHidden(true);
        });
}

// --- Sound, haptics, flashes ---

void FightViewController::playFightSound(FightSound sound) {
    // A plain cast, so the numbers in FightSound have to agree with the sound effect ids.
    P::play(static_cast<SoundEffectId>(sound));
}

void FightViewController::vibrateIfEnabled(int strength) {
    const UserSettings* s = settings();
    if (!s || !s->fightVibrate()) return;
    // Strengths outside 0 to 2 are pulled to the nearest end before the cast, so 5 becomes 2 and
    // -1 becomes 0.
    Helper::vibrateFeedback(static_cast<platform::ImpactStyle>(std::clamp(strength, 0, 2)));
}

void FightViewController::startNormalFlashes() {
    if (flashes_) flashes_->startNormal();
}

void FightViewController::startKnockdownFlashes() {
    if (flashes_) flashes_->startKnockdown();
}

void FightViewController::stopFlashes() {
    if (flashes_) flashes_->stop();
}

// --- Rounds, counts and the end ---

void FightViewController::animateRoundImage(int round, FightBlock completion) {
    // An earlier round image is cancelled before it is replaced. The new one is kept in the member
    // so that teardown can cancel it too.
    if (roundImage_) roundImage_->cancel();
    roundImage_ = FightRoundImage::animate(view(), round, std::move(completion));
}

void FightViewController::showKnockdownCount(const Fighter& f, int count, float durationPerCount,
                                             FightBlock completion) {
    const auto side = sideOf(f);
    View* container = side ? faceContainer(*side) : nullptr;
    // With no face to draw on, the count is skipped but its completion runs at once, so a bout
    // waiting for it can go on. fadeOutLoser follows the same rule.
    if (!container) {
        if (completion) completion();
        return;
    }
    // One count at a time: the old one is stopped before the member is overwritten, as nothing
    // here could reach it afterwards.
    if (countdown_) countdown_->cancel();
    countdown_ = KnockoutCountdown::initWithView(*container);
    countdown_->doCountdownToCount(count, durationPerCount, std::move(completion));
}

void FightViewController::fadeOutLoser(const Fighter& f, FightBlock completion) {
    const auto side = sideOf(f);
    View* container = side ? faceContainer(*side) : nullptr;
    if (!container) {
        if (completion) completion();
        return;
    }
    // The block runs once, when the fade ends, is cut short, or the screen goes first.
    fadeCompletion_ = std::move(completion);
    // Clears old animations and restores full size and opacity, so the fade starts from a normal
    // face whatever state it was in.
    container->layer().removeAllAnimations();
    container->setTransform(AffineTransform::identity());
    container->setAlpha(1);
    ViewAnimator::animate(
        kFadeOutSeconds,
        [container] {
            container->setTransform(AffineTransform::makeScale(kFadeOutScale, kFadeOutScale));
            container->setAlpha(0);
        },
        [this, alive = std::weak_ptr<int>(alive_)](bool) {
            // An expired token means teardown has run and has already dealt with the waiting
            // block.
            if (alive.expired()) return;
            if (auto block = std::move(fadeCompletion_)) {
                // The member is emptied before the call, so if the block starts another fade or
                // closes the screen, it is not run a second time.
                fadeCompletion_ = nullptr;
                block();
            }
        });
}

void FightViewController::showScorecardScreen() {
    stopFlashes();
    // The statistics are fetched before vcShow runs, because leaving this screen drops session_.
    // The next screen shares them and the config; without a session there is nothing to show and
    // the screen stays.
    if (session_)
        vcShow(GameViewFactory::scorecardViewWithConfig(fightConfig_, session_->sharedFightStats()));
}

void FightViewController::showFightStatsScreen() {
    stopFlashes();
    if (session_) vcShow(GameViewFactory::fightStatsWithConfig(fightConfig_, session_->sharedFightStats()));
}

}  // namespace velmora

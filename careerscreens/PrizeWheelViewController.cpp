// The wheel's prizes, spin, ticks and claim.
#include "careerscreens/PrizeWheelViewController.h"

#include <cmath>
#include <numbers>

#include "career/UserManager.h"
#include "career/UserStats.h"
#include "foundation/GameKeyFactory.h"
#include "foundation/Helper.h"
#include "foundation/HelperMaths.h"
#include "foundation/LanguageHelper.h"
#include "foundation/ServerDateSession.h"
#include "platform/runloop/RunLoop.h"
#include "platform/ui/BasicAnimation.h"
#include "platform/ui/GeometryOps.h"
#include "platform/ui/Layer.h"
#include "platform/ui/SpinAnimation.h"
#include "platform/ui/ViewAnimator.h"
#include "shell/ScreenParts.h"

namespace velmora {

using namespace platform::ui;
using P = ScreenParts;

namespace {

constexpr double kRadiansToDegrees = 57.29577951308232;
constexpr double kSectionDegrees = 360.0 / PrizeWheelViewController::kSections;

void setRotation(View& view, double radians) {
    ViewAnimator::performWithoutAnimation([&] { view.setTransform(AffineTransform::makeRotation(radians)); });
}

}  // namespace

PrizeWheelViewController::PrizeWheelViewController() : sections_(kSections) {
    declareOutlet("lblTitle", lblTitle_);
    declareOutlet("imgPrizeBackground", imgPrizeBackground_);
    declareOutlet("imgPrizePointer", imgPrizePointer_);
    declareOutlet("imgPrizeOverlay", imgPrizeOverlay_);
    declareOutlet("viewWheel", viewWheel_);
    for (int k = 0; k < kSections; ++k)
        declareOutlet("viewWheelSection" + std::to_string(k + 1), sections_[static_cast<size_t>(k)]);
    declareOutlet("btnSpin", btnSpin_);
    declareOutlet("btnClaim", btnClaim_);
    bindAction("btnSpinPressed", [this](Control&) { btnSpinPressed(); });
    bindAction("btnClaim", [this](Control&) { btnClaim(); });
}

void PrizeWheelViewController::viewDidLoad() {
    RKViewController::viewDidLoad();
    particles_ = ParticleFactory::buildParticlesDefault();
}

void PrizeWheelViewController::viewWillAppear(bool animated) {
    RKViewController::viewWillAppear(animated);
    if (btnSpin_)
        if (Label* label = btnSpin_->getLabel()) label->setText(LanguageHelper::get("PrizeWheel_Spin"));
    if (lblTitle_)
        lblTitle_->setText(LanguageHelper::get(daily_ ? "Message_DailyTitle" : "Message_HourlyTitle"));
    // A wheel already spun keeps its prize on show until it is claimed.
    if (!prizeWon_) resetWheel();
}

void PrizeWheelViewController::viewDidAppear(bool animated) {
    RKViewController::viewDidAppear(animated);
    if (!prizeWon_) animateOverlayPreSpin();
}

void PrizeWheelViewController::viewWillDisappear(bool animated) {
    RKViewController::viewWillDisappear(animated);
    if (imgPrizeOverlay_) imgPrizeOverlay_->layer().removeAllAnimations();
}

void PrizeWheelViewController::resetWheel() {
    prizes_ = PrizeContainer::buildRewards(daily_, reputation_);
    Helper::shuffle(prizes_);
    addRewardsToWheel();
    if (viewWheel_) {
        viewWheel_->layer().removeAllAnimations();
        setRotation(*viewWheel_, 0);
    }
    if (btnClaim_) btnClaim_->setHidden(true);
    if (btnSpin_) btnSpin_->setHidden(false);
    prizeWon_.reset();
    claimShown_ = false;
    lastSectionTime_ = 0;
}

void PrizeWheelViewController::addRewardsToWheel() {
    for (size_t k = 0; k < sections_.size() && k < prizes_.size(); ++k) {
        View* section = sections_[k].get();
        if (!section) continue;
        setRotation(*section, -static_cast<double>(k) * kSectionDegrees / kRadiansToDegrees);
        P::setImage(section, kSectionImageTag, prizes_[k].imageName());
    }
}

int PrizeWheelViewController::sectionForRotation(double degrees) {
    double d = std::fmod(degrees, 360.0);
    if (d < 0) d += 360;
    return static_cast<int>((d + kSectionDegrees / 2) / kSectionDegrees) % kSections;
}

int PrizeWheelViewController::getSection() const {
    if (!viewWheel_) return 0;
    return sectionForRotation(SpinAnimation::shownRotation(*viewWheel_) * kRadiansToDegrees);
}

void PrizeWheelViewController::btnSpinPressed() {
    if (prizeWon_ || prizes_.empty()) return;  // one spin a visit
    P::play(SoundEffect::Click);
    if (btnSpin_) btnSpin_->setHidden(true);
    animateOverlaySpin();
    turn_ = HelperMaths::randomInt(kMinTurn, kMaxTurn);
    // The prize is settled now, with the next reward time: nothing later can lose or repeat it.
    prizeWon_ = prizes_[static_cast<size_t>(sectionForTurn(turn_))];
    scheduleNextReward();
    prizeWon_->credit(career());
    lastSectionTime_ = getSection();
    std::weak_ptr<ViewController> weak = weak_from_this();
    displayLink_ = std::make_unique<DisplayLink>(weak, [this](double seconds) { refresh(seconds); });
    displayLink_->start();
    if (!viewWheel_) return animationDidStop(false);
    SpinAnimation::spin(*viewWheel_, -turn_ / kRadiansToDegrees, spinSeconds(turn_), kRotationKey,
                        [this, weak](bool finished) {
                            if (weak.lock()) animationDidStop(finished);
                        });
}

void PrizeWheelViewController::scheduleNextReward() {
    const auto now = ServerDateSession::sharedInstance().getServerDate();
    std::optional<Date> next;
    if (now) next = now->addingSeconds(daily_ ? kDaySeconds : kHourSeconds);
    if (daily_)
        GameKeyFactory::setNextDailyRewardDate(next);
    else
        GameKeyFactory::setNextHourlyRewardDate(next);
    career().userStats()->addOrIncInt(STAT_TYPE_GAME,
                                      daily_ ? STATS_GAME_DAILY_REWARDS : STATS_GAME_HOURLY_REWARDS, 1);
}

void PrizeWheelViewController::refresh(double) {
    const int section = getSection();
    if (section == lastSectionTime_) return;
    P::play(SoundEffect::WheelTick);
    lastSectionTime_ = section;
}

void PrizeWheelViewController::animationDidStop(bool finished) {
    if (!prizeWon_ || claimShown_) return;
    if (!finished && viewWheel_) {
        // Cut short: the wheel rests where the prize is.
        viewWheel_->layer().removeAnimation(kRotationKey);
        setRotation(*viewWheel_, -turn_ / kRadiansToDegrees);
    }
    showClaim();
}

void PrizeWheelViewController::showClaim() {
    claimShown_ = true;
    if (displayLink_) displayLink_->stop();
    displayLink_.reset();
    if (!btnClaim_) return;
    ParticleFactory::explodeAtPoint(
        &view(), btnClaim_->convertPointToView(centreOf(btnClaim_->bounds()), &view()), particles_);
    if (auto* icon = btnClaim_->viewWithTag<ImageView>(RKButton::kIconTag))
        icon->setImageNamed(prizeWon_->imageName());
    P::play(prizeWon_->isMoneyReward() ? SoundEffect::CashRegister : SoundEffect::LevelUp1);
    if (Label* label = btnClaim_->getLabel()) label->setText(prizeWon_->claimText());
    btnClaim_->setHidden(false);
}

void PrizeWheelViewController::btnClaim() {
    if (claimed_ || !prizeWon_) return;
    claimed_ = true;
    P::play(SoundEffect::Click);
    vcBack();
}

void PrizeWheelViewController::animateOverlayPreSpin() {
    if (!imgPrizeOverlay_) return;
    imgPrizeOverlay_->layer().removeAllAnimations();
    imgPrizeOverlay_->setImageNamed("PrizeWheelOverlay0");
    std::weak_ptr<ViewController> weak = weak_from_this();
    platform::RunLoop::main().dispatchAfter(0.5, [this, weak] {
        if (!weak.lock() || prizeWon_ || !imgPrizeOverlay_) return;
        imgPrizeOverlay_->setImageNamed("PrizeWheelOverlay1");
        BasicAnimation blink("opacity");
        blink.from = 1.0;
        blink.to = 0.2;
        blink.duration = 0.2;
        blink.autoreverses = true;
        blink.repeatCount = Animation::kEndless;
        imgPrizeOverlay_->layer().addAnimation(blink, kOverlayKey);
    });
}

void PrizeWheelViewController::animateOverlaySpin() {
    if (!imgPrizeOverlay_) return;
    imgPrizeOverlay_->layer().removeAllAnimations();
    imgPrizeOverlay_->setImageNamed("PrizeWheelOverlayAll");
    BasicAnimation fade("opacity");
    fade.to = 0.0;
    fade.duration = 1.0;
    fade.autoreverses = true;
    fade.repeatCount = Animation::kEndless;
    imgPrizeOverlay_->layer().addAnimation(fade, kOverlayKey);
}

}  // namespace velmora

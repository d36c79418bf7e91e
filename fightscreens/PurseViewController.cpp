// The purse screen.
#include "fightscreens/PurseViewController.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "fight/Fighter.h"
#include "fightscreens/FightLooks.h"
#include "foundation/Helper.h"
#include "foundation/LanguageHelper.h"
#include "platform/log/Log.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ViewAnimator.h"
#include "shell/GameViewFactory.h"
#include "shell/SoundEffectFactory.h"
#include "shell/effects/GfxHelper.h"

namespace velmora {

using namespace platform::ui;

namespace {

// Plays the end of a fight night. Before the screen shows, the result line is chosen and the
// panels are made clear; once it is visible, the amounts pop in and count up on a timer and
// Continue appears last. Continue sends a purse with something in it off in a burst of particles,
// while an empty one leaves at once. Leaving pops to the hub or inbox if it is on the stack, or
// rebuilds the stack with a fresh one on top.
constexpr const char* kHub = "BoxingViewController";
constexpr const char* kInbox = "MessagesViewController";
// The screens of a fight night, from the opponent list to this one.
const std::vector<std::string> kRoadScreens = {"OpponentViewController",   "FighterCompareViewController",
                                               "FightViewController",      "ScorecardViewController",
                                               "FightStatsViewController", "PurseViewController"};

// The largest finite float, held in a double: converting it back to float cannot overflow, as the
// largest double would.
constexpr double kForever = std::numeric_limits<float>::max();

}  // namespace

PurseViewController::PurseViewController() {
    declareOutlet("imgSunray1", imgSunray1_);
    declareOutlet("imgSunray2", imgSunray2_);
    declareOutlet("imgChamp", imgChamp_);
    declareOutlet("lblResult", lblResult_);
    declareOutlet("moneyPanel", moneyPanel_);
    declareOutlet("lblMoney", lblMoney_);
    declareOutlet("shardOffPanel", shardOffPanel_);
    declareOutlet("lblShardOff", lblShardOff_);
    declareOutlet("shardDefPanel", shardDefPanel_);
    declareOutlet("lblShardDef", lblShardDef_);
    declareOutlet("shardFitPanel", shardFitPanel_);
    declareOutlet("lblShardFit", lblShardFit_);
    declareOutlet("shardMedlaPanel", shardMedlaPanel_);
    declareOutlet("lblShardMedal", lblShardMedal_);
    declareOutlet("btnContinue", btnContinue_);
    bindAction("btnContinuePressed", [this](Control&) { btnContinuePressed(); });
}

template <class Step>
void PurseViewController::later(double seconds, Step step) {
    // The steps capture a bare this, so a step runs only if the weak pointer can still be locked,
    // and the locked copy keeps the screen alive until the step returns. Without it, a step due
    // after the screen was popped would touch freed memory.
    std::weak_ptr<ViewController> weak = weak_from_this();
    platform::RunLoop::main().dispatchAfter(seconds, [weak, step] {
        if (auto self = weak.lock()) step();
    });
}

void PurseViewController::viewDidLoad() {
    RKViewController::viewDidLoad();
    particles_ = ParticleFactory::buildParticlesDefault();
}

void PurseViewController::languageSetup() {
    FightLooks::setButtonCaption(view(), "btnContinue", LanguageHelper::get("MiscContinue"));
}

void PurseViewController::viewWillAppear(bool animated) {
    RKViewController::viewWillAppear(animated);
    setResultText();
    introInit();
}

void PurseViewController::viewDidAppear(bool animated) {
    RKViewController::viewDidAppear(animated);
    doIntro();
}

FightReward PurseViewController::rewards() const {
    if (!fightConfig_) return {};
    auto user = fightConfig_->getUserFighter();
    auto package = fightConfig_->getRewardPackageForFighter(user.get());
    return package ? *package : FightReward{};
}

// goBack looks this name up on the stack and, when the lookup fails, builds a new screen from the
// same isEvent_ flag, so both choices have to change together.
const char* PurseViewController::returnTarget() const {
    return isEvent_ ? kHub : kInbox;
}

void PurseViewController::setResultText() {
    if (!fightConfig_ || !lblResult_) return;
    if (fightConfig_->didUserWin())
        lblResult_->setText(LanguageHelper::get("Purse_Winner"));
    else if (fightConfig_->didUserDraw())
        lblResult_->setText(LanguageHelper::get("Purse_Draw"));
    else if (fightConfig_->didUserLose())
        lblResult_->setText(LanguageHelper::get("Purse_Loser"));
}

void PurseViewController::introInit() {
    // The casts give the braced list one element type, which the range-for needs to deduce it.
    // Without the zero alpha, finished panels would show during the transition and then jump back
    // to small and clear when the intro starts.
    for (View* v : {static_cast<View*>(lblResult_.get()), moneyPanel_.get(), shardOffPanel_.get(),
                    shardDefPanel_.get(), shardFitPanel_.get(), shardMedlaPanel_.get(),
                    static_cast<View*>(imgSunray1_.get()), static_cast<View*>(imgSunray2_.get())})
        if (v) v->setAlpha(0);
    if (imgChamp_) imgChamp_->setHidden(true);
    if (btnContinue_) btnContinue_->setHidden(true);
    continued_ = false;
    if (lblMoney_)
        lblMoney_->format = [](double v) {
            return Helper::commasToMoney(static_cast<int64_t>(std::llround(v)));
        };
    for (CountingLabel* label :
         {lblShardOff_.get(), lblShardDef_.get(), lblShardFit_.get(), lblShardMedal_.get()})
        if (label)
            label->format = [](double v) {
                return FightLooks::countOrDash(static_cast<int64_t>(std::llround(v)));
            };
}

void PurseViewController::showSunRays(bool show, double duration) {
    if (!show) return;
    GfxHelper::rotateView(imgSunray1_.get(), 10, 360, kForever);
    GfxHelper::rotateView(imgSunray2_.get(), 20, -360, kForever);
    ViewAnimator::animate(duration, [this] {
        if (imgSunray1_) imgSunray1_->setAlpha(0.15);
        if (imgSunray2_) imgSunray2_->setAlpha(0.10);
    });
}

void PurseViewController::popinReward(View* view, double seconds) {
    if (!view) return;
    // The starting state is set outside any animation, or the view would first glide down to 0.6
    // and clear. The animation then ends at the default transform, so the view finishes at its own
    // size.
    ViewAnimator::performWithoutAnimation([view] {
        view->setTransform(AffineTransform::makeScale(kPopFromScale, kPopFromScale));
        view->setAlpha(0);
    });
    ViewAnimator::animate(seconds, [view] {
        view->setTransform(AffineTransform());
        view->setAlpha(1);
    });
}

void PurseViewController::countIn(CountingLabel* label, View* panel, int64_t amount) {
    if (label) label->countFrom(0, static_cast<double>(amount), kCountSeconds);
    popinReward(panel, kPopSeconds);
}

void PurseViewController::doIntro() {
    if (!fightConfig_) return;
    const FightReward purse = rewards();
    showSunRays(fightConfig_->didUserWin(), kPopSeconds);
    popinReward(lblResult_.get(), kPopSeconds);
    if (showChamp_ && imgChamp_) {
        imgChamp_->setAlpha(0);
        imgChamp_->setHidden(false);
        ViewAnimator::animate(kPopSeconds, [this] { imgChamp_->setAlpha(1); });
    }
    // Times run from the start of the intro, not from the previous step: money at 0.05 seconds,
    // shards at 0.15, medals at 0.35. A count lasts 0.5, so the medals finish near 0.85, while
    // Continue is already there from 0.5.
    later(kMoneyAt, [this, purse] {
        countIn(lblMoney_.get(), moneyPanel_.get(), purse.money());
        SoundEffectFactory::sharedInstance().playEffect(SoundEffect::LevelUp1);
    });
    later(kShardsAt, [this, purse] {
        countIn(lblShardOff_.get(), shardOffPanel_.get(), purse.shardsOff());
        countIn(lblShardDef_.get(), shardDefPanel_.get(), purse.shardsDef());
        countIn(lblShardFit_.get(), shardFitPanel_.get(), purse.shardsFit());
    });
    later(kMedalsAt,
          [this, purse] { countIn(lblShardMedal_.get(), shardMedlaPanel_.get(), purse.medals()); });
    // A press handled before this step runs has already set continued_; the check keeps the button
    // from coming back during the outro.
    later(kContinueAt, [this] {
        if (btnContinue_ && !continued_) btnContinue_->setHidden(false);
    });
}

void PurseViewController::btnContinuePressed() {
    if (continued_) return;
    continued_ = true;
    platform::logLine("Continue");
    if (btnContinue_) btnContinue_->setHidden(true);
    doOutro();
}

void PurseViewController::doOutro() {
    const FightReward purse = rewards();
    // One positive amount is enough for the burst: a purse of 0 money and 1 medal still waits 0.5
    // seconds so the particles can be seen, while a purse of zeros leaves immediately.
    if (purse.money() > 0 || purse.shardsFit() > 0 || purse.shardsDef() > 0 || purse.shardsOff() > 0 ||
        purse.medals() > 0) {
        View& root = view();
        ParticleFactory::explodeAtPoint(&root, root.center(), particles_);
        SoundEffectFactory::sharedInstance().playEffect(SoundEffect::CashRegister);
        later(kReturnDelay, [this] { goBack(); });
        return;
    }
    goBack();
}

void PurseViewController::goBack() {
    if (ViewController* stacked = getViewControllerIfOnStack(returnTarget())) {
        popToController(stacked, true);
        return;
    }
    // No hub or inbox below the fight night: its screens give way to a fresh one, so the
    // player is never left on a screen without a way on.
    NavigationController* nav = navigation();
    if (!nav) return;
    // Copies the stack from the bottom and stops at the first fight-night screen, dropping
    // whatever lies above it too. A stack of one other screen, the opponent list, the fight and
    // this screen keeps just that one screen, and the new hub or inbox goes on top.
    std::vector<std::shared_ptr<ViewController>> kept;
    for (const auto& vc : nav->viewControllers()) {
        const bool road =
            std::find(kRoadScreens.begin(), kRoadScreens.end(), vc->className()) != kRoadScreens.end();
        if (road) break;
        kept.push_back(vc);
    }
    auto next = isEvent_ ? GameViewFactory::boxingView() : GameViewFactory::messagesView();
    // Checked before the stack is touched, so a failed build leaves the player here with the
    // missing-screen notice.
    if (!next) {
        displayScreenMissing();
        return;
    }
    kept.push_back(std::move(next));
    // This screen leaves the stack inside its own action: it stays alive until the next turn.
    platform::RunLoop::main().post([self = shared_from_this()] {});
    nav->setViewControllers(std::move(kept), true);
}

}  // namespace velmora

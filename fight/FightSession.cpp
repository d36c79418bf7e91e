// The fight loop of one bout.
#include "fight/FightSession.h"

#include <algorithm>
#include <cmath>

#include "fight/UnsettledFight.h"
#include "foundation/HelperMaths.h"
#include "platform/runloop/RunLoop.h"

namespace velmora {

std::shared_ptr<FightSession> FightSession::create(FightConfigPtr config,
                                                   std::weak_ptr<FightSessionDelegate> delegate) {
    return std::shared_ptr<FightSession>(new FightSession(std::move(config), std::move(delegate)));
}

FightSession::FightSession(FightConfigPtr config, std::weak_ptr<FightSessionDelegate> delegate)
    : fightConfig_(std::move(config)),
      delegate_(std::move(delegate)),
      settings_(FightSettings::career(fightConfig_->careerHandle())) {}

FightSession::~FightSession() {
    if (frameDriver_) frameDriver_->stop();
}

void FightSession::setFrameDriver(std::shared_ptr<FrameDriver> driver) {
    if (frameDriver_ && clockRunning_) frameDriver_->stop();
    frameDriver_ = std::move(driver);
    if (frameDriver_ && clockRunning_) frameDriver_->start(weak_from_this());
}

void FightSession::setSettings(std::shared_ptr<FightSettings> settings) {
    settings_ = std::move(settings);
}

int FightSession::speed() const {
    return FightSettings::clampFightSpeed(settings_ ? settings_->fightSpeed() : 1);
}

bool FightSession::autoPlayOn() const {
    return settings_ && settings_->fightAuto();
}

// --- Set-up and the first bell ---

void FightSession::initFight() {
    if (state_ != State::Created || !fightConfig_ || !fightConfig_->fighterLeft() ||
        !fightConfig_->fighterRight())
        return;
    FightConfig& config = *fightConfig_;
    cpu_ = config.getCpuFighter();
    if (!cpu_) cpu_ = config.fighterLeft();
    user_ = cpu_ == config.fighterLeft() ? config.fighterRight() : config.fighterLeft();

    fightTimer_ =
        std::make_unique<FightTimer>(config.getRoundCount(), static_cast<float>(config.getRoundDuration()));
    cpuAi_ = std::make_unique<CpuAi>(cpu_, user_);
    fightStats_ = std::make_shared<FightStats>(config.fighterLeft(), config.fighterRight());
    userAutoAi_ = std::make_unique<CpuAi>(user_, cpu_);
    state_ = State::Ready;

    if (auto d = delegate()) {
        d->refreshGameSpeedButton();
        d->refreshAutoButton();
        d->refreshVibrateButton();
        d->refreshLeftDetails(leftFighter());
        d->refreshRightDetails(rightFighter());
        d->refreshRoundDetails();
        d->refreshAllSpecials(true);
    }
}

void FightSession::startFight() {
    if (state_ != State::Ready) return;
    if (auto d = delegate()) d->playFightSound(FightSound::RoundBegin);
    leftFighter().startFight();
    rightFighter().startFight();
    state_ = State::Running;
    ++step_;
    startDisplayLink();
    if (auto d = delegate()) {
        d->setFightButtonsEnabled(true);
        d->startNormalFlashes();
    }
}

// --- The frame driver ---

void FightSession::startDisplayLink() {
    if (clockRunning_) return;  // one driver at a time
    clockRunning_ = true;
    if (frameDriver_) frameDriver_->start(weak_from_this());
    if (auto d = delegate()) d->startDisplayLink();
}

void FightSession::stopDisplayLink() {
    if (frameDriver_) frameDriver_->stop();
    if (!clockRunning_) return;
    clockRunning_ = false;
    if (auto d = delegate()) d->stopDisplayLink();
}

// --- The frame ---

void FightSession::refresh(double seconds) {
    if (state_ != State::Running) return;  // a stray frame while the clock is stopped moves nothing
    const double real = std::isfinite(seconds) && seconds > 0 ? seconds : 0;
    const float s = static_cast<float>(std::min(real * speed(), static_cast<double>(kMaxFrameFightSeconds)));
    auto keepDelegate = delegate();
    FightSessionDelegate* d = keepDelegate.get();
    Fighter& left = leftFighter();
    Fighter& right = rightFighter();

    left.timeElapsed(s, right.specials());
    right.timeElapsed(s, left.specials());
    if (!fightTimer_->isRoundFinished()) {
        handleCpuAttack(s);
        handleUserAutoAttack(s);
    }
    if (d) d->refreshPunchButtons(left, right);
    addSpecialFear(s);
    if (d) {
        d->refreshAllSpecials(false);
        d->refreshEnergyBars();
    }
    fightTimer_->timeElpased(s);
    if (d) d->refreshRoundDetails();
    if (fightTimer_->isRoundFinished() && !isEitherFighterKnockedDown() && state_ == State::Running)
        endRound(d);
}

void FightSession::endRound(FightSessionDelegate* d) {
    stopDisplayLink();
    if (d) {
        d->playFightSound(FightSound::RoundEnd);
        d->setFightButtonsEnabled(false);
    }
    // The last round (or, defensively, any later one) ends the bout.
    if (fightTimer_->isFightFinished())
        fightFinished(false);
    else
        newRound();
}

void FightSession::handleCpuAttack(float seconds) {
    if (!isEitherFighterKnockedDown())
        if (FighterPunch* punch = cpuAi_->getPunch(seconds)) throwPunch(*cpu_, *punch, *user_);
    if (!isEitherFighterKnockedDown())
        useSpecial(*cpu_, *user_,
                   cpuAi_->getSpecial(seconds, fightTimer_->getFightCompletePercent(),
                                      fightTimer_->getRoundCompletePercent()));
}

void FightSession::handleUserAutoAttack(float seconds) {
    if (!autoPlayOn()) return;
    if (!isEitherFighterKnockedDown())
        if (FighterPunch* punch = userAutoAi_->getPunch(seconds)) throwPunch(*user_, *punch, *cpu_);
    if (!isEitherFighterKnockedDown())
        useSpecial(*user_, *cpu_,
                   userAutoAi_->getSpecial(seconds, fightTimer_->getFightCompletePercent(),
                                           fightTimer_->getRoundCompletePercent()));
}

// --- Presses ---

bool FightSession::isOwnFighter(const Fighter& fighter) const {
    return fightConfig_ &&
           (&fighter == fightConfig_->fighterLeft().get() || &fighter == fightConfig_->fighterRight().get());
}

FightSide FightSession::sideOf(const Fighter& fighter) const {
    return &fighter == &leftFighter() ? FightSide::Left : FightSide::Right;
}

Fighter& FightSession::otherFighter(const Fighter& fighter) const {
    return &fighter == &leftFighter() ? rightFighter() : leftFighter();
}

bool FightSession::acceptsPress(const Fighter& fighter, const Fighter& opponent) const {
    return state_ == State::Running && !fightTimer_->isRoundFinished() && isOwnFighter(fighter) &&
           fighter.userFighter() && &opponent == &otherFighter(fighter) && !isEitherFighterKnockedDown();
}

bool FightSession::isAutoPlayEnabled() {
    if (!autoPlayOn()) return false;
    if (auto d = delegate()) {
        d->playFightSound(FightSound::Refused);
        d->flashAutoPlayWarning();
    }
    return true;
}

void FightSession::handlePunchPress(Fighter& fighter, Fighter& opponent, FighterPunch& punch) {
    if (!acceptsPress(fighter, opponent) || !fighter.ownsPunch(&punch)) return;
    if (isAutoPlayEnabled()) return;
    auto d = delegate();
    if (!punch.isAvailable()) {
        if (d) {
            d->playFightSound(FightSound::Refused);
            d->showPunchUnavailable(fighter, punch);
        }
        return;
    }
    if (!fighter.energy().energyAvailable(punch.getEnergy())) {
        if (d) {
            d->highlightLabel(sideOf(fighter), 0.5f, 0);
            d->playFightSound(FightSound::Refused);
        }
        return;
    }
    throwPunch(fighter, punch, opponent);
}

void FightSession::handleSpecialPress(Fighter& fighter, Fighter& opponent, FighterSpecial* special) {
    if (!acceptsPress(fighter, opponent)) return;
    if (isAutoPlayEnabled()) return;
    useSpecial(fighter, opponent, special);
}

bool FightSession::isEitherFighterKnockedDown() const {
    return leftFighter().isKnockedDown() || rightFighter().isKnockedDown();
}

// --- Punches ---

void FightSession::refreshDamageBar(const Fighter& fighter, FightSessionDelegate& d) const {
    if (&fighter == &leftFighter())
        d.refreshLeftDamageBar();
    else
        d.refreshRightDamageBar();
}

void FightSession::throwPunch(Fighter& attacker, FighterPunch& punch, Fighter& defender) {
    const PunchResult result =
        defender.defendPunch(punch, attacker.specials(), fightTimer_->currentRoundNo());
    attacker.throwPunch(punch, result);
    auto d = delegate();
    if (d) {
        d->playFightSound(result.hasConnected() ? FightSound::Punch : FightSound::Evade);
        if (defender.userFighter() && result.hasConnected())
            d->vibrateIfEnabled(static_cast<int>(result.result()) - static_cast<int>(PunchResultType::Block));
        d->showAvatarAction(result.result(), static_cast<float>(result.damage()), defender.getDamagePercent(),
                            sideOf(defender));
        d->showButtonAction(result.result(), sideOf(attacker), punch.punchType(), false);
    }
    fightStats_->punchWithFighter(attacker, punch, result);
    if (d) {
        d->refreshPunchButtons(leftFighter(), rightFighter());
        refreshDamageBar(defender, *d);
    }
    if (defender.isKnockedDown()) {
        handleKnockdown(defender);
    } else if (!result.hasConnected() && specialCounterChance(defender)) {
        if (FighterPunch* counter = defender.counterAttack())
            if (d) d->flashPunchButton(defender, *counter);
    }
}

bool FightSession::specialCounterChance(Fighter& defender) {
    const FighterSpecials& s = defender.specials();
    if (s.isSpecialInUse(Special::Counter1) && HelperMaths::oneInXChance(100)) return true;
    if (s.isSpecialInUse(Special::Counter2) && HelperMaths::oneInXChance(50)) return true;
    if (s.isSpecialInUse(Special::Counter3) && HelperMaths::oneInXChance(25)) return true;
    return false;
}

// --- Specials ---

void FightSession::useSpecial(Fighter& user, Fighter& opponent, FighterSpecial* special) {
    if (!special || !special->isAvailable() || !special->manualTrigger()) return;
    bool own = false;
    for (const auto& entry : user.specials().specials()) own = own || &entry == special;
    if (!own) return;
    if (auto d = delegate()) d->playFightSound(FightSound::Click);
    special->use();
    applyInstantSpecial(user, opponent, special->specialType());
}

void FightSession::applyInstantSpecial(Fighter& user, Fighter& opponent, SpecialType type) {
    auto d = delegate();
    switch (type) {
        case Special::WindOpponent:
            for (PunchType t : {PunchType::Jab, PunchType::Hook, PunchType::Cross, PunchType::Uppercut,
                                PunchType::Haymaker})
                opponent.punch(t).addPercent(-1);
            break;
        case Special::RecoverDmg1:
        case Special::RecoverDmg2:
        case Special::RecoverDmg3:
        case Special::RecoverDmg4: {
            const float share = type == Special::RecoverDmg4 ? 0.4f : 0.1f * static_cast<float>(type - 15);
            user.defense().addDamagePercent(share);
            if (d) {
                d->refreshLeftDamageBar();
                d->refreshRightDamageBar();
            }
            break;
        }
        case Special::RecoverEng1:
        case Special::RecoverEng2:
        case Special::RecoverEng3:
        case Special::RecoverEng4:
            user.energy().addEnergyPercent(
                type == Special::RecoverEng4 ? 0.4f : 0.1f * static_cast<float>(type - 18));
            break;
        case Special::HeadButt:
            attackSpecial(opponent, 0.15f, 0.3f);
            break;
        case Special::Kidney:
            if (d) strikeCue(opponent, *d);
            opponent.energy().addEnergyPercent(HelperMaths::randomFloat(-0.25f, -0.5f));
            break;
        case Special::LowBlow:
            attackSpecial(opponent, 0.1f, 0.2f);
            opponent.resetPunches();
            break;
        default:
            break;  // the others act while in use, through the fighters' rules
    }
}

void FightSession::strikeCue(const Fighter& victim, FightSessionDelegate& d) const {
    d.playFightSound(FightSound::Punch);
    if (victim.userFighter()) d.vibrateIfEnabled(2);
}

void FightSession::attackSpecial(Fighter& opponent, float minShare, float maxShare) {
    auto d = delegate();
    if (d) strikeCue(opponent, *d);
    const float damage = opponent.defense().damage() * HelperMaths::randomFloat(minShare, maxShare);
    opponent.defense().removeDamage(damage);
    if (d) d->showAvatarAction(PunchResultType::Hit, damage, opponent.getDamagePercent(), sideOf(opponent));
    handleSpecialPunch(opponent);
}

void FightSession::handleSpecialPunch(Fighter& fighter) {
    if (auto d = delegate()) refreshDamageBar(fighter, *d);
    if (fighter.isKnockedDown()) handleKnockdown(fighter);
}

void FightSession::fearDrain(const Fighter& owner, Fighter& victim, float seconds, FightSessionDelegate* d) {
    if (owner.specials().isSpecialInUse(Special::Fear) && victim.getDamagePercent() > 0.5f) {
        victim.defense().addDamagePercent(-(seconds / 20) * 0.01f);
        if (d) refreshDamageBar(victim, *d);
    }
    if (owner.specials().isSpecialInUse(Special::Fear2) && victim.getDamagePercent() > 0.4f) {
        victim.defense().addDamagePercent(-(seconds / 10) * 0.01f);
        if (d) refreshDamageBar(victim, *d);
    }
}

void FightSession::addSpecialFear(float seconds) {
    auto d = delegate();
    fearDrain(leftFighter(), rightFighter(), seconds, d.get());
    fearDrain(rightFighter(), leftFighter(), seconds, d.get());
}

// --- Rounds, knockdowns and the end ---

void FightSession::newRound() {
    fightStats_->newRound();
    leftFighter().newRound();
    rightFighter().newRound();
    fightTimer_->newRound();
    state_ = State::BetweenRounds;
    ++step_;
    if (auto d = delegate())
        d->animateRoundImage(fightTimer_->currentRoundNo(),
                             guarded([](FightSession& s) { s.roundPictureDone(); }));
}

void FightSession::roundPictureDone() {
    state_ = State::Running;
    ++step_;
    auto d = delegate();
    if (d) d->playFightSound(FightSound::RoundBegin);
    startDisplayLink();
    if (d) {
        d->refreshLeftDamageBar();
        d->refreshRightDamageBar();
        d->setFightButtonsEnabled(true);
    }
}

void FightSession::handleKnockdown(Fighter& fighter) {
    if (state_ != State::Running) return;  // one count at a time
    state_ = State::Down;
    ++step_;
    stopDisplayLink();
    if (auto d = delegate()) {
        d->showKnockdown(fighter);
        d->startKnockdownFlashes();
    }
    const bool leftSide = &fighter == &leftFighter();
    later(kCountDelay, [leftSide](FightSession& s) { s.startCount(leftSide); });
}

float FightSession::countPace(int speed) {
    switch (speed) {
        case 1:
        case 2:
            return 1.0f;
        case 4:
            return 0.8f;
        case 8:
            return 0.6f;
        default:
            return 0.4f;
    }
}

void FightSession::startCount(bool leftSide) {
    Fighter& fighter = side(leftSide);
    const bool beaten = fighter.didBeatCount();
    const int count = beaten ? HelperMaths::randomInt(5, 9) : 10;
    auto d = delegate();
    if (!d) return;
    d->showKnockdownCount(fighter, count, countPace(speed()), guarded([beaten, leftSide](FightSession& s) {
                              if (beaten)
                                  s.knockoutGetUp(s.side(leftSide));
                              else
                                  s.fightFinished(true);
                          }));
}

void FightSession::knockoutGetUp(Fighter& fighter) {
    state_ = State::Running;
    ++step_;
    startDisplayLink();
    auto d = delegate();
    if (d) {
        d->startNormalFlashes();
        d->showGetUp(fighter);
    }
    fighter.getUp();
    if (d) {
        d->refreshLeftDamageBar();
        d->refreshRightDamageBar();
    }
}

FightCause FightSession::getCauseType() {
    const float u = HelperMaths::randomFloat0to1();
    if (u < 0.48f) return FightCause::KO;
    if (u < 0.92f) return FightCause::TKO;
    return FightCause::RTD;
}

void FightSession::fightFinished(bool stoppage) {
    stopDisplayLink();
    if (!stoppage) {
        // From the last bell on, a save on the way out settles the bout first.
        UnsettledFight::hold(fightConfig_, std::make_shared<const FightStats>(*fightStats_));
        state_ = State::Decided;
        ++step_;
        later(kScorecardDelay, [](FightSession& s) {
            if (auto d = s.delegate()) {
                d->stopFlashes();
                d->showScorecardScreen();
            }
        });
        return;
    }
    state_ = State::Stopped;
    ++step_;
    std::shared_ptr<Fighter> winner = cpu_->isKnockedDown() ? user_ : cpu_;
    const Fighter& loser = winner == user_ ? *cpu_ : *user_;
    // The result stands from the moment of the stoppage, so a bout settled during the
    // fade is settled as the stoppage it was.
    fightConfig_->setResult(winner, getCauseType());
    UnsettledFight::hold(fightConfig_, std::make_shared<const FightStats>(*fightStats_));
    auto d = delegate();
    if (!d) return;
    d->fadeOutLoser(loser, guarded([](FightSession& s) {
                        auto delegate = s.delegate();
                        if (delegate) delegate->stopFlashes();
                        if (delegate) delegate->showFightStatsScreen();
                    }));
}

// --- Delayed steps ---

FightBlock FightSession::guarded(std::function<void(FightSession&)> block) {
    return [weak = weak_from_this(), step = step_, block = std::move(block)] {
        auto session = weak.lock();
        if (session && session->step_ == step) block(*session);
    };
}

void FightSession::later(double seconds, std::function<void(FightSession&)> block) {
    platform::RunLoop::main().dispatchAfter(seconds, guarded(std::move(block)));
}

}  // namespace velmora

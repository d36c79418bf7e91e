// A whole bout without a screen.
#include "fight/HeadlessBout.h"

#include <algorithm>

#include "fight/RunLoopFrameDriver.h"
#include "platform/runloop/RunLoop.h"

namespace velmora {

namespace {

// A frame driver that also counts the frames it passes on.
class CountingTarget : public DisplayLinkProtocol {
public:
    explicit CountingTarget(std::weak_ptr<FightSession> session) : session_(std::move(session)) {}
    void refresh(double seconds) override {
        if (auto session = session_.lock()) {
            if (session->isRunning()) ++frames;
            session->refresh(seconds);
        }
    }
    int64_t frames = 0;

private:
    std::weak_ptr<FightSession> session_;
};

// Drives the session through a counting target.
class CountingDriver : public FrameDriver {
public:
    CountingDriver(double frameSeconds, std::shared_ptr<CountingTarget> target)
        : driver_(frameSeconds), target_(std::move(target)) {}
    void start(std::weak_ptr<DisplayLinkProtocol>) override { driver_.start(target_); }
    void stop() override { driver_.stop(); }
    bool isRunning() const override { return driver_.isRunning(); }

private:
    RunLoopFrameDriver driver_;
    std::shared_ptr<CountingTarget> target_;
};

}  // namespace

HeadlessBout::HeadlessBout(FightConfigPtr config, HeadlessBoutOptions options)
    : config_(std::move(config)),
      options_(options),
      delegate_(std::make_shared<RecordingFightDelegate>(options.keepLog)) {}

double HeadlessBout::timeLimit() const {
    const double rounds = std::max(1, config_->getRoundCount());
    const double roundSeconds = std::max(0, config_->getRoundDuration());
    const double speed = FightSettings::clampFightSpeed(options_.speed);
    return rounds * (roundSeconds / speed + RecordingFightDelegate::kRoundPictureSeconds + 1) + 600;
}

HeadlessBoutOutcome HeadlessBout::run() {
    HeadlessBoutOutcome outcome;
    session_ = FightSession::create(config_, delegate_);
    session_->setSettings(FightSettings::fixed(options_.speed, true));
    auto target = std::make_shared<CountingTarget>(session_);
    session_->setFrameDriver(std::make_shared<CountingDriver>(options_.frameSeconds, target));
    session_->initFight();
    if (!session_->fightTimer()) return outcome;  // a configuration without two fighters
    session_->startFight();

    auto& loop = platform::RunLoop::main();
    const double limit = timeLimit();
    double elapsed = 0;
    while (!delegate_->ended() && elapsed < limit) {
        loop.advance(1.0);
        elapsed += 1.0;
    }
    // Let the last completion (the result of a stoppage is recorded in it) run out.
    loop.runUntilIdle();
    session_->setFrameDriver(nullptr);

    outcome.finished = delegate_->ended();
    outcome.frames = target->frames;
    outcome.rounds = session_->fightTimer()->currentRoundNo();
    outcome.knockdowns = delegate_->count(RecordingFightDelegate::ShowKnockdown);
    if (delegate_->scorecardShown()) {
        config_->recordDecision(*session_->fightStats());
        outcome.decision = true;
        outcome.verdict = config_->getScorecard(*session_->fightStats()).getWinner();
    }
    outcome.digest = delegate_->digest();
    if (outcome.finished && options_.settle) {
        config_->recordFight(*session_->fightStats());
        config_->fightOver();
    }
    return outcome;
}

}  // namespace velmora

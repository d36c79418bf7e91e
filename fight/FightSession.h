// The fight loop of one bout: drives both fighters with fight time frame by frame, resolves
// every punch and special, runs the computer opponent (and, with auto-play, a brain for the
// player), counts knockdowns and ends the bout by stoppage or at the last bell. It has no
// screen: it talks to its display only through FightSessionDelegate and is driven by a
// FrameDriver; delayed steps go through the main run loop. The result of a stoppage is
// recorded on the fight configuration; a decision is left to the scorecard.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>

#include "fight/CpuAi.h"
#include "fight/FightConfig.h"
#include "fight/FightSessionDelegate.h"
#include "fight/FightSettings.h"
#include "fight/FightStats.h"
#include "fight/FightTimer.h"
#include "fight/FrameDriver.h"
#include "foundation/DisplayLinkProtocol.h"

namespace velmora {

class FightSession : public DisplayLinkProtocol, public std::enable_shared_from_this<FightSession> {
public:
    // Where the bout stands; the clock runs only while Running.
    enum class State { Created, Ready, Running, BetweenRounds, Down, Stopped, Decided };

    // The most fight time one frame may carry: a long stall (or a huge speed) is cut, so no
    // rule ever sees a frame that could skip past its limits (fear, counts, rounds).
    static constexpr float kMaxFrameFightSeconds = 8.0f;
    // Seconds between the knockdown and the first count.
    static constexpr double kCountDelay = 0.5;
    // Seconds between the last bell and the scorecard.
    static constexpr double kScorecardDelay = 1.0;

    // The loop refers to its delegate weakly; the screen owns the loop.
    static std::shared_ptr<FightSession> create(FightConfigPtr config,
                                                std::weak_ptr<FightSessionDelegate> delegate);
    ~FightSession() override;
    FightSession(const FightSession&) = delete;
    FightSession& operator=(const FightSession&) = delete;

    // The driver of the frames (the screen's display link, or a run-loop timer); without one
    // the loop only tells its delegate when the clock starts and stops.
    void setFrameDriver(std::shared_ptr<FrameDriver> driver);
    // Where speed and auto-play are read at every frame (the career's settings by default).
    void setSettings(std::shared_ptr<FightSettings> settings);

    // Builds the bout's clock, brains and record and gives the screen its first picture.
    void initFight();
    // The first bell.
    void startFight();
    // One frame of `seconds` real seconds.
    void refresh(double seconds) override;
    // A punch button: ignored unless the round is running, the presser is the player and
    // nobody is down; refused with a cue when auto-play is on, the punch is not charged or
    // the energy is short (the presser's side's energy label).
    void handlePunchPress(Fighter& fighter, Fighter& opponent, FighterPunch& punch);
    // A special slot of the player's side; the same gates as a punch.
    void handleSpecialPress(Fighter& fighter, Fighter& opponent, FighterSpecial* special);

    void startDisplayLink();
    void stopDisplayLink();
    bool isEitherFighterKnockedDown() const;
    // Whether auto-play is on; when it is, the press that asked is refused with its cue.
    bool isAutoPlayEnabled();
    void throwPunch(Fighter& attacker, FighterPunch& punch, Fighter& defender);
    void handleSpecialPunch(Fighter& fighter);
    void useSpecial(Fighter& user, Fighter& opponent, FighterSpecial* special);
    void handleCpuAttack(float seconds);
    void handleUserAutoAttack(float seconds);
    void addSpecialFear(float seconds);
    bool specialCounterChance(Fighter& defender);
    void newRound();
    // Stoppage (true) or the last bell (false).
    void fightFinished(bool stoppage);
    void handleKnockdown(Fighter& fighter);
    void knockoutGetUp(Fighter& fighter);
    static FightCause getCauseType();
    // Seconds per count at a speed setting.
    static float countPace(int speed);

    State state() const { return state_; }
    bool isRunning() const { return state_ == State::Running; }
    const FightConfigPtr& fightConfig() const { return fightConfig_; }
    FightTimer* fightTimer() const { return fightTimer_.get(); }
    FightStats* fightStats() const { return fightStats_.get(); }
    // The same record, for the screens that show it after the bout.
    const std::shared_ptr<FightStats>& sharedFightStats() const { return fightStats_; }
    CpuAi* cpuAi() const { return cpuAi_.get(); }
    CpuAi* userAutoAi() const { return userAutoAi_.get(); }
    Fighter& leftFighter() const { return *fightConfig_->fighterLeft(); }
    Fighter& rightFighter() const { return *fightConfig_->fighterRight(); }
    Fighter& cpuFighter() const { return *cpu_; }
    Fighter& userFighter() const { return *user_; }
    int speed() const;

private:
    FightSession(FightConfigPtr config, std::weak_ptr<FightSessionDelegate> delegate);

    FightConfigPtr fightConfig_;
    std::weak_ptr<FightSessionDelegate> delegate_;
    std::shared_ptr<FrameDriver> frameDriver_;
    std::shared_ptr<FightSettings> settings_;
    std::shared_ptr<Fighter> cpu_;
    std::shared_ptr<Fighter> user_;
    std::unique_ptr<FightTimer> fightTimer_;
    std::unique_ptr<CpuAi> cpuAi_;
    std::shared_ptr<FightStats> fightStats_;
    std::unique_ptr<CpuAi> userAutoAi_;
    State state_ = State::Created;
    bool clockRunning_ = false;
    // Bumped at every change of state that a delayed step depends on, so a step scheduled
    // for an earlier moment of the bout does nothing when it comes too late.
    uint64_t step_ = 0;

    std::shared_ptr<FightSessionDelegate> delegate() const { return delegate_.lock(); }
    bool autoPlayOn() const;
    bool isOwnFighter(const Fighter& fighter) const;
    bool acceptsPress(const Fighter& fighter, const Fighter& opponent) const;
    Fighter& otherFighter(const Fighter& fighter) const;
    void refreshDamageBar(const Fighter& fighter, FightSessionDelegate& d) const;
    void endRound(FightSessionDelegate* d);
    void applyInstantSpecial(Fighter& user, Fighter& opponent, SpecialType type);
    void attackSpecial(Fighter& opponent, float minShare, float maxShare);
    void strikeCue(const Fighter& victim, FightSessionDelegate& d) const;
    void fearDrain(const Fighter& owner, Fighter& victim, float seconds, FightSessionDelegate* d);
    void startCount(bool leftSide);
    void roundPictureDone();
    Fighter& side(bool left) const { return left ? leftFighter() : rightFighter(); }
    FightSide sideOf(const Fighter& fighter) const;
    // A block for later (the main queue, or a delegate's completion) that runs only if this
    // session still exists and the bout is still at the moment it was made for.
    FightBlock guarded(std::function<void(FightSession&)> block);
    void later(double seconds, std::function<void(FightSession&)> block);
};

}  // namespace velmora

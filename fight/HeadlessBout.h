// Runs a whole bout of any kind without a screen: the player's side fought by auto-play,
// frames of a fixed size through the main run loop (in virtual time), the count, round
// pictures and fades completed by a recording delegate, then the judges for a decision and,
// when asked, the fight recorded in the career and settled (FightConfig::fightOver).
// Used by the tests, the benchmark and simulations. Randomness is the game stream: seed it
// first for a reproducible bout.
#pragma once
#include <cstdint>
#include <memory>

#include "fight/FightConfig.h"
#include "fight/FightSession.h"
#include "fight/RecordingFightDelegate.h"

namespace velmora {

struct HeadlessBoutOptions {
    double frameSeconds = 1.0 / 60.0;  // real seconds per frame
    int speed = 32;                    // fight speed setting (kept to 1, 2, 4, 8, 16, 32)
    bool settle = true;                // record the fight in the career and run fightOver
    bool keepLog = false;              // keep a readable line per delegate call
};

struct HeadlessBoutOutcome {
    bool finished = false;  // the bout reached its end (false only if it ran out of time)
    bool decision = false;  // went to the judges
    int32_t verdict = 0;    // the judges' sum (decisions only)
    int32_t rounds = 0;     // rounds begun
    int32_t knockdowns = 0;
    int64_t frames = 0;   // frames that reached the loop
    uint64_t digest = 0;  // digest of every delegate call
};

class HeadlessBout {
public:
    HeadlessBout(FightConfigPtr config, HeadlessBoutOptions options = {});

    HeadlessBoutOutcome run();

    const std::shared_ptr<FightSession>& session() const { return session_; }
    const std::shared_ptr<RecordingFightDelegate>& delegate() const { return delegate_; }
    const FightConfigPtr& config() const { return config_; }

    // The longest a bout of this configuration may take in real (virtual) seconds: every
    // round at the chosen speed, its picture, and a generous allowance for counts.
    double timeLimit() const;

private:
    FightConfigPtr config_;
    HeadlessBoutOptions options_;
    std::shared_ptr<RecordingFightDelegate> delegate_;
    std::shared_ptr<FightSession> session_;
};

}  // namespace velmora

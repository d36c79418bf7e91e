// The round clock of one bout.
#include "fight/FightTimer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "foundation/LanguageHelper.h"

namespace velmora {

FightTimer::FightTimer(int32_t rounds, float duration)
    : roundCount_(std::max(1, rounds)),
      roundDuration_(duration > 0 ? duration : 0),
      currentRoundDuration_(roundDuration_) {}

void FightTimer::newRound() {
    ++currentRoundNo_;
    currentRoundDuration_ = roundDuration_;
    roundFinished_ = false;
}

void FightTimer::timeElpased(float seconds) {
    if (roundFinished_) return;
    currentRoundDuration_ -= seconds;
    if (!(currentRoundDuration_ > 0)) {
        roundFinished_ = true;
        currentRoundDuration_ = 0;
    }
}

float FightTimer::getRoundCompletePercent() const {
    if (!(roundDuration_ > 0)) return 1;
    return 1 - currentRoundDuration_ / roundDuration_;
}

float FightTimer::getFightCompletePercent() const {
    const float rounds = static_cast<float>(roundCount_);
    return static_cast<float>(currentRoundNo_ - 1) / rounds + getRoundCompletePercent() / rounds;
}

std::string FightTimer::getCurrentRoundNoString() const {
    return LanguageHelper::get("Fight_Round") + " " + std::to_string(currentRoundNo_);
}

std::string FightTimer::getCurrentRoundTimeString() const {
    return getRoundTime(currentRoundDuration_);
}

std::string FightTimer::getRoundTime(double seconds) {
    const long whole = std::isfinite(seconds) ? static_cast<long>(std::clamp(seconds, -1e12, 1e12)) : 0;
    const long minutes = (whole / 60) % 60;
    const long secs = whole % 60;
    char buffer[32];
    if (minutes >= 1)
        std::snprintf(buffer, sizeof buffer, "%ld:%02ld", minutes, secs);
    else
        std::snprintf(buffer, sizeof buffer, "%ld", secs);
    return buffer;
}

}  // namespace velmora

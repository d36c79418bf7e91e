// The round clock of one bout: how many rounds, how long each lasts, which is running and
// how much of it is left, as fractions for the computer opponent and texts for the screen.
#pragma once
#include <cstdint>
#include <string>

namespace velmora {

class FightTimer {
public:
    // A bout has at least one round; a negative or undefined duration counts as 0.
    FightTimer(int32_t rounds, float duration);

    // Next round running, full clock.
    void newRound();
    // Counts the running round down by fight seconds; time past its end is dropped.
    void timeElpased(float seconds);
    bool isRoundFinished() const { return roundFinished_; }
    // The running round is the last one (or past it).
    bool isFightFinished() const { return currentRoundNo_ >= roundCount_; }
    // 0 at the bell that opens a round, 1 when it has run out (1 for rounds of no length).
    float getRoundCompletePercent() const;
    float getFightCompletePercent() const;
    // "Round 3".
    std::string getCurrentRoundNoString() const;
    // "3:00", "59".
    std::string getCurrentRoundTimeString() const;
    static std::string getRoundTime(double seconds);

    int32_t currentRoundNo() const { return currentRoundNo_; }
    int32_t roundCount() const { return roundCount_; }
    float roundDuration() const { return roundDuration_; }
    float currentRoundDuration() const { return currentRoundDuration_; }

private:
    int32_t roundCount_;
    float roundDuration_;
    float currentRoundDuration_;
    bool roundFinished_ = false;
    int32_t currentRoundNo_ = 1;
};

}  // namespace velmora

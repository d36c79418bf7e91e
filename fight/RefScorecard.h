// One judge's card: the points of every round scored, first round first, and the totals.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "fight/RoundScorecard.h"

namespace velmora {

class RefScorecard {
public:
    void addScoreLeft(int32_t left, int32_t right) { rounds_.emplace_back(left, right); }
    int32_t getLeftTotalScore() const {
        return getLeftTotalScoreToRound(static_cast<int32_t>(rounds_.size()));
    }
    int32_t getRightTotalScore() const {
        return getRightTotalScoreToRound(static_cast<int32_t>(rounds_.size()));
    }
    // Sums over the first n rounds; n is kept within 0 and the rounds scored.
    int32_t getLeftTotalScoreToRound(int32_t n) const;
    int32_t getRightTotalScoreToRound(int32_t n) const;
    bool didLeftWin() const { return getLeftTotalScore() > getRightTotalScore(); }
    bool didRightWin() const { return getRightTotalScore() > getLeftTotalScore(); }
    bool didDraw() const { return getLeftTotalScore() == getRightTotalScore(); }
    // "Round %d - roundScore .." one line per round.
    std::string toString() const;

    const std::vector<RoundScorecard>& rounds() const { return rounds_; }

private:
    std::vector<RoundScorecard> rounds_;

    size_t clampRounds(int32_t n) const;
};

}  // namespace velmora

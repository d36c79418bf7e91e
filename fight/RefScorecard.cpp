// One judge's card.
#include "fight/RefScorecard.h"

#include <algorithm>

namespace velmora {

size_t RefScorecard::clampRounds(int32_t n) const {
    if (n <= 0) return 0;
    return std::min(static_cast<size_t>(n), rounds_.size());
}

int32_t RefScorecard::getLeftTotalScoreToRound(int32_t n) const {
    int32_t total = 0;
    for (size_t i = 0; i < clampRounds(n); ++i) total += rounds_[i].scoreLeft();
    return total;
}

int32_t RefScorecard::getRightTotalScoreToRound(int32_t n) const {
    int32_t total = 0;
    for (size_t i = 0; i < clampRounds(n); ++i) total += rounds_[i].scoreRight();
    return total;
}

std::string RefScorecard::toString() const {
    std::string text;
    for (size_t i = 0; i < rounds_.size(); ++i)
        text += "Round " + std::to_string(i + 1) + " - " + rounds_[i].toString() + "\n";
    return text;
}

}  // namespace velmora

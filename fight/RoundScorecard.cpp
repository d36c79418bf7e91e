// One judge's points for one round.
#include "fight/RoundScorecard.h"

#include <cstdio>

namespace velmora {

std::string RoundScorecard::toString() const {
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "roundScore %2d - %2d", scoreLeft_, scoreRight_);
    return buffer;
}

}  // namespace velmora

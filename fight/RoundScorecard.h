// One judge's points for one round: left and right.
#pragma once
#include <cstdint>
#include <string>

namespace velmora {

class RoundScorecard {
public:
    RoundScorecard(int32_t left, int32_t right) : scoreLeft_(left), scoreRight_(right) {}
    int32_t scoreLeft() const { return scoreLeft_; }
    int32_t scoreRight() const { return scoreRight_; }
    // "roundScore %2d - %2d".
    std::string toString() const;

private:
    int32_t scoreLeft_;
    int32_t scoreRight_;
};

}  // namespace velmora

// The outcome of one punch for the defender: how it ended, the whole damage taken (the health
// itself lost the unrounded amount) and whether the defender was down right after it.
#pragma once
#include <cstdint>

#include "fight/FightTypes.h"

namespace velmora {

class PunchResult {
public:
    PunchResult(PunchResultType result, int32_t damage, bool knockdown)
        : knockdown_(knockdown), damage_(damage), result_(result) {}

    bool hasConnected() const { return punchResultConnected(result_); }
    PunchResultType result() const { return result_; }
    int32_t damage() const { return damage_; }
    bool knockdown() const { return knockdown_; }

private:
    bool knockdown_;
    int32_t damage_;
    PunchResultType result_;
};

}  // namespace velmora

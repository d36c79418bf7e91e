// One fighter's record of one round: per punch type how his punches ended, and the knockdowns
// he scored.
#pragma once
#include <array>
#include <cstdint>

#include "fight/PunchStats.h"

namespace velmora {

class FighterStats {
public:
    FighterStats() { reset(); }
    void reset();
    void knockdown() { ++knockdowns_; }
    int32_t getTotalDamage() const;

    PunchStats& stats(PunchType type) { return punches_[static_cast<size_t>(type)]; }
    const PunchStats& stats(PunchType type) const { return punches_[static_cast<size_t>(type)]; }
    const PunchStats& jab() const { return punches_[0]; }
    const PunchStats& cross() const { return punches_[1]; }
    const PunchStats& hook() const { return punches_[2]; }
    const PunchStats& uppercut() const { return punches_[3]; }
    const PunchStats& haymaker() const { return punches_[4]; }
    int32_t knockdowns() const { return knockdowns_; }
    void setKnockdowns(int32_t n) { knockdowns_ = n; }

private:
    std::array<PunchStats, kPunchTypeCount> punches_;
    int32_t knockdowns_ = 0;
};

}  // namespace velmora

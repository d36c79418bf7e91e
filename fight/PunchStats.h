// Counts of one punch type of one fighter, in one round or summed over a bout: how the punches
// ended and the whole damage they did.
#pragma once
#include <cstdint>
#include <string>

#include "fight/FightTypes.h"

namespace velmora {

class PunchStats {
public:
    PunchStats() { reset(); }
    void reset();

    // Counts one punch that ended as `result` with `damage` (damage only for block, roll, hit).
    void record(PunchResultType result, int32_t damage);
    // Adds every counter of the source.
    void add(const PunchStats& source);

    int32_t getTotalThrown() const {
        return hitCount_ + rollCount_ + blockCount_ + evadeCount_ + missedCount_;
    }
    int32_t getTotalDamage() const { return hitsDmg_ + rollsDmg_ + blocksDmg_; }
    // "h:%02d r:%02d b:%2d e:%02d m:%02d - total :%02d dmg:%5d".
    std::string toDebugString() const;

    int32_t hitCount() const { return hitCount_; }
    int32_t rollCount() const { return rollCount_; }
    int32_t blockCount() const { return blockCount_; }
    int32_t evadeCount() const { return evadeCount_; }
    int32_t missedCount() const { return missedCount_; }
    int32_t hitsDmg() const { return hitsDmg_; }
    int32_t rollsDmg() const { return rollsDmg_; }
    int32_t blocksDmg() const { return blocksDmg_; }
    void setHitCount(int32_t v) { hitCount_ = v; }
    void setRollCount(int32_t v) { rollCount_ = v; }
    void setBlockCount(int32_t v) { blockCount_ = v; }
    void setEvadeCount(int32_t v) { evadeCount_ = v; }
    void setMissedCount(int32_t v) { missedCount_ = v; }
    void setHitsDmg(int32_t v) { hitsDmg_ = v; }
    void setRollsDmg(int32_t v) { rollsDmg_ = v; }
    void setBlocksDmg(int32_t v) { blocksDmg_ = v; }

private:
    int32_t hitCount_, rollCount_, blockCount_, evadeCount_, missedCount_;
    int32_t hitsDmg_, rollsDmg_, blocksDmg_;
};

}  // namespace velmora

// Counts of one punch type.
#include "fight/PunchStats.h"

#include <cstdio>

namespace velmora {

void PunchStats::reset() {
    hitCount_ = rollCount_ = blockCount_ = evadeCount_ = missedCount_ = 0;
    hitsDmg_ = rollsDmg_ = blocksDmg_ = 0;
}

void PunchStats::record(PunchResultType result, int32_t damage) {
    switch (result) {
        case PunchResultType::Miss:
            ++missedCount_;
            break;
        case PunchResultType::Evade:
            ++evadeCount_;
            break;
        case PunchResultType::Block:
            ++blockCount_;
            blocksDmg_ += damage;
            break;
        case PunchResultType::Roll:
            ++rollCount_;
            rollsDmg_ += damage;
            break;
        case PunchResultType::Hit:
            ++hitCount_;
            hitsDmg_ += damage;
            break;
    }
}

void PunchStats::add(const PunchStats& s) {
    hitCount_ += s.hitCount_;
    rollCount_ += s.rollCount_;
    blockCount_ += s.blockCount_;
    evadeCount_ += s.evadeCount_;
    missedCount_ += s.missedCount_;
    hitsDmg_ += s.hitsDmg_;
    rollsDmg_ += s.rollsDmg_;
    blocksDmg_ += s.blocksDmg_;
}

std::string PunchStats::toDebugString() const {
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, "h:%02d r:%02d b:%2d e:%02d m:%02d - total :%02d dmg:%5d", hitCount_,
                  rollCount_, blockCount_, evadeCount_, missedCount_, getTotalThrown(), getTotalDamage());
    return buffer;
}

}  // namespace velmora

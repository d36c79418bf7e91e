// State of one special during a bout.
#include "fight/FighterSpecial.h"

namespace velmora {

FighterSpecial::FighterSpecial(SpecialType type, float inUseTime, bool manual)
    : manualTrigger_(manual), inUseDuration_(inUseTime), specialType_(type) {
    reset();
}

void FighterSpecial::reset() {
    currentState_ = manualTrigger_ ? SpecialState::Available : SpecialState::InUse;
    inUseTime_ = inUseDuration_;
}

void FighterSpecial::use() {
    currentState_ = inUseDuration_ > 0 ? SpecialState::InUse : SpecialState::Used;
}

void FighterSpecial::timeElapsed(float seconds) {
    if (!isInUse() || !(inUseTime_ > 0)) return;
    inUseTime_ -= seconds;
    if (inUseTime_ <= 0) currentState_ = SpecialState::Used;
}

void FighterSpecial::disable() {
    currentState_ = SpecialState::Disabled;
}

}  // namespace velmora

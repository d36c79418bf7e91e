// One special ability of one fighter in one bout: available, in use (counting down its
// fight seconds), used, or disabled once the screen has retired its slot.
#pragma once
#include "career/SpecialAbility.h"
#include "fight/FightTypes.h"

namespace velmora {

class FighterSpecial {
public:
    // inUseTime: fight seconds of use, -1 for none.
    FighterSpecial(SpecialType type, float inUseTime, bool manual);

    // Manual: available; passive: in use; the use time back to full.
    void reset();
    // In use when it has a use time, else used at once.
    void use();
    // Counts the use time down while in use; at 0 or below it is used.
    void timeElapsed(float seconds);
    void disable();

    bool isAvailable() const { return currentState_ == SpecialState::Available; }
    bool isInUse() const { return currentState_ == SpecialState::InUse; }
    bool isUsed() const { return currentState_ == SpecialState::Used; }

    SpecialState currentState() const { return currentState_; }
    SpecialType specialType() const { return specialType_; }
    float inUseDuration() const { return inUseDuration_; }
    float inUseTime() const { return inUseTime_; }
    bool manualTrigger() const { return manualTrigger_; }

private:
    SpecialState currentState_ = SpecialState::Available;
    bool manualTrigger_ = false;
    float inUseDuration_ = -1;
    float inUseTime_ = -1;
    SpecialType specialType_ = 0;
};

}  // namespace velmora

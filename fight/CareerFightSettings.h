// The fight settings of the current career (UserSettings), read afresh at every frame.
#pragma once
#include "fight/FightSettings.h"

namespace velmora {

class CareerFightSettings : public FightSettings {
public:
    // Speed 1 and auto-play off while no career is loaded.
    int fightSpeed() const override;
    bool fightAuto() const override;
};

}  // namespace velmora

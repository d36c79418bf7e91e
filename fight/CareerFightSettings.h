// The fight settings of a career (its UserSettings), read afresh at every frame.
#pragma once
#include <memory>

#include "fight/FightSettings.h"

namespace velmora {

class UserManager;

class CareerFightSettings : public FightSettings {
public:
    // Held weakly: speed 1 and auto-play off without a career or once it is gone.
    explicit CareerFightSettings(std::weak_ptr<const UserManager> career) : career_(std::move(career)) {}
    int fightSpeed() const override;
    bool fightAuto() const override;

private:
    std::weak_ptr<const UserManager> career_;
};

}  // namespace velmora

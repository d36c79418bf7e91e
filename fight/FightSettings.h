// The player's fight settings as the fight loop reads them at every frame: the speed (fight
// seconds per real second) and whether auto-play fights for him. The career's settings are
// the usual source; tests, benchmarks and simulations give fixed values.
#pragma once
#include <memory>

namespace velmora {

class UserManager;

class FightSettings {
public:
    virtual ~FightSettings() = default;
    virtual int fightSpeed() const = 0;
    virtual bool fightAuto() const = 0;

    // The speeds the game offers are 1, 2, 4, 8, 16 and 32: anything else is brought down to
    // the next of these (below 1 to 1, above 32 to 32).
    static int clampFightSpeed(int speed);

    // The career's UserSettings (speed 1 and auto-play off without one).
    static std::shared_ptr<FightSettings> career(std::weak_ptr<const UserManager> career);
    // Fixed values.
    static std::shared_ptr<FightSettings> fixed(int speed, bool autoPlay);
};

}  // namespace velmora

// Where the fight loop reads its speed and auto-play settings.
#include "fight/FightSettings.h"

namespace velmora {

namespace {

class FixedFightSettings : public FightSettings {
public:
    FixedFightSettings(int speed, bool autoPlay) : speed_(speed), autoPlay_(autoPlay) {}
    int fightSpeed() const override { return speed_; }
    bool fightAuto() const override { return autoPlay_; }

private:
    int speed_;
    bool autoPlay_;
};

}  // namespace

int FightSettings::clampFightSpeed(int speed) {
    if (speed <= 1) return 1;
    int allowed = 1;
    while (allowed < 32 && allowed * 2 <= speed) allowed *= 2;
    return allowed;
}

std::shared_ptr<FightSettings> FightSettings::fixed(int speed, bool autoPlay) {
    return std::make_shared<FixedFightSettings>(speed, autoPlay);
}

}  // namespace velmora

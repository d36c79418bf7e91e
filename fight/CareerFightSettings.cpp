// The fight settings of the current career.
#include "fight/CareerFightSettings.h"

#include "career/GameFactory.h"
#include "career/UserManager.h"
#include "career/UserSettings.h"

namespace velmora {

namespace {

const UserSettings* currentSettings() {
    if (!GameFactory::exists()) return nullptr;
    const auto& manager = GameFactory::sharedInstance().userManager();
    return manager ? manager->userSettings().get() : nullptr;
}

}  // namespace

int CareerFightSettings::fightSpeed() const {
    const UserSettings* settings = currentSettings();
    return settings ? settings->fightSpeed() : 1;
}

bool CareerFightSettings::fightAuto() const {
    const UserSettings* settings = currentSettings();
    return settings && settings->fightAuto();
}

std::shared_ptr<FightSettings> FightSettings::career() {
    return std::make_shared<CareerFightSettings>();
}

}  // namespace velmora

// The fight settings of a career.
#include "fight/CareerFightSettings.h"

#include "career/UserManager.h"
#include "career/UserSettings.h"

namespace velmora {

int CareerFightSettings::fightSpeed() const {
    // The lock keeps the career alive until the return, so it cannot vanish between the test and
    // the read.
    const auto career = career_.lock();
    return career ? career->userSettings()->fightSpeed() : 1;
}

bool CareerFightSettings::fightAuto() const {
    const auto career = career_.lock();
    return career && career->userSettings()->fightAuto();
}

// Callers get the base type and need not know CareerFightSettings.
std::shared_ptr<FightSettings> FightSettings::career(std::weak_ptr<const UserManager> career) {
    return std::make_shared<CareerFightSettings>(std::move(career));
}

}  // namespace velmora

#include "game/GameRegistration.h"

#include "careerscreens/CareerScreens.h"
#include "events/EventScheduler.h"
#include "fight/FightArchive.h"
#include "fightscreens/FightScreens.h"
#include "shell/ShellScreens.h"

namespace velmora {

void GameRegistration::registerAll() {
    EventScheduler::registerEventsSubsystem();
    registerFightArchiveClasses();
    ShellScreens::registerAll();
    CareerScreens::registerAll();
    FightScreens::registerAll();
}

}  // namespace velmora

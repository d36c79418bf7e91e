#include "careerscreens/GameRegistration.h"

#include "careerscreens/CareerScreens.h"
#include "events/EventScheduler.h"
#include "fight/FightArchive.h"
#include "shell/ShellScreens.h"

namespace velmora {

void GameRegistration::registerAll() {
    EventScheduler::registerEventsSubsystem();
    registerFightArchiveClasses();
    ShellScreens::registerAll();
    CareerScreens::registerAll();
}

}  // namespace velmora

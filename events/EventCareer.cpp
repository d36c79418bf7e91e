// The events' single door into the running career.
#include "events/EventCareer.h"

#include "career/BoxingPerson.h"
#include "career/GameFactory.h"
#include "career/SafeConvert.h"
#include "career/UserBoxer.h"
#include "career/UserEndorsements.h"
#include "career/UserEvents.h"
#include "career/UserFinance.h"
#include "career/UserInvestments.h"
#include "career/UserManager.h"
#include "career/UserSeason.h"
#include "career/UserTraining.h"
#include "foundation/GridLookupManager.h"

namespace velmora {

UserManager& EventCareer::manager() {
    return GameFactory::sharedUserManager();
}
UserBoxer& EventCareer::boxer() {
    return *manager().userBoxer();
}
UserTraining& EventCareer::training() {
    return *boxer().training();
}
UserFinance& EventCareer::finance() {
    return *manager().userFinance();
}
UserInvestments& EventCareer::investments() {
    return *manager().userInvestments();
}
UserEndorsements& EventCareer::endorsements() {
    return *manager().userEndorsements();
}
UserSeason& EventCareer::season() {
    return *manager().userSeason();
}
UserEvents& EventCareer::events() {
    return *manager().userEvents();
}

float EventCareer::reputation() {
    return boxer().getReputation();
}

int32_t EventCareer::playerWage() {
    return clampedInt(
        GameFactory::sharedGridLookupManager().lookupGrid(GRID_LOOKUP_PLAYER_WAGE, reputation()));
}

int64_t EventCareer::balance() {
    return finance().getBalance();
}
int32_t EventCareer::weekOfYear() {
    return season().getCurrentWeekOfYearNo();
}
void EventCareer::processWeek() {
    manager().processWeek();
}

}  // namespace velmora

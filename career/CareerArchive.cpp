// Registration of the career's saved classes.
#include "career/CareerArchive.h"

#include "career/AbilityLevel.h"
#include "career/AvatarContainer.h"
#include "career/BoxingAbilities.h"
#include "career/BoxingPerson.h"
#include "career/CareerModelArchive.h"
#include "career/GameData.h"
#include "career/RosterList.h"
#include "career/ScheduledEvent.h"
#include "career/StaffDoctor.h"
#include "career/StaffFitnessCoach.h"
#include "career/StaffManager.h"
#include "career/StaffTrainerAttack.h"
#include "career/StaffTrainerDefense.h"
#include "career/UserAchievements.h"
#include "career/UserBoxer.h"
#include "career/UserEndorsements.h"
#include "career/UserEvents.h"
#include "career/UserFinance.h"
#include "career/UserInvestments.h"
#include "career/UserMessages.h"
#include "career/UserSeason.h"
#include "career/UserSettings.h"
#include "career/UserStaff.h"
#include "career/UserStats.h"
#include "career/UserTraining.h"
#include "platform/archive/Archivable.h"

namespace velmora {

void registerCareerCoreClasses() {
    auto& registry = platform::ArchiveRegistry::shared();
    registry.add<AbilityLevel>("AbilityLevel");
    registry.add<BoxingAbilities>("BoxingAbilities");
    registry.add<AvatarContainer>("AvatarContainer");
    registry.add<BoxingPerson>("BoxingPerson");
    registry.add<UserBoxer>("UserBoxer");
    registry.add<RosterList>("RosterList");
    registry.add<StaffDoctor>("StaffDoctor");
    registry.add<StaffManager>("StaffManager");
    registry.add<StaffFitnessCoach>("StaffFitnessCoach");
    registry.add<StaffTrainerDefense>("StaffTrainerDefense");
    registry.add<StaffTrainerAttack>("StaffTrainerAttack");
    registry.add<ScheduledEvent>("ScheduledEvent");
    registry.add<UserTraining>("UserTraining");
}

void registerCareerComponentClasses() {
    auto& registry = platform::ArchiveRegistry::shared();
    registry.add<GameData>("GameData");
    registry.add<UserSeason>("UserSeason");
    registry.add<UserSettings>("UserSettings");
    registry.add<UserEvents>("UserEvents");
    registry.add<UserFinance>("UserFinance");
    registry.add<UserStats>("UserStats");
    registry.add<UserAchievements>("UserAchievements");
    registry.add<UserInvestments>("UserInvestments");
    registry.add<UserEndorsements>("UserEndorsements");
    registry.add<UserMessages>("UserMessages");
    registry.add<UserStaff>("UserStaff");
}

void registerCareerClasses() {
    registerCareerCoreClasses();
    registerCareerComponentClasses();
    registerCareerModelClasses();
    // Each area's inner saved classes (ledger entries, messages, statistics, contracts,
    // achievements, ...) are registered by that area's own function, called from here.
}

}  // namespace velmora

// The current career's components and catalogues, reached through the root at each use.
#include "career/CareerLinks.h"

#include "career/DataManager.h"
#include "career/GameFactory.h"
#include "career/UserManager.h"
#include "career/UserSeason.h"
#include "foundation/GridLookupManager.h"

namespace velmora {

UserManager& CareerLinks::userManager() {
    return GameFactory::sharedUserManager();
}

std::weak_ptr<UserManager> CareerLinks::currentCareer() {
    if (!GameFactory::exists()) return {};
    return GameFactory::sharedInstance().userManager();
}

bool CareerLinks::isCurrentCareer(const std::weak_ptr<UserManager>& career) {
    const std::shared_ptr<UserManager> held = career.lock();
    return held && GameFactory::exists() && GameFactory::sharedInstance().userManager() == held;
}

UserFinance& CareerLinks::finance() {
    return *userManager().userFinance();
}
UserMessages& CareerLinks::messages() {
    return *userManager().userMessages();
}
UserStats& CareerLinks::stats() {
    return *userManager().userStats();
}
UserAchievements& CareerLinks::achievements() {
    return *userManager().userAchievements();
}
UserBoxer& CareerLinks::boxer() {
    return *userManager().userBoxer();
}

int32_t CareerLinks::weekOfYear() {
    return userManager().userSeason()->getCurrentWeekOfYearNo();
}
int32_t CareerLinks::year() {
    return userManager().userSeason()->getCurrentYear();
}
bool CareerLinks::introInProgress() {
    return userManager().introInProgress();
}

const InvestmentHandler* CareerLinks::investmentHandler() {
    return GameFactory::sharedDataManager().investmentHandler().get();
}

const EndorsementHandler* CareerLinks::endorsementHandler() {
    return GameFactory::sharedDataManager().endorsementHandler().get();
}

const LifestyleHandler* CareerLinks::lifestyleHandler() {
    return GameFactory::sharedDataManager().lifestyleHandler().get();
}

std::string CareerLinks::jobTitle(const StaffPerson& member) {
    return DataManager::getJobTitle(member).value_or("");
}

double CareerLinks::lookupGrid(const std::string& table, double value) {
    return GameFactory::sharedGridLookupManager().lookupGrid(table, value);
}

}  // namespace velmora

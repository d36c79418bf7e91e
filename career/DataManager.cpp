// The pool of hireable staff.
#include "career/DataManager.h"

#include <algorithm>
#include <typeinfo>

#include "career/EndorsementHandler.h"
#include "career/InvestmentHandler.h"
#include "career/LifestyleHandler.h"
#include "career/PeopleBuilder.h"
#include "career/SpecialAbilityHandler.h"
#include "career/StaffDoctor.h"
#include "career/StaffFitnessCoach.h"
#include "career/StaffManager.h"
#include "career/StaffTrainerAttack.h"
#include "career/StaffTrainerDefense.h"
#include "career/WorldTables.h"
#include "foundation/Helper.h"
#include "foundation/LanguageHelper.h"
#include "platform/log/Log.h"

namespace velmora {

void DataManager::loadData() {
    staff_ = PeopleBuilder::generateGameStaff();
}

void DataManager::reset() {
    staff_.clear();
}

void DataManager::addStaff(StaffPtr member) {
    if (member) staff_.push_back(std::move(member));
}

void DataManager::removeStaff(const StaffPerson* member) {
    std::erase_if(staff_, [member](const StaffPtr& s) { return s.get() == member; });
}

std::optional<std::string> DataManager::getJobTitle(const StaffPerson& member) {
    const std::type_info& kind = typeid(member);
    if (kind == typeid(StaffDoctor)) return LanguageHelper::get("StaffSearch_DoctorTitle");
    if (kind == typeid(StaffFitnessCoach)) return LanguageHelper::get("StaffSearch_FitnessTitle");
    if (kind == typeid(StaffManager)) return LanguageHelper::get("StaffSearch_ManagerTitle");
    if (kind == typeid(StaffTrainerDefense)) return LanguageHelper::get("StaffSearch_TrainDefTitle");
    if (kind == typeid(StaffTrainerAttack)) return LanguageHelper::get("StaffSearch_TrainAttTitle");
    return std::nullopt;
}

std::optional<std::string> DataManager::getJobIcon(const StaffPerson& member) {
    const std::type_info& kind = typeid(member);
    if (kind == typeid(StaffDoctor)) return std::string("StaffDoctor");
    if (kind == typeid(StaffManager)) return std::string("StaffManager");
    if (kind == typeid(StaffFitnessCoach) || kind == typeid(StaffTrainerDefense) ||
        kind == typeid(StaffTrainerAttack))
        return Helper::getShardImage(static_cast<const StaffShard&>(member).getShardType());
    return std::nullopt;
}

void DataManager::debug() const {
    const std::string dashes(34, '-');
    platform::logLine("-------------------");
    platform::logLine("Game Data");
    platform::logLine("%s", dashes.c_str());
    platform::logLine("Staff Count         :%d", static_cast<int>(staff_.size()));
    platform::logLine("LifeStyle Count     :%d",
                      static_cast<int>(WorldTables::lifestyle().lifestyle().size()));
    platform::logLine("Invest Count        :%d",
                      static_cast<int>(WorldTables::investments().investments().size()));
    platform::logLine("Endorse Count       :%d",
                      static_cast<int>(WorldTables::endorsements().endorsements().size()));
    platform::logLine("Special Count       :%d", static_cast<int>(WorldTables::specials().specials().size()));
    platform::logLine("%s", dashes.c_str());
}

}  // namespace velmora

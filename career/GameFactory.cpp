// The career root: building, dropping, loading and saving everything.
#include "career/GameFactory.h"

#include <chrono>
#include <cstdlib>

#include "career/CareerArchive.h"
#include "career/DataManager.h"
#include "career/UserManager.h"
#include "platform/log/Log.h"

namespace velmora {

namespace {

double secondsSince1970() {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

}  // namespace

GameFactory::GameFactory() {
    registerCareerClasses();
    buildAll();
}
GameFactory::~GameFactory() = default;

void GameFactory::buildAll() {
    dataManager_ = std::make_shared<DataManager>();
    userManager_ = std::make_shared<UserManager>();
    userManager_->setStaffPool(dataManager_);
}

bool GameFactory::loadAll() {
    double start = secondsSince1970();
    const bool loaded = userManager_->load();
    dataManager_->load();
    platform::logLine("Load took:%f", secondsSince1970() - start);
    return loaded;
}

bool GameFactory::saveAll() {
    double start = secondsSince1970();
    bool saved = userManager_->save();
    dataManager_->save();
    platform::logLine("Save took:%f", secondsSince1970() - start);
    return saved;
}

void GameFactory::resetAll() {
    dataManager_->reset();
    userManager_->reset();
}

void GameFactory::closeAll() {
    dataManager_->tidyUp();
    userManager_->tidyUp();
}

}  // namespace velmora

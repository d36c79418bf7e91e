// The career root: building, dropping, loading and saving everything.
#include "career/GameFactory.h"

#include <chrono>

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
    userManager_ = std::make_shared<UserManager>();
}
GameFactory::~GameFactory() = default;

bool GameFactory::loadAll() {
    double start = secondsSince1970();
    const bool loaded = userManager_->load();
    platform::logLine("Load took:%f", secondsSince1970() - start);
    return loaded;
}

bool GameFactory::saveAll() {
    double start = secondsSince1970();
    const bool saved = userManager_->save();
    platform::logLine("Save took:%f", secondsSince1970() - start);
    return saved;
}

void GameFactory::closeAll() {
    userManager_->staffPool().reset();
}

}  // namespace velmora

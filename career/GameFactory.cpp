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

std::unique_ptr<GameFactory>& rootSlot() {
    static std::unique_ptr<GameFactory> root;
    return root;
}

double secondsSince1970() {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

}  // namespace

GameFactory::GameFactory() {
    buildAll();
}
GameFactory::~GameFactory() = default;

void GameFactory::buildAll() {
    dataManager_ = std::make_shared<DataManager>();
    userManager_ = std::make_shared<UserManager>();
}

GameFactory& GameFactory::sharedInstance() {
    auto& root = rootSlot();
    if (!root) {
        // No manager or component may reach the root while it is being built: the instance
        // is stored only once every manager exists.
        static bool building = false;
        if (building) {
            platform::logError("GameFactory reached while it is being built");
            std::abort();
        }
        building = true;
        registerCareerClasses();
        auto built = std::make_unique<GameFactory>();
        building = false;
        root = std::move(built);
    }
    return *root;
}

bool GameFactory::exists() {
    return rootSlot() != nullptr;
}

DataManager& GameFactory::sharedDataManager() {
    return *sharedInstance().dataManager_;
}
UserManager& GameFactory::sharedUserManager() {
    return *sharedInstance().userManager_;
}

void GameFactory::closeFactory() {
    auto& root = rootSlot();
    if (!root) return;
    root->closeAll();
    root.reset();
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

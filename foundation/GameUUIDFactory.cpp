// The running id counter.
#include "foundation/GameUUIDFactory.h"

#include "platform/log/Log.h"
#include "platform/store/PlainStore.h"

namespace velmora {

GameUUIDFactory& GameUUIDFactory::sharedInstance() {
    static GameUUIDFactory instance;
    return instance;
}

int32_t GameUUIDFactory::nextGameUUID() {
    gameUUID_ = gameUUID_ < kHighestId ? gameUUID_ + 1 : 0;
    return gameUUID_;
}

void GameUUIDFactory::reset() {
    gameUUID_ = 0;
}

void GameUUIDFactory::save(bool /*unused*/) {
    platform::PlainStore::standard().set(kStoreKey, platform::PlistValue(gameUUID_));
}

void GameUUIDFactory::load() {
    const int64_t stored = platform::PlainStore::standard().getInt(kStoreKey, 0);
    gameUUID_ = stored >= 0 && stored <= kHighestId ? static_cast<int32_t>(stored) : 0;
}

void GameUUIDFactory::debug() const {
    platform::logLine("-------------------");
    platform::logLine("_gameuUUID:             %d", gameUUID_);
    platform::logLine("-------------------");
}

}  // namespace velmora

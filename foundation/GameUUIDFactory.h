// Running ids for the people created during one run: 1, 2, ... 99,999,999, then 0 and on.
// The counter starts at 0 at every launch and is never saved by the running game.
#pragma once
#include <cstdint>

namespace velmora {

class GameUUIDFactory {
public:
    static constexpr const char* kStoreKey = "GameUUIDFactory.gameUUID";
    static constexpr int32_t kHighestId = 99'999'999;

    // One per process: the ids run for the whole run.
    static GameUUIDFactory& sharedInstance();

    int32_t nextGameUUID();
    void reset();
    // Maintenance only: the counter under "GameUUIDFactory.gameUUID" in the plain store.
    void save(bool unused);
    void load();
    void debug() const;
    int32_t gameUUID() const { return gameUUID_; }

private:
    int32_t gameUUID_ = 0;
};

}  // namespace velmora

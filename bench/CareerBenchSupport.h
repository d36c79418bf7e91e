// Set-up the career benchmarks share: a quiet, private world to play in and a fresh career.
#pragma once
#include <filesystem>
#include <random>
#include <string>

#include "career/AvatarBuilder.h"
#include "career/CareerHost.h"
#include "career/CountryFactory.h"
#include "career/DataManager.h"
#include "career/NameBuilder.h"
#include "career/UserManager.h"
#include "career/UserSeason.h"
#include "platform/files/Paths.h"
#include "platform/log/Log.h"
#include "platform/random/RandomSource.h"
#include "platform/store/EncryptedStore.h"
#include "platform/store/PlainStore.h"

namespace velmora::bench {

// A documents folder of its own (named after the program) with the real name archive
// unpacked, a quiet log and the country table: once per process.
inline void prepareWorld(const std::string& program) {
    static bool done = false;
    if (done) return;
    done = true;
    platform::setLogSink([](std::string_view) {});
    auto docs = std::filesystem::temp_directory_path() /
                ("velmora-bench-" + program + "-" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(docs);
    platform::Paths::overrideDocuments(docs);
    platform::PlainStore::resetStandard();
    platform::EncryptedStore::resetShared();
    NameBuilder::sharedInstance().preLoad(false);
    CountryFactory::sharedInstance().preLoad();
}

// The face of the benchmarks' player.
inline std::shared_ptr<AvatarContainer> playerAvatar() {
    return AvatarBuilder::buildAvatarFace(1, 2, 3, 3, 1, 2, 4, 4, 9, 0);
}

// A new career in `host` from fresh catalogues (its previous career dropped), the same
// player every time; the seed picks the world.
inline UserManager& newCareer(CareerHost& host, uint64_t seed) {
    platform::RandomSource::game().seed(seed);
    host.close();
    host.dataManager().loadData();
    UserManager& career = host.userManager();
    career.newGame("Sam", "Taylor", "GBR", playerAvatar());
    return career;
}

// Plays the running career on week by week until it has played `seasons` seasons, rolling
// each season over as the season review does.
inline void playSeasons(UserManager& career, int seasons) {
    while (career.userSeason()->getWeeksPlayed() < seasons * UserSeason::kWeeksPerYear) {
        if (career.userSeason()->isEndOfSeason()) career.newSeason();
        career.processWeek();
    }
}

}  // namespace velmora::bench

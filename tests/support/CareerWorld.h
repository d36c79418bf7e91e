// The world a career test plays in: fresh stores, a seeded game stream, the tiny fixture
// name archive unpacked into the (temporary) documents folder and the country table; the
// test's own career host; a new career as the new-career form starts one, the Continue road,
// and a season played through. Make one after the documents folder points at a temporary one
// (TempDocuments) and drop it before that folder goes.
#pragma once
#include "career/AvatarBuilder.h"
#include "career/CareerHost.h"
#include "career/CountryFactory.h"
#include "career/DataManager.h"
#include "career/GameFactory.h"
#include "career/NameBuilder.h"
#include "career/UserManager.h"
#include "career/UserSeason.h"
#include "platform/files/Paths.h"
#include "platform/files/ZipArchive.h"
#include "platform/random/RandomSource.h"
#include "platform/settings/Settings.h"
#include "platform/store/EncryptedStore.h"
#include "platform/store/PlainStore.h"
#include "support/TestSupport.h"

namespace velmora::test {

class CareerWorld {
public:
    static constexpr uint64_t kSeed = 20210101;

    CareerWorld() { open(); }
    ~CareerWorld() {
        host_.close();
        close();
    }
    CareerWorld(const CareerWorld&) = delete;
    CareerWorld& operator=(const CareerWorld&) = delete;

    CareerHost& host() { return host_; }
    // The host's career and staff pool (the root is built on first use).
    UserManager& career() { return host_.userManager(); }
    DataManager& staffPool() { return host_.dataManager(); }

    // A new career as the new-career form starts one.
    UserManager& start() { return startOn(host_); }
    // The same on any host.
    static UserManager& startOn(CareerHost& host) {
        host.dataManager().loadData();
        UserManager& career = host.userManager();
        career.newGame("Sam", "Taylor", "GBR", AvatarBuilder::buildAvatarFace(1, 2, 3, 3, 1, 2, 4, 4, 9, 0));
        return career;
    }

    // The "Continue" road on a fresh root: the stored career loaded and continued.
    UserManager& continueStored() {
        host_.close();
        host_.dataManager().loadData();
        host_.root().loadAll();
        UserManager& career = host_.userManager();
        career.continueGame();
        return career;
    }

    // One season as the season review plays it: every week to the end of the year, the
    // roll-over, then the first week of the next.
    static void playSeason(UserManager& career) {
        while (!career.userSeason()->isEndOfSeason()) career.processWeek();
        career.newSeason();
        career.processWeek();
    }

    // The weeks played of the career file as the next start would read it, beside the
    // shared stores; -1 when no career is stored.
    static int storedWeeksPlayed() {
        platform::PlainStore plain(platform::PlainStore::career().file());
        platform::EncryptedStore store(plain, platform::Settings::current().storePassPhrase);
        auto season = store.objectOf<UserSeason>("UserManager.userSeason");
        return season ? season->getWeeksPlayed() : -1;
    }

private:
    static void open() {
        platform::PlainStore::resetStandard();
        platform::EncryptedStore::resetShared();
        platform::RandomSource::game().seed(kSeed);
        platform::ZipArchive::extract(fixture("career") / "Names.zip", platform::Paths::documents());
        NameBuilder::sharedInstance().preLoad(false);
        CountryFactory::sharedInstance().preLoad();
    }

    static void close() {
        NameBuilder::closeBuilder();
        CountryFactory::closeFactory();
        platform::PlainStore::resetStandard();
        platform::EncryptedStore::resetShared();
    }

    CareerHost host_;
};

}  // namespace velmora::test

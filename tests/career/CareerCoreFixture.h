// Shared set-up for the career core tests: a temporary documents folder and store, a
// seeded game stream, the tiny fixture name archive and the country table, and a fresh
// career root that is dropped afterwards.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "career/AvatarBuilder.h"
#include "career/CountryFactory.h"
#include "career/DataManager.h"
#include "career/GameFactory.h"
#include "career/NameBuilder.h"
#include "career/UserManager.h"
#include "platform/archive/KeyedArchiver.h"
#include "platform/files/Paths.h"
#include "platform/files/ZipArchive.h"
#include "platform/random/RandomSource.h"
#include "platform/store/EncryptedStore.h"
#include "platform/store/PlainStore.h"
#include "support/TestSupport.h"

namespace velmora::test {

class CareerCoreFixture : public ::testing::Test {
protected:
    void SetUp() override {
        platform::PlainStore::resetStandard();
        platform::EncryptedStore::resetShared();
        GameFactory::closeFactory();
        platform::RandomSource::game().seed(20210101);
        // The tiny fixture name archive, unpacked where the game keeps its names.
        platform::ZipArchive::extract(fixture("career") / "Names.zip", platform::Paths::documents());
        NameBuilder::sharedInstance().preLoad(false);
        CountryFactory::sharedInstance().preLoad();
    }

    void TearDown() override {
        GameFactory::closeFactory();
        NameBuilder::closeBuilder();
        CountryFactory::closeFactory();
        platform::PlainStore::resetStandard();
        platform::EncryptedStore::resetShared();
    }

    // A new career as the new-career form starts one.
    static UserManager& startCareer() {
        GameFactory::sharedDataManager().loadData();
        UserManager& career = GameFactory::sharedUserManager();
        career.newGame("Sam", "Taylor", "GBR", AvatarBuilder::buildAvatarFace(1, 2, 3, 3, 1, 2, 4, 4, 9, 0));
        return career;
    }

    // The "Continue" road on a fresh root.
    static UserManager& continueCareer() {
        GameFactory::closeFactory();
        GameFactory::sharedDataManager().loadData();
        GameFactory::sharedInstance().loadAll();
        UserManager& career = GameFactory::sharedUserManager();
        career.continueGame();
        return career;
    }

    // The archive bytes of an object: equal bytes mean equal saved state.
    static std::vector<uint8_t> digest(const std::shared_ptr<const platform::Archivable>& object) {
        return platform::KeyedArchiver::archive("digest", object);
    }

    TempDocuments documents_;
};

}  // namespace velmora::test

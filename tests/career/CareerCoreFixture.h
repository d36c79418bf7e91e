// Shared set-up for the career core tests: a temporary documents folder and store, a
// seeded game stream, the tiny fixture name archive and the country table, and a fresh
// career root that is dropped afterwards.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "career/DataManager.h"
#include "career/GameFactory.h"
#include "career/UserManager.h"
#include "platform/archive/KeyedArchiver.h"
#include "support/CareerWorld.h"
#include "support/TestSupport.h"

namespace velmora::test {

class CareerCoreFixture : public ::testing::Test {
protected:
    void SetUp() override { CareerWorld::open(); }
    void TearDown() override { CareerWorld::close(); }

    // A new career as the new-career form starts one.
    static UserManager& startCareer() { return CareerWorld::startCareer(); }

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

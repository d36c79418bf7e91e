// Shared set-up for the career core tests: a temporary documents folder and store, a
// seeded game stream, the tiny fixture name archive and the country table, and the test's
// own career host, whose career is dropped afterwards.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "career/CareerHost.h"
#include "career/DataManager.h"
#include "career/GameFactory.h"
#include "career/UserManager.h"
#include "platform/archive/KeyedArchiver.h"
#include "support/CareerWorld.h"
#include "support/TestSupport.h"

namespace velmora::test {

class CareerCoreFixture : public ::testing::Test {
protected:
    // The world is made in SetUp and dropped in TearDown, so a test's own SetUp and TearDown
    // can work before and after it.
    void SetUp() override { world_.emplace(); }
    void TearDown() override { world_.reset(); }

    CareerHost& host() { return world_->host(); }
    // The host's career (its root is built on first use).
    UserManager& um() { return world_->career(); }
    DataManager& staffPool() { return world_->staffPool(); }

    // A new career as the new-career form starts one.
    UserManager& startCareer() { return world_->start(); }

    // The "Continue" road on a fresh root.
    UserManager& continueCareer() { return world_->continueStored(); }

    // The archive bytes of an object: equal bytes mean equal saved state.
    static std::vector<uint8_t> digest(const std::shared_ptr<const platform::Archivable>& object) {
        return platform::KeyedArchiver::archive("digest", object);
    }

    TempDocuments documents_;
    std::optional<CareerWorld> world_;
};

}  // namespace velmora::test

// A career for the fight kinds' tests: a temporary documents folder and store, the fixture
// name archive, the English texts, a seeded game stream, virtual time and a new career.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "career/GameData.h"
#include "career/UserAchievements.h"
#include "career/UserBoxer.h"
#include "career/UserFinance.h"
#include "career/UserManager.h"
#include "career/UserMessages.h"
#include "career/UserSeason.h"
#include "career/UserStats.h"
#include "foundation/LanguageHelper.h"
#include "platform/runloop/RunLoop.h"
#include "support/CareerWorld.h"
#include "support/TestSupport.h"

namespace velmora::test {

class FightCareerTest : public ::testing::Test {
protected:
    void SetUp() override {
        LanguageHelper::setLanguage(0);
        platform::RunLoop::resetMain();
        careers_.emplace();
        careers_->start();
        um().userSeason()->setWeeksPlayed(3 * 52 + 20);  // out of the introductory weeks
    }

    void TearDown() override {
        careers_.reset();
        platform::RunLoop::resetMain();
    }

    UserManager& um() { return careers_->career(); }
    GameData& world() { return *um().gameData(); }
    const std::shared_ptr<UserBoxer>& player() { return um().userBoxer(); }
    std::vector<std::shared_ptr<BoxingPerson>>& roster(uint64_t boxingClass) {
        return *world().getBoxersForClassification(boxingClass);
    }
    // Puts the player at a place of his class's roster.
    void placePlayer(int64_t place) {
        auto& list = roster(player()->boxingClass());
        world().swapBoxers(player()->boxingClass(), player().get(), list[static_cast<size_t>(place)].get());
        ASSERT_EQ(world().getUserIndex(), place);
    }
    int64_t ledger(const std::string& key) {
        const MoneyEntry* e = um().userFinance()->getEntry(key);
        return e ? e->amount() : 0;
    }

    TempDocuments documents_;
    // Made in SetUp, after the language and the run loop, and dropped before the documents.
    std::optional<CareerWorld> careers_;
};

}  // namespace velmora::test

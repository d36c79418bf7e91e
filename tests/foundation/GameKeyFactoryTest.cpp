// Keychain items (install id, reward times) and the running id counter.
#include <gtest/gtest.h>

#include <limits>
#include <regex>

#include "foundation/GameKeyFactory.h"
#include "foundation/GameUUIDFactory.h"
#include "platform/archive/KeyedArchiver.h"
#include "platform/keychain/Keychain.h"
#include "platform/store/PlainStore.h"
#include "support/TestSupport.h"

namespace velmora {
namespace {

using platform::Keychain;
using platform::PlainStore;

// Checks that the install id, the two reward times and the running id counter keep their values
// through reloads, failed writes, unusable items and deletion. The fixture resets the shared
// keychain and the standard options store around a test, and a reset in the middle of one stands
// in for a fresh process. Reward setters take an optional date, where nullopt clears the item, and
// the getters give nothing when an item is absent or holds no usable time. The counter test runs
// outside the fixture, so it makes its own TempDocuments and resets the store itself.
class GameKeyFactoryTest : public ::testing::Test {
protected:
    // docs_ is a member, so it is already constructed when these resets run.
    GameKeyFactoryTest() {
        Keychain::resetShared();
        PlainStore::resetStandard();
    }
    // The body runs before docs_ is destroyed, so both stores are dropped while the temporary
    // documents still exist.
    ~GameKeyFactoryTest() override {
        Keychain::resetShared();
        PlainStore::resetStandard();
    }
    test::TempDocuments docs_;
};

TEST_F(GameKeyFactoryTest, InstallIdIsAnUpperCaseVersion4UuidMadeOnce) {
    const std::string id = GameKeyFactory::getGameUUID();
    // regex_match needs the whole string to fit. The fixed 4 is the UUID version digit, and 8, 9,
    // A or B carries the variant bits.
    EXPECT_TRUE(std::regex_match(
        id, std::regex("[0-9A-F]{8}-[0-9A-F]{4}-4[0-9A-F]{3}-[89AB][0-9A-F]{3}-[0-9A-F]{12}")))
        << id;
    EXPECT_EQ(GameKeyFactory::getGameUUID(), id);
    // Removing the app's options leaves it; so does a fresh process reading the keychain file.
    PlainStore::standard().removeAll();
    PlainStore::standard().synchronize();
    Keychain::resetShared();
    EXPECT_EQ(GameKeyFactory::getGameUUID(), id);
    // makeUUID() gives a new id on each call, unlike getGameUUID(), which returns the kept one.
    EXPECT_NE(GameKeyFactory::makeUUID(), GameKeyFactory::makeUUID());
}

TEST_F(GameKeyFactoryTest, InstallIdSurvivesAKeychainThatCannotBeWritten) {
    // Writes must fail before the first request, so that the id is created while it cannot be
    // stored.
    Keychain::shared().setWritesFail(true);
    test::CapturedLog log;
    const std::string id = GameKeyFactory::getGameUUID();
    // 32 hex digits (8+4+4+4+12) and four hyphens make 36 characters.
    EXPECT_EQ(id.size(), 36u);
    EXPECT_EQ(GameKeyFactory::getGameUUID(), id);
    EXPECT_TRUE(log.contains("Could not store the install id"));
    // Once the keychain works again, the same id is the one kept.
    Keychain::shared().setWritesFail(false);
    // This read comes after writes work again and before the reset, which gives the id held so far
    // a chance to be stored.
    EXPECT_EQ(GameKeyFactory::getGameUUID(), id);
    Keychain::resetShared();
    EXPECT_EQ(GameKeyFactory::getGameUUID(), id);
}

TEST_F(GameKeyFactoryTest, RewardTimesStoreReplaceAndClear) {
    EXPECT_FALSE(GameKeyFactory::getNextDailyRewardDate());
    EXPECT_FALSE(GameKeyFactory::getNextHourlyRewardDate());
    // Quarters and halves are exact in binary, so the times can be compared for equality; the
    // fractions also show that nothing is cut to whole seconds.
    const Date daily = Date::fromSecondsSince1970(1718000000.25);
    const Date hourly = Date::fromSecondsSince1970(1718003600.5);
    GameKeyFactory::setNextDailyRewardDate(daily);
    GameKeyFactory::setNextHourlyRewardDate(hourly);
    EXPECT_EQ(GameKeyFactory::getNextDailyRewardDate(), daily);
    EXPECT_EQ(GameKeyFactory::getNextHourlyRewardDate(), hourly);

    GameKeyFactory::setNextDailyRewardDate(hourly);
    EXPECT_EQ(GameKeyFactory::getNextDailyRewardDate(), hourly);
    GameKeyFactory::setNextDailyRewardDate(std::nullopt);
    EXPECT_FALSE(GameKeyFactory::getNextDailyRewardDate());
    // Both items held the same time a moment ago, so this shows that clearing one leaves the other
    // alone.
    EXPECT_EQ(GameKeyFactory::getNextHourlyRewardDate(), hourly);
}

TEST_F(GameKeyFactoryTest, DeleteAllKeepsTheInstallId) {
    const std::string id = GameKeyFactory::getGameUUID();
    GameKeyFactory::setNextDailyRewardDate(Date::fromSecondsSince1970(1718000000));
    GameKeyFactory::setNextHourlyRewardDate(Date::fromSecondsSince1970(1718003600));
    GameKeyFactory::deleteAll();
    EXPECT_FALSE(GameKeyFactory::getNextDailyRewardDate());
    EXPECT_FALSE(GameKeyFactory::getNextHourlyRewardDate());
    EXPECT_EQ(GameKeyFactory::getGameUUID(), id);
}

TEST_F(GameKeyFactoryTest, ItemThatDoesNotDecodeReadsAsNothing) {
    // The item is filed with the same name in both key arguments, as the getter expects; three
    // loose bytes are no archive.
    Keychain::shared().add(GameKeyFactory::kDailyReward, GameKeyFactory::kDailyReward, {1, 2, 3});
    EXPECT_FALSE(GameKeyFactory::getNextDailyRewardDate());
    // Storing over it replaces it.
    GameKeyFactory::setNextDailyRewardDate(Date::fromSecondsSince1970(1718000000));
    EXPECT_EQ(GameKeyFactory::getNextDailyRewardDate(), Date::fromSecondsSince1970(1718000000));
}

TEST_F(GameKeyFactoryTest, RewardItemHoldingNoTimeReadsAsNothing) {
    // A text where a time belongs, and times no calendar can place, are no date (not 1970).
    const auto storeRaw = [](auto encode) {
        // The archive itself is well formed, so only what sits under "value" can make the getter
        // give nothing.
        platform::KeyedArchiver archiver;
        encode(archiver);
        // Removing first means the getter cannot be answering from the item of the previous case.
        Keychain::shared().remove(GameKeyFactory::kHourlyReward, GameKeyFactory::kHourlyReward);
        Keychain::shared().add(GameKeyFactory::kHourlyReward, GameKeyFactory::kHourlyReward,
                               archiver.finish());
    };
    storeRaw([](platform::KeyedArchiver& a) { a.encodeString("value", "tomorrow"); });
    EXPECT_FALSE(GameKeyFactory::getNextHourlyRewardDate());
    for (double bad : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
        storeRaw([bad](platform::KeyedArchiver& a) { a.encodeDouble("value", bad); });
        EXPECT_FALSE(GameKeyFactory::getNextHourlyRewardDate()) << bad;
    }
}

TEST_F(GameKeyFactoryTest, DebugLogsTheThreeValues) {
    // 1711792800 is 10:00 UTC on 30 March 2024, the text expected below. The hourly time stays
    // unset to show how a missing date is printed.
    GameKeyFactory::setNextDailyRewardDate(Date::fromSecondsSince1970(1711792800));
    test::CapturedLog log;
    GameKeyFactory::debug();
    EXPECT_TRUE(log.contains("Daily Reward:                   2024-03-30 10:00:00 +0000"));
    EXPECT_TRUE(log.contains("Hourly Reward:                  (null)"));
    EXPECT_TRUE(log.contains("getGameUUID:                    " + GameKeyFactory::getGameUUID()));
}

TEST(GameUUIDFactoryTest, RunningIdsStartAtOneAndWrapToZero) {
    GameUUIDFactory ids;
    // The counter holds the last id given out and steps before returning, so a new one starts at
    // 1.
    EXPECT_EQ(ids.nextGameUUID(), 1);
    EXPECT_EQ(ids.nextGameUUID(), 2);
    EXPECT_EQ(ids.nextGameUUID(), 3);

    test::TempDocuments docs;
    PlainStore::resetStandard();
    // One below the top: the next ids are 99,999,999, then 0, then 1.
    PlainStore::standard().set(GameUUIDFactory::kStoreKey, platform::PlistValue(99'999'998));
    ids.load();
    EXPECT_EQ(ids.nextGameUUID(), 99'999'999);
    EXPECT_EQ(ids.nextGameUUID(), 0);
    EXPECT_EQ(ids.nextGameUUID(), 1);
    ids.save(true);
    // The stored number is the last id handed out, not the next one.
    EXPECT_EQ(PlainStore::standard().getInt(GameUUIDFactory::kStoreKey), 1);
    ids.reset();
    EXPECT_EQ(ids.nextGameUUID(), 1);
    PlainStore::standard().set(GameUUIDFactory::kStoreKey, platform::PlistValue("not a number"));
    ids.load();
    // The counter stood at 1 before this load, so 0 shows that text in the store replaces the
    // count instead of leaving it.
    EXPECT_EQ(ids.gameUUID(), 0);
    PlainStore::resetStandard();
}

}  // namespace
}  // namespace velmora

// The small containers: pair, comma-separated record, text builder.
#include <gtest/gtest.h>

#include "foundation/CSVContainer.h"
#include "foundation/RKPair.h"
#include "foundation/StringBuilderWrapper.h"

namespace velmora {
namespace {

TEST(RKPairTest, GivesBothObjectsBackAndKeepsThemAlive) {
    const auto pair = RKPair<std::string, std::string>::build("left", "right");
    EXPECT_EQ(pair->left(), "left");
    EXPECT_EQ(pair->right(), "right");
    auto shared = std::make_shared<int>(7);
    const RKPair<std::shared_ptr<int>, int> holder(shared, 1);
    shared.reset();
    EXPECT_EQ(*holder.left(), 7);
}

TEST(CSVContainerTest, SplitsAtEveryCommaWithoutTrimming) {
    EXPECT_EQ(CSVContainer("a,,b").items(), (std::vector<std::string>{"a", "", "b"}));
    EXPECT_EQ(CSVContainer("").items(), (std::vector<std::string>{""}));
    EXPECT_EQ(CSVContainer(" a , b").items(), (std::vector<std::string>{" a ", " b"}));
}

TEST(CSVContainerTest, TypedGetters) {
    const auto record = CSVContainer::build("7,x,3.5,  -12abc,Yes,+0007,9999999999,no,-9223372036854775808");
    EXPECT_EQ(record->getInt(0), 7);
    EXPECT_EQ(record->getInt(1), 0);
    EXPECT_EQ(record->getDouble(2), 3.5);
    EXPECT_EQ(record->getFloat(2), 3.5f);
    EXPECT_EQ(record->getInt(3), -12);
    EXPECT_TRUE(record->getBool(4));
    EXPECT_TRUE(record->getBool(5));  // sign and leading zeros skipped, then 7
    EXPECT_FALSE(record->getBool(7));
    EXPECT_EQ(record->getInt(6), INT32_MAX);  // saturates
    EXPECT_EQ(record->getLongLong(6), 9999999999);
    EXPECT_EQ(record->getLong(8), INT64_MIN);
    EXPECT_EQ(record->getString(1), "x");
    // Outside the fields: empty readings, no crash.
    EXPECT_EQ(record->getString(99), "");
    EXPECT_EQ(record->getInt(-1), 0);
    EXPECT_FALSE(record->getBool(42));
}

TEST(CSVContainerTest, SettersReplaceOrAppendOnePastTheEnd) {
    CSVContainer record("7,x,3.5");
    record.setBool(1, true);
    EXPECT_EQ(record.getString(1), "1");
    record.setInt(3, -4);
    record.setLongLong(4, 123456789012);
    record.setDouble(5, 2.25);
    record.setFloat(6, 0.5f);
    record.setBool(7, false);
    record.setString(20, "ignored");
    record.setString(-1, "ignored");
    EXPECT_EQ(record.items(),
              (std::vector<std::string>{"7", "1", "3.5", "-4", "123456789012", "2.250000", "0.500000", "0"}));
}

TEST(StringBuilderWrapperTest, AppendsTypedValues) {
    StringBuilderWrapper builder;
    const std::string& text = builder.toNSString();
    builder.appendString("Score: ");
    builder.appendFloat(2.5f);
    EXPECT_EQ(text, "Score: 2.50");
    builder.appendInt(-7);
    builder.appendString(" ");
    builder.appendLongLong(-9000000000);
    EXPECT_EQ(text, "Score: 2.50-7 -9000000000");  // the builder's own text follows later appends
}

}  // namespace
}  // namespace velmora

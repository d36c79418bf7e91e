// The one-pass writer of the career file's text must give exactly libplist's bytes (a file
// written either way reads the same), and leave every store it does not handle to libplist.
#include <gtest/gtest.h>

#include "platform/store/PlainStore.h"
#include "platform/store/PlistXmlWriter.h"

using namespace velmora::platform;

namespace {

PlistData bytes(size_t n) {
    PlistData data(n);
    for (size_t i = 0; i < n; ++i) data[i] = static_cast<uint8_t>(i * 37 + 11);
    return data;
}

std::string written(const PlistDict& values) {
    std::string out = "left over from the last write";
    EXPECT_TRUE(PlistXmlWriter::writeDataDictionary(values, out));
    return out;
}

TEST(PlistXmlWriter, GivesLibplistsBytes) {
    // Lengths around the 51-byte line and the 3-byte group, and keys libplist escapes.
    PlistDict values;
    for (int n : {0, 1, 2, 3, 4, 50, 51, 52, 53, 101, 102, 103, 4099})
        values.emplace("UserManager.entry" + std::to_string(n), bytes(static_cast<size_t>(n)));
    values.emplace("a&b<c>d\"e'f g", bytes(7));
    EXPECT_EQ(written(values), plistToXml(values));
    EXPECT_EQ(written({{"one", bytes(1)}}), plistToXml(PlistDict{{"one", bytes(1)}}));
}

TEST(PlistXmlWriter, TextReadsBackAsTheSameStore) {
    PlistDict values{{"UserManager.userBoxer", bytes(1000)}, {"UserManager.empty", PlistData{}}};
    EXPECT_EQ(plistFromXml(written(values)), PlistValue(values));
}

TEST(PlistXmlWriter, LeavesOtherStoresToLibplist) {
    const std::vector<PlistDict> others = {
        {},
        {{"data", bytes(3)}, {"string", "text"}},
        {{"flag", true}},
        {{"nested", PlistDict{{"data", bytes(3)}}}},
        {{"tab\tkey", bytes(3)}},
        {{"Zo\xc3\xab", bytes(3)}},
    };
    for (const PlistDict& values : others) {
        std::string out = "unchanged";
        EXPECT_FALSE(PlistXmlWriter::writeDataDictionary(values, out));
        EXPECT_EQ(out, "unchanged");
    }
}

}  // namespace

// Cutting texts at separators: empty pieces kept, separators of several characters, none.
#include <gtest/gtest.h>

#include "foundation/TextSplit.h"

namespace velmora {
namespace {

using Pieces = std::vector<std::string>;

TEST(TextSplitTest, KeepsEveryPieceBetweenSeparators) {
    const struct {
        std::string text, separator;
        Pieces pieces;
    } cases[] = {
        {"1|2|3", "|", {"1", "2", "3"}}, {"|a||b|", "|", {"", "a", "", "b", ""}}, {"", "|", {""}},
        {"no bars", "|", {"no bars"}},   {"a\r\nb\r\n", "\r\n", {"a", "b", ""}},  {"aaa", "aa", {"", "a"}},
        {"whole", "", {"whole"}},
    };
    for (const auto& c : cases) EXPECT_EQ(TextSplit::split(c.text, c.separator), c.pieces) << c.text;
}

}  // namespace
}  // namespace velmora

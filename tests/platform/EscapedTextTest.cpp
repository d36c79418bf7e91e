// Text from a server is logged with its control characters escaped, so it cannot forge log
// lines or drive the terminal.
#include <gtest/gtest.h>

#include "platform/log/EscapedText.h"

using velmora::platform::escapedForLog;

namespace {

TEST(EscapedText, ControlCharactersAreEscapedAndTheRestKept) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"1718000000", "1718000000"},
        {"line\nforged line", "line\\nforged line"},
        {"a\r\tb", "a\\r\\tb"},
        {std::string("nul\0end", 7), "nul\\x00end"},
        {"\x1b[31mred", "\\x1B[31mred"},
        {"del\x7f", "del\\x7F"},
        {"c1 \xc2\x9b"
         "2J",
         "c1 \\xC2\\x9B2J"},
        {"back\\slash", "back\\\\slash"},
        {"Caf\xc3\xa9 \xc2\xa9", "Caf\xc3\xa9 \xc2\xa9"},  // printable UTF-8 stays
        {"\xc2", "\xc2"},
    };
    for (const auto& [raw, logged] : cases) EXPECT_EQ(escapedForLog(raw), logged) << raw;
}

}  // namespace

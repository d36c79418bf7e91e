// The new-career form's name rules: the length limit for typed and pasted text, refused
// line breaks and control characters, and blank names.
#include <gtest/gtest.h>

#include "careerscreens/NameFieldRules.h"

namespace velmora::test {

TEST(NameFieldRules, ChangesAreAcceptedOnlyWithinTheLimitAndWithoutControlCharacters) {
    struct Case {
        const char* current;
        size_t location, length;
        const char* replacement;
        bool accepted;
    };
    const Case cases[] = {
        {"", 0, 0, "Sam", true},
        {"Abcdefghijklm", 13, 0, "n", true},        // the 14th character
        {"Abcdefghijklmn", 14, 0, "o", false},      // a 15th is refused
        {"", 0, 0, "Abcdefghijklmnopqrst", false},  // 20 pasted at once: refused whole
        {"Abcdefghijklmn", 0, 14, "Bob", true},     // replacing everything
        {"Abcdefghijklmn", 13, 1, "", true},        // deleting
        {"Sam", 3, 0, "\n", false},                 // a line break, typed or pasted
        {"", 0, 0, "Sam\nTaylor", false},
        {"Sam", 3, 0, "\r", false},
        {"Sam", 3, 0, "\t", false},
        {"", 0, 0, "Zoë Ñúñez", true},  // counted in characters, not bytes
        {"ÄÄÄÄÄÄÄÄÄÄÄÄÄÄ", 28, 0, "Ä", false},
        {"Sam", 9, 0, "x", false},  // a range outside the text
    };
    for (const Case& c : cases)
        EXPECT_EQ(NameFieldRules::acceptsChange(c.current, c.location, c.length, c.replacement), c.accepted)
            << '"' << c.current << "\" + \"" << c.replacement << '"';
}

TEST(NameFieldRules, BlankNamesAndTrimming) {
    EXPECT_TRUE(NameFieldRules::isBlank(""));
    EXPECT_TRUE(NameFieldRules::isBlank("    "));
    EXPECT_TRUE(NameFieldRules::isBlank(" \t \n"));
    EXPECT_FALSE(NameFieldRules::isBlank(" a "));
    EXPECT_EQ(NameFieldRules::trimmed("  Sam Taylor \n"), "Sam Taylor");
    EXPECT_EQ(NameFieldRules::characterCount("Zoë"), 3u);
}

}  // namespace velmora::test

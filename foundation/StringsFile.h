// Parser of the key-value strings format of the language tables:
//     /* comment */   // comment
//     "Key" = "Text with \"quotes\", a \\ backslash and a\nline break";
// UTF-8 (a leading byte-order mark is skipped); escapes \" \\ \n \t \r \' \0 and \uXXXX /
// \UXXXX (four hex digits, surrogate pairs joined). An entry that does not follow the form is
// skipped up to the end of the line it starts on and reported; parsing never fails.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace velmora {

class StringsFile {
public:
    struct Entry {
        std::string key;
        std::string value;
        size_t line = 0;  // 1-based line where the entry starts
    };
    struct Result {
        std::vector<Entry> entries;          // in file order, duplicates included
        std::vector<size_t> malformedLines;  // 1-based lines of skipped entries
        // Key to text; a later entry for the same key wins.
        std::unordered_map<std::string, std::string> table() const;
    };

    static Result parse(std::string_view text);
    // Reads and parses a file; a missing or unreadable file gives an empty result.
    static Result parseFile(const std::string& path);
};

}  // namespace velmora

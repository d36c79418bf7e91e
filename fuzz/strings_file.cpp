// Fuzz target: the language table's strings-file parser. Any bytes parse without fault; keys
// and texts come out as whole UTF-8; line numbers rise through the file; and writing the
// entries back out in the strings format reads back to the same entries with nothing skipped.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "foundation/LanguageHelper.h"
#include "foundation/StringsFile.h"
#include "platform/text/Utf8.h"

namespace {

std::string quoted(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

void check(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const velmora::StringsFile::Result result = velmora::StringsFile::parse(text);

    size_t lastLine = 0;
    std::string rewritten;
    for (const auto& entry : result.entries) {
        check(velmora::platform::Utf8::isValid(entry.key) && velmora::platform::Utf8::isValid(entry.value));
        check(entry.line > lastLine || (entry.line == lastLine && lastLine > 0));
        lastLine = entry.line;
        rewritten += quoted(entry.key) + " = " + quoted(entry.value) + ";\n";
    }

    const velmora::StringsFile::Result again = velmora::StringsFile::parse(rewritten);
    check(again.malformedLines.empty());
    check(again.entries.size() == result.entries.size());
    for (size_t i = 0; i < again.entries.size(); ++i) {
        check(again.entries[i].key == result.entries[i].key);
        check(again.entries[i].value == result.entries[i].value);
    }

    // Placeholder filling on whatever texts came out never fails either.
    for (const auto& entry : result.entries)
        velmora::LanguageHelper::fillPlaceholders(entry.value, {entry.key, "x"});
    return 0;
}

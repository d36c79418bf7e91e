// Reading and keeping aside the player's property-list files (options, career, keychain).
// Reading is bounded: a file larger than kMaxFileBytes is not read at all, and the text is
// checked for nesting deeper than kMaxNesting (and for being a whole property list) before
// the parser sees it, so a hostile or damaged file can neither stall the start nor overflow
// the stack.
#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/store/PlistValue.h"

namespace velmora::platform {

// What a read found. Absent and unreadable files are never the same thing: an unreadable
// one (permissions, a folder in its place, an I/O error) must not be written over.
enum class FileState { Absent, Loaded, Damaged, Unreadable };

struct PlistFileRead {
    FileState state = FileState::Absent;
    PlistDict values;    // the root dictionary when Loaded
    std::string reason;  // why Damaged or Unreadable, for the log
};

// The caps on a file read: its size, and how deep arrays and dictionaries may nest.
struct PlistLimits {
    static constexpr uint64_t kMaxFileBytes = 64ull << 20;
    static constexpr int kMaxNesting = 64;
    uint64_t maxBytes = kMaxFileBytes;
    int maxNesting = kMaxNesting;
};

class PlistFile {
public:
    static constexpr uint64_t kMaxFileBytes = PlistLimits::kMaxFileBytes;
    static constexpr int kMaxNesting = PlistLimits::kMaxNesting;

    // The file's root dictionary; a file over the caps, not a property list or whose root is
    // not a dictionary is Damaged.
    static PlistFileRead read(const std::filesystem::path& file, const PlistLimits& limits = {});
    // The same for text already read (Loaded or Damaged).
    static PlistFileRead parse(const std::string& text, const PlistLimits& limits = {});
    // Renames the file to "<file>.damaged-YYYYMMDD-HHMMSS" (a number added when that name is
    // taken). The name kept, or nullopt (logged) when the rename failed.
    static std::optional<std::filesystem::path> moveAside(const std::filesystem::path& file);
    // Why the XML text must not reach the parser, in a few words for the log; nullopt when
    // it may. Refused: binary files, text cut short (a tag left open, no "</plist>"), text
    // after "</plist>", arrays and dictionaries nested deeper than `maxNesting`, and comments
    // and CDATA sections, which the game never writes and which could hide tags from the
    // nesting count.
    static std::optional<std::string> textProblem(const std::string& xml, int maxNesting);
};

}  // namespace velmora::platform

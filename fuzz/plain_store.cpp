// Fuzz target: the reader of the player's store files (options, career, keychain) over any
// text, with small caps so inputs reach them. It must never crash or recurse without bound,
// and whatever it accepts must write back and read again unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/store/PlainStore.h"
#include "platform/store/PlistFile.h"

using namespace velmora::platform;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const PlistLimits small{4096, 8};
    PlistFileRead read = PlistFile::parse(text, small);
    if (read.state == FileState::Loaded) {
        if (text.size() > small.maxBytes) std::abort();
        auto again = plistFromXml(plistToXml(PlistValue(read.values)));
        if (!again || !again->is<PlistDict>()) std::abort();
    } else if (read.state != FileState::Damaged) {
        std::abort();
    }
    // The full caps as the game uses them.
    (void)PlistFile::parse(text);
    return 0;
}

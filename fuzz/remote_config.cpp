// Fuzz target: the remote configuration file. Any text parses without fault, and the flags
// end up as the last well-formed line for each key says (checked by a second, plain reading).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>

#include "foundation/RemoteConfigFactory.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    velmora::RemoteConfigFactory config;
    config.parseConfig(text);

    bool currency = true, review = false;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        if (line.empty() || line[0] == '#' || line.rfind("//", 0) == 0) continue;
        const size_t bar = line.find('|');
        if (bar == std::string::npos) continue;
        const std::string key = line.substr(0, bar);
        const std::string rest = line.substr(bar + 1);
        const bool value = velmora::RemoteConfigFactory::boolValue(rest.substr(0, rest.find('|')));
        if (key == "KEY_SHOW_CURRENCY") currency = value;
        if (key == "KEY_REVIEW_REWARD") review = value;
    }
    if (config.showCurrency() != currency || config.reviewReward() != review) std::abort();
    return 0;
}

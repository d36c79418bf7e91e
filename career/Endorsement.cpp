// A catalogue sponsor's debug lines.
#include "career/Endorsement.h"

#include "platform/log/Log.h"

namespace velmora {

void Endorsement::debug() const {
    platform::logLine("-------------------------------");
    platform::logLine("Title:%s", title_.c_str());
    platform::logLine("Icon:%s", icon_.c_str());
    platform::logLine("-------------------------------");
}

}  // namespace velmora

// The operating system's version and the machine, from uname.
#include "shell/AppInfo.h"

#include <sys/utsname.h>

namespace velmora {

std::string AppInfo::osVersion() {
    utsname info{};
    if (uname(&info) != 0) return "unknown";
    return info.release;
}

std::string AppInfo::deviceModel() {
    utsname info{};
    if (uname(&info) != 0) return "Linux";
    return std::string(info.sysname) + " " + info.machine;
}

}  // namespace velmora

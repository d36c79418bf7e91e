// What the game says about itself and the machine in support mails: the product name, the
// build version, and the operating system's version and the machine in place of a phone's
// OS version and device model.
#pragma once
#include <string>

namespace velmora {

class AppInfo {
public:
    static constexpr const char* kProductName = "Velmora";
    // The build version (what a bundle keeps as its build number); also in the
    // remote-configuration file name and the project version.
    static constexpr const char* kBuildVersion = "1.0.24";

    static std::string productName() { return kProductName; }
    static std::string buildVersion() { return kBuildVersion; }
    // The kernel release from uname ("6.1.0-18-amd64"); "unknown" when uname fails.
    static std::string osVersion();
    // The system name and machine from uname ("Linux x86_64"); "Linux" when uname fails.
    static std::string deviceModel();
};

}  // namespace velmora

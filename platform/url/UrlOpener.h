// Opening a web address in the desktop's browser with xdg-open, started without a shell.
// Only https addresses are opened; anything else (other schemes, blanks or control
// characters, no host) is refused with a log line.
#pragma once
#include <functional>
#include <string>

namespace velmora::platform {

class UrlOpener {
public:
    static constexpr const char* kDefaultProgram = "xdg-open";

    // The program started for each address; tests point it at a recording script. An empty
    // text restores xdg-open.
    static void setProgram(const std::string& program);
    static std::string program();

    // "https://" (any case) followed by a host, with no blanks or control characters.
    static bool isOpenable(const std::string& url);
    // Blocks until the opener has taken the address; false when refused or not handed over.
    static bool open(const std::string& url);
    // open() on the background queue; `done` (may be empty) on the main run loop.
    static void openAsync(std::string url, std::function<void(bool)> done = {});
};

}  // namespace velmora::platform

// https-only address check and the hand-over to xdg-open.
#include "platform/url/UrlOpener.h"

#include <strings.h>

#include <memory>

#include "platform/log/Log.h"
#include "platform/process/ProcessLauncher.h"
#include "platform/process/ProgramChoice.h"
#include "platform/runloop/RunLoop.h"

namespace velmora::platform {

namespace {

constexpr const char* kScheme = "https://";
constexpr size_t kSchemeLength = 8;

ProgramChoice chosenProgram{UrlOpener::kDefaultProgram};

}  // namespace

void UrlOpener::setProgram(const std::string& program) {
    chosenProgram.set(program);
}

std::string UrlOpener::program() {
    return chosenProgram.get();
}

bool UrlOpener::isOpenable(const std::string& url) {
    if (url.size() <= kSchemeLength || strncasecmp(url.c_str(), kScheme, kSchemeLength) != 0) return false;
    for (unsigned char c : url) {
        if (c <= 0x20 || c == 0x7F) return false;
    }
    const char first = url[kSchemeLength];
    return first != '/' && first != '?' && first != '#' && first != '@' && first != ':';
}

bool UrlOpener::open(const std::string& url) {
    if (!isOpenable(url)) {
        logWarning("Address not opened (only https is): %s", url.c_str());
        return false;
    }
    const LaunchResult launch = ProcessLauncher::run(program(), {url});
    if (!launch.handedOver()) logWarning("Address not opened: %s", launch.error.c_str());
    return launch.handedOver();
}

void UrlOpener::openAsync(std::string url, std::function<void(bool)> done) {
    auto opened = std::make_shared<bool>(false);
    RunLoop::main().runInBackground([opened, url = std::move(url)] { *opened = open(url); },
                                    [opened, done = std::move(done)] {
                                        if (done) done(*opened);
                                    });
}

}  // namespace velmora::platform

// The main screen's size, kept process-wide.
#include "platform/display/Screen.h"

#include <mutex>

namespace velmora::platform {

namespace {
std::mutex screenMutex;
Size screenSize = Screen::kDefaultSize;
}  // namespace

Size Screen::mainSize() {
    std::lock_guard lock(screenMutex);
    return screenSize;
}

void Screen::setMainSize(Size size) {
    std::lock_guard lock(screenMutex);
    screenSize = size;
}

}  // namespace velmora::platform

#include "platform/ui/ImagePrefetch.h"

#include "platform/log/Log.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Image.h"

namespace velmora::platform::ui {

ImagePrefetch::ImagePrefetch(std::vector<std::string> names)
    : thread_([names = std::move(names)] {
          for (const auto& name : names) Image::named(name);
      }) {}

ImagePrefetch::~ImagePrefetch() {
    if (!leftRunning_) wait();
}

bool ImagePrefetch::wait() {
    const double limit = Settings::current().waitLimitSeconds;
    if (thread_.waitFor(limit)) return true;
    if (!leftRunning_) logWarning("Pictures were still decoding after %.1f s: going on without them", limit);
    leftRunning_ = true;
    return false;
}

}  // namespace velmora::platform::ui

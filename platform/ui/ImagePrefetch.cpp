#include "platform/ui/ImagePrefetch.h"

#include "platform/ui/Image.h"

namespace velmora::platform::ui {

ImagePrefetch::ImagePrefetch(std::vector<std::string> names)
    : thread_([names = std::move(names)] {
          for (const auto& name : names) Image::named(name);
      }) {}

ImagePrefetch::~ImagePrefetch() {
    wait();
}

void ImagePrefetch::wait() {
    if (thread_.joinable()) thread_.join();
}

}  // namespace velmora::platform::ui

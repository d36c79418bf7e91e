// Images by name from resources/images ("Logo", "Logo.png" or an "@2x" file), decoded with
// SDL_image. The toolkit caches them by name. load() may run on several threads at once.
#pragma once
#include "platform/ui/ImageProvider.h"

namespace velmora::platform::ui {

class SdlImageProvider : public ImageProvider {
public:
    SdlImageProvider();
    std::shared_ptr<Image> load(const std::string& name) override;
};

}  // namespace velmora::platform::ui

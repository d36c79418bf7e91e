// Decoding image files into SdlImage.
#include "platform/ui/sdl/SdlImageProvider.h"

#include <SDL_image.h>

#include "platform/log/Log.h"
#include "platform/ui/sdl/SdlImage.h"

namespace velmora::platform::ui {

SdlImageProvider::SdlImageProvider() {
    // The decoders are set up once here, on the installing thread: SDL_image sets them up
    // lazily on first use otherwise, and that is not safe from two threads at once.
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
}

std::shared_ptr<Image> SdlImageProvider::load(const std::string& name) {
    auto located = locate(name);
    if (!located) return nullptr;
    auto image = SdlImage::fromFile(name, located->path, located->scale);
    if (!image) logWarning("Image not readable: %s", name.c_str());
    return image;
}

}  // namespace velmora::platform::ui

// Decoding image files into SdlImage.
#include "platform/ui/sdl/SdlImageProvider.h"

#include <SDL.h>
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
    SDL_Surface* loaded = IMG_Load(located->path.c_str());
    if (!loaded) {
        logWarning("Image not readable: %s", name.c_str());
        return nullptr;
    }
    // One pixel format for every image, with alpha, so drawing never converts again.
    SDL_Surface* surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (!surface) return nullptr;
    const Size size{surface->w / located->scale, surface->h / located->scale};
    return std::make_shared<SdlImage>(name, size, located->scale, surface);
}

}  // namespace velmora::platform::ui

// Decoded pictures and their per-renderer textures.
#include "platform/ui/sdl/SdlImage.h"

#include <SDL.h>
#include <SDL_image.h>

#include <atomic>
#include <set>

#include "platform/log/Log.h"

namespace velmora::platform::ui {
namespace {

std::set<uint64_t>& liveRenderers() {
    static std::set<uint64_t> live;
    return live;
}

uint64_t nextImageId() {
    static std::atomic<uint64_t> next{0};  // images may be decoded off the main thread
    return ++next;
}

bool everyPixelOpaque(const SDL_Surface* surface) {
    if (!surface || !surface->pixels || surface->format->format != SDL_PIXELFORMAT_ARGB8888) return false;
    for (int y = 0; y < surface->h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) +
                                                          static_cast<size_t>(y) * surface->pitch);
        for (int x = 0; x < surface->w; ++x)
            if ((row[x] >> 24) != 0xFF) return false;
    }
    return true;
}

}  // namespace

SdlImage::SdlImage(std::string name, Size size, double scale, SDL_Surface* surface)
    : SdlImage(std::move(name), size, scale, surface, {}) {}

SdlImage::SdlImage(std::string name, Size size, double scale, SDL_Surface* surface,
                   std::filesystem::path file)
    : Image(std::move(name), size, scale),
      surface_(surface),
      file_(std::move(file)),
      id_(nextImageId()),
      opaque_(everyPixelOpaque(surface)) {}

std::shared_ptr<SdlImage> SdlImage::fromFile(std::string name, const std::filesystem::path& file,
                                             double scale) {
    SDL_Surface* surface = decode(file);
    if (!surface) return nullptr;
    const Size size{surface->w / scale, surface->h / scale};
    return std::shared_ptr<SdlImage>(new SdlImage(std::move(name), size, scale, surface, file));
}

SdlImage::~SdlImage() {
    for (auto& [id, texture] : textures_) {
        if (texture && liveRenderers().count(id)) SDL_DestroyTexture(texture);
    }
    SDL_FreeSurface(surface_);
}

SDL_Surface* SdlImage::decode(const std::filesystem::path& file) {
    SDL_Surface* loaded = IMG_Load(file.c_str());
    if (!loaded) return nullptr;
    // One pixel format for every image, with alpha, so drawing never converts again.
    SDL_Surface* surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    return surface;
}

SDL_Texture* SdlImage::textureFor(SDL_Renderer* renderer, uint64_t rendererId) const {
    if (auto it = textures_.find(rendererId); it != textures_.end()) return it->second;
    SDL_Texture* texture = makeTexture(renderer);
    textures_[rendererId] = texture;
    return texture;
}

SDL_Texture* SdlImage::makeTexture(SDL_Renderer* renderer) const {
    const bool decodable = !file_.empty();
    if (!surface_ && decodable) surface_ = decode(file_);
    if (!surface_) {
        logWarning("Image not readable: %s", name().c_str());
        return nullptr;
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface_);
    if (texture) {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    }
    // The texture holds the pixels now (and a renderer that comes later decodes the file
    // again), so a picture on screen is not kept twice.
    if (decodable) {
        SDL_FreeSurface(surface_);
        surface_ = nullptr;
    }
    return texture;
}

uint64_t SdlImage::registerRenderer() {
    static uint64_t next = 0;
    liveRenderers().insert(++next);
    return next;
}

void SdlImage::unregisterRenderer(uint64_t rendererId) {
    liveRenderers().erase(rendererId);
}

}  // namespace velmora::platform::ui

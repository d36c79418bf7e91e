// Surfaces and per-renderer textures of decoded images.
#include "platform/ui/sdl/SdlImage.h"

#include <SDL.h>

#include <atomic>
#include <set>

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
    : Image(std::move(name), size, scale),
      surface_(surface),
      id_(nextImageId()),
      opaque_(everyPixelOpaque(surface)) {}

SdlImage::~SdlImage() {
    for (auto& [id, texture] : textures_) {
        if (texture && liveRenderers().count(id)) SDL_DestroyTexture(texture);
    }
    SDL_FreeSurface(surface_);
}

SDL_Texture* SdlImage::textureFor(SDL_Renderer* renderer, uint64_t rendererId) const {
    if (auto it = textures_.find(rendererId); it != textures_.end()) return it->second;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface_);
    if (texture) {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    }
    textures_[rendererId] = texture;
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

// Bounded LRU of pictures resampled to the size they are drawn at.
#include "platform/ui/sdl/SdlScaledImageCache.h"

#include <SDL.h>

#include <functional>

#include "platform/ui/sdl/SdlTextureTools.h"

namespace velmora::platform::ui {
namespace {

size_t pixelsOf(int width, int height) {
    return static_cast<size_t>(width) * static_cast<size_t>(height);
}

}  // namespace

size_t SdlScaledImageCache::KeyHash::operator()(const Key& key) const {
    size_t hash = std::hash<uint64_t>{}(key.image);
    for (const int value : {key.partX, key.partY, key.partWidth, key.partHeight, key.width, key.height})
        hash = hash * 1000003u ^ std::hash<int>{}(value);
    return hash;
}

SdlScaledImageCache::SdlScaledImageCache(SDL_Renderer* renderer, Limits limits)
    : renderer_(renderer), limits_(limits), pictures_({limits.pictures, limits.pixels}) {}

SdlScaledImageCache::~SdlScaledImageCache() = default;

void SdlScaledImageCache::clear() {
    pictures_.clear();
}

void SdlScaledImageCache::setPixelScale(double pixelScale) {
    pictures_.setPixelScale(pixelScale);
}

SDL_Texture* SdlScaledImageCache::texture(uint64_t imageId, SDL_Texture* source, const SDL_Rect* part,
                                          int width, int height) {
    if (!source || width <= 0 || height <= 0) return nullptr;
    Key key{imageId};
    if (part) {
        key.partX = part->x;
        key.partY = part->y;
        key.partWidth = part->w;
        key.partHeight = part->h;
    }
    key.width = width;
    key.height = height;
    if (const Picture* kept = pictures_.find(key)) return kept->texture;
    SDL_Texture* texture = resample(source, part, width, height);
    if (!texture) return nullptr;
    return pictures_.insert(key, Picture{texture}, pixelsOf(width, height)).texture;
}

// The renderer's own scaled copy, drawn without blending into a texture of the drawn size and
// the source's pixel format: the same resampling a blended scaled copy does on the way.
SDL_Texture* SdlScaledImageCache::resample(SDL_Texture* source, const SDL_Rect* part, int width, int height) {
    Uint32 format = 0;
    if (SDL_QueryTexture(source, &format, nullptr, nullptr, nullptr) != 0) return nullptr;
    SDL_Texture* scaled = drawIntoNewTexture(renderer_, format, width, height, [&] {
        const TextureState previous = TextureState::exchange(source, TextureState{});
        const bool drawn = SDL_RenderCopy(renderer_, source, part, nullptr) == 0;
        previous.apply(source);
        return drawn;
    });
    if (scaled) ++resamples_;
    return scaled;
}

}  // namespace velmora::platform::ui

// Bounded LRU of pictures resampled to the size they are drawn at.
#include "platform/ui/sdl/SdlScaledImageCache.h"

#include <SDL.h>

#include <functional>

namespace velmora::platform::ui {
namespace {

size_t pixelsOf(int width, int height) {
    return static_cast<size_t>(width) * static_cast<size_t>(height);
}

// Sets a texture's blend mode and colour and alpha modulation, and gives back what it had.
struct TextureState {
    SDL_BlendMode blend = SDL_BLENDMODE_NONE;
    Uint8 r = 255, g = 255, b = 255, a = 255;

    static TextureState exchange(SDL_Texture* texture, const TextureState& next) {
        TextureState previous;
        SDL_GetTextureBlendMode(texture, &previous.blend);
        SDL_GetTextureColorMod(texture, &previous.r, &previous.g, &previous.b);
        SDL_GetTextureAlphaMod(texture, &previous.a);
        next.apply(texture);
        return previous;
    }
    void apply(SDL_Texture* texture) const {
        SDL_SetTextureBlendMode(texture, blend);
        SDL_SetTextureColorMod(texture, r, g, b);
        SDL_SetTextureAlphaMod(texture, a);
    }
};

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
    SDL_Texture* scaled = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!scaled) return nullptr;
    SDL_Texture* previousTarget = SDL_GetRenderTarget(renderer_);
    SDL_Rect clip{};
    const bool clipped = SDL_RenderIsClipEnabled(renderer_) == SDL_TRUE;
    if (clipped) SDL_RenderGetClipRect(renderer_, &clip);
    bool drawn = false;
    if (SDL_SetRenderTarget(renderer_, scaled) == 0) {
        const TextureState previous = TextureState::exchange(source, TextureState{});
        drawn = SDL_RenderCopy(renderer_, source, part, nullptr) == 0;
        previous.apply(source);
        SDL_SetRenderTarget(renderer_, previousTarget);
        SDL_RenderSetClipRect(renderer_, clipped ? &clip : nullptr);
    }
    if (!drawn) {
        SDL_DestroyTexture(scaled);
        return nullptr;
    }
    ++resamples_;
    SDL_SetTextureBlendMode(scaled, SDL_BLENDMODE_BLEND);
    return scaled;
}

}  // namespace velmora::platform::ui

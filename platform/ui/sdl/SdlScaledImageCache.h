// Pictures drawn at another size than their pixels, kept resampled to the size they show at.
// SDL's software renderer, asked for a scaled copy with blending, makes a temporary surface of
// the drawn size, resamples into it and blends that, for every copy of every frame; a picture
// kept at its drawn size is one plain blended copy instead. The resampling is the renderer's
// own scaled copy (into a texture of the drawn size), so the pixels shown stay the same.
// Keyed by the image, the part of it drawn and the drawn pixel size; a bounded LRU (by count and
// by texture pixels) like the text runs, so pictures that change size every frame (an
// animation) keep memory flat. A new pixel scale drops every picture. Looking up a known
// picture allocates nothing. Main thread only.
#pragma once
#include <cstddef>
#include <cstdint>

#include "platform/ui/sdl/SdlTextureLru.h"

namespace velmora::platform::ui {

class SdlScaledImageCache {
public:
    struct Limits {
        size_t pictures = 256;
        size_t pixels = size_t{4} << 20;  // 16 MB of 32-bit textures
    };

    explicit SdlScaledImageCache(SDL_Renderer* renderer) : SdlScaledImageCache(renderer, Limits{}) {}
    SdlScaledImageCache(SDL_Renderer* renderer, Limits limits);
    ~SdlScaledImageCache();
    SdlScaledImageCache(const SdlScaledImageCache&) = delete;
    SdlScaledImageCache& operator=(const SdlScaledImageCache&) = delete;

    // Call before drawing at `pixelScale`; a new scale drops every picture.
    void setPixelScale(double pixelScale);
    // `part` of `texture` (all of it when null), the texture of image `imageId`, resampled to
    // `width` x `height` pixels; made on first use. nullptr when it cannot be made (the caller
    // then draws the scaled copy itself).
    SDL_Texture* texture(uint64_t imageId, SDL_Texture* source, const SDL_Rect* part, int width, int height);
    void clear();

    size_t size() const { return pictures_.size(); }
    size_t pixels() const { return pictures_.pixels(); }
    const Limits& limits() const { return limits_; }
    // How many pictures were resampled since the cache was made (each miss resamples one).
    uint64_t resampleCount() const { return resamples_; }

private:
    struct Key {
        uint64_t image = 0;
        int partX = 0, partY = 0, partWidth = -1, partHeight = -1;  // -1: the whole image
        int width = 0, height = 0;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& key) const;
    };
    struct Picture {
        SDL_Texture* texture = nullptr;
    };

    SDL_Texture* resample(SDL_Texture* source, const SDL_Rect* part, int width, int height);

    SDL_Renderer* renderer_;
    Limits limits_;
    SdlTextureLru<Key, Key, KeyHash, Picture> pictures_;
    uint64_t resamples_ = 0;
};

}  // namespace velmora::platform::ui

// Pictures drawn inside a rounded or turned clip, kept already cut to it. SDL's software
// renderer draws such a picture as textured triangles and maps every pixel of them again each
// frame (most of a fight screen's frame: round portraits of many layers); cut once into a
// texture of its own, the picture is one plain blended copy a frame. The cut is the same
// triangles drawn once without blending into a transparent texture, so the same pixels are
// covered; a blended copy rounds a level or two apart from blended triangles.
// Keyed by the image and the cut outline (its corners and texture positions) relative to the
// whole pixel box around it, so a picture that moves with its clip by whole pixels (a cell
// scrolling) finds its entry again. A picture is cut only once it has been drawn the same
// way two frames running: one that moves by parts of a pixel every frame (a fighter in an
// animation) would otherwise be cut anew each frame, dearer than drawing its triangles. A bounded LRU like
// the other picture caches; a new pixel scale drops every entry. Looking up a kept picture allocates nothing.
// Main thread only.
#pragma once
#include <SDL.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/ui/sdl/SdlTextureLru.h"

namespace velmora::platform::ui {

class SdlMaskedImageCache {
public:
    struct Limits {
        size_t pictures = 128;
        size_t pixels = size_t{2} << 20;  // 8 MB of 32-bit textures
    };

    explicit SdlMaskedImageCache(SDL_Renderer* renderer) : SdlMaskedImageCache(renderer, Limits{}) {}
    SdlMaskedImageCache(SDL_Renderer* renderer, Limits limits);
    ~SdlMaskedImageCache();
    SdlMaskedImageCache(const SdlMaskedImageCache&) = delete;
    SdlMaskedImageCache& operator=(const SdlMaskedImageCache&) = delete;

    // Call before each frame; a new pixel scale drops every picture.
    void beginFrame(double pixelScale);
    // The convex polygon `outline` (a fan from its first corner, in pixels, with texture
    // positions into `source`, the texture of image `imageId`) cut out of the picture; `box`
    // gets where to copy it. nullptr when it is not kept (yet) or cannot be made: the caller
    // then draws the triangles itself.
    SDL_Texture* texture(uint64_t imageId, SDL_Texture* source, std::span<const SDL_Vertex> outline,
                         SDL_Rect& box);
    void clear();

    // How many pictures were cut since the cache was made (each miss cuts one).
    uint64_t cutCount() const { return cuts_; }

private:
    // An entry's key owns its numbers; a lookup views the caller's.
    struct Key {
        uint64_t image = 0;
        int width = 0, height = 0;
        std::vector<float> corners;  // x, y, u, v of each corner, relative to the box
    };
    struct View {
        uint64_t image = 0;
        int width = 0, height = 0;
        std::span<const float> corners;
        View() = default;
        View(const Key& key) : image(key.image), width(key.width), height(key.height), corners(key.corners) {}
        bool operator==(const View& other) const;
    };
    struct ViewHash {
        size_t operator()(const View& view) const;
    };
    struct Picture {
        SDL_Texture* texture = nullptr;
    };

    // The last miss of each image (by a slot of its id): what it looked up, and in which frame.
    struct Miss {
        uint64_t image = 0;
        size_t key = 0;
        uint64_t frame = 0;
    };
    static constexpr size_t kMissSlots = 64;

    SDL_Texture* cut(SDL_Texture* source, std::span<const SDL_Vertex> outline, const SDL_Rect& box);
    bool stillSinceLastFrame(const View& view);

    SDL_Renderer* renderer_;
    SdlTextureLru<Key, View, ViewHash, Picture> pictures_;
    std::vector<float> lookup_;        // the corners of the picture looked up, reused
    std::vector<SDL_Vertex> shifted_;  // the outline moved into the box, reused
    std::vector<int> fan_;
    uint64_t cuts_ = 0;
    uint64_t frame_ = 0;
    std::array<Miss, kMissSlots> misses_{};
};

}  // namespace velmora::platform::ui

// The pictures kept of views drawn as one picture (View::shouldRasterize), one per view: a
// texture the view's drawing was made into, with the key it was made for (the digest of that
// drawing and its pixel size). A picture not drawn in a frame is dropped at the start of the
// next, so pictures of views gone or no longer shown do not stay; a new pixel scale or lost
// render targets drop all. Looking a picture up allocates nothing. Main thread only.
#pragma once
#include <SDL.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace velmora::platform::ui {

class SdlViewPictures {
public:
    struct Picture {
        SDL_Texture* texture = nullptr;
        uint64_t key = 0;
        int width = 0, height = 0;
        bool opaque = false;
        uint64_t frame = 0;  // the last frame it was drawn in
    };

    explicit SdlViewPictures(SDL_Renderer* renderer);
    ~SdlViewPictures() { clear(); }
    SdlViewPictures(const SdlViewPictures&) = delete;
    SdlViewPictures& operator=(const SdlViewPictures&) = delete;

    void beginFrame(double pixelScale);
    // The picture of `owner` made for `key`, now marked drawn; nullptr when there is none.
    Picture* find(const void* owner, uint64_t key);
    // The picture of `owner` to make anew at `width` x `height`, its texture reused when the
    // size is the same; nullptr when the texture cannot be made.
    Picture* remake(const void* owner, int width, int height);
    // A picture that is not opaque is drawn twice, over opaque black and over opaque white:
    // what the drawing did to each gives every pixel's colour and coverage as the renderer's
    // own blending left them, layer by layer. Call after each drawing, while the picture's
    // texture is the render target.
    void readBack(const Picture& picture, bool overWhite);
    // Ends a remake, while the picture's texture is the render target. Unless it is opaque, its
    // pixels become those that, blended once, do to any backdrop what the drawing did to black
    // and to white.
    void finish(Picture& picture, uint64_t key, bool opaque);
    void clear();

    size_t size() const { return pictures_.size(); }
    // How many pictures were made since this was created.
    uint64_t madeCount() const { return made_; }

private:
    SDL_Renderer* renderer_;
    bool software_ = false;  // SDL's software renderer, which blends with rounding of its own
    std::unordered_map<const void*, Picture> pictures_;
    std::vector<Uint32> overBlack_, overWhite_;  // read back for finish(), reused
    uint64_t frame_ = 0;
    uint64_t made_ = 0;
    double pixelScale_ = 0;
};

}  // namespace velmora::platform::ui

// Draws into a texture for as long as it lives: makes `texture` the renderer's target, and on
// leaving gives back the target, clip rectangle, draw colour and draw blend mode the renderer
// had. Scopes nest (a picture made while another is being made). Main thread only.
#pragma once
#include <SDL.h>

namespace velmora::platform::ui {

class SdlRenderTarget {
public:
    SdlRenderTarget(SDL_Renderer* renderer, SDL_Texture* texture);
    ~SdlRenderTarget();
    SdlRenderTarget(const SdlRenderTarget&) = delete;
    SdlRenderTarget& operator=(const SdlRenderTarget&) = delete;

    // Whether the texture took the drawing (a renderer without targets refuses it).
    bool isActive() const { return active_; }
    // Fills the whole texture with `colour` (transparent unless given), without blending.
    void clear(SDL_Color colour = {0, 0, 0, 0});

private:
    SDL_Renderer* renderer_;
    SDL_Texture* previous_;
    SDL_Rect clip_{};
    bool clipped_ = false;
    Uint8 colour_[4] = {0, 0, 0, 0};
    SDL_BlendMode blend_ = SDL_BLENDMODE_NONE;
    bool active_ = false;
};

}  // namespace velmora::platform::ui

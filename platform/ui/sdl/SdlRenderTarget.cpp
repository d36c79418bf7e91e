// Drawing into a texture and back.
#include "platform/ui/sdl/SdlRenderTarget.h"

namespace velmora::platform::ui {

// Saves the renderer's drawing state before switching to the texture, so that the destructor can
// put it back; a refused texture leaves the old target in place and isActive() false.
SdlRenderTarget::SdlRenderTarget(SDL_Renderer* renderer, SDL_Texture* texture)
    : renderer_(renderer), previous_(SDL_GetRenderTarget(renderer)) {
    clipped_ = SDL_RenderIsClipEnabled(renderer) == SDL_TRUE;
    if (clipped_) SDL_RenderGetClipRect(renderer, &clip_);
    SDL_GetRenderDrawColor(renderer, &colour_[0], &colour_[1], &colour_[2], &colour_[3]);
    SDL_GetRenderDrawBlendMode(renderer, &blend_);
    active_ = SDL_SetRenderTarget(renderer, texture) == 0;
    SDL_RenderSetClipRect(renderer, nullptr);
}

SdlRenderTarget::~SdlRenderTarget() {
    SDL_SetRenderTarget(renderer_, previous_);
    // Follows the target switch because SDL sets the clip on the current target; null turns
    // clipping off again.
    SDL_RenderSetClipRect(renderer_, clipped_ ? &clip_ : nullptr);
    SDL_SetRenderDrawColor(renderer_, colour_[0], colour_[1], colour_[2], colour_[3]);
    SDL_SetRenderDrawBlendMode(renderer_, blend_);
}

void SdlRenderTarget::clear(SDL_Color colour) {
    SDL_SetRenderDrawColor(renderer_, colour.r, colour.g, colour.b, colour.a);
    SDL_RenderClear(renderer_);
}

}  // namespace velmora::platform::ui

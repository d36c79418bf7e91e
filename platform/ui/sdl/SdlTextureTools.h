// Small helpers shared by the texture caches: a texture's drawing state set and given back,
// and a new texture drawn once through the renderer. Main thread only.
#pragma once
#include <SDL.h>

namespace velmora::platform::ui {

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

// A new `width` x `height` target texture of `format`, cleared to transparent, with `draw`
// run into it; the renderer's target, clip and draw colour are as before afterwards. The
// texture blends when drawn. nullptr (nothing made) when the texture cannot be made or `draw`
// returns false.
template <class Draw>
SDL_Texture* drawIntoNewTexture(SDL_Renderer* renderer, Uint32 format, int width, int height, Draw&& draw) {
    SDL_Texture* made = SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!made) return nullptr;
    SDL_Texture* previousTarget = SDL_GetRenderTarget(renderer);
    SDL_Rect clip{};
    const bool clipped = SDL_RenderIsClipEnabled(renderer) == SDL_TRUE;
    if (clipped) SDL_RenderGetClipRect(renderer, &clip);
    Uint8 r = 0, g = 0, b = 0, a = 0;
    SDL_GetRenderDrawColor(renderer, &r, &g, &b, &a);
    SDL_BlendMode drawBlend = SDL_BLENDMODE_NONE;
    SDL_GetRenderDrawBlendMode(renderer, &drawBlend);
    bool drawn = false;
    if (SDL_SetRenderTarget(renderer, made) == 0) {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
        SDL_RenderClear(renderer);
        drawn = draw();
        SDL_SetRenderTarget(renderer, previousTarget);
        SDL_RenderSetClipRect(renderer, clipped ? &clip : nullptr);
        SDL_SetRenderDrawColor(renderer, r, g, b, a);
        SDL_SetRenderDrawBlendMode(renderer, drawBlend);
    }
    if (!drawn) {
        SDL_DestroyTexture(made);
        return nullptr;
    }
    SDL_SetTextureBlendMode(made, SDL_BLENDMODE_BLEND);
    return made;
}

}  // namespace velmora::platform::ui

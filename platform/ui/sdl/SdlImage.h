// An image decoded by SDL_image: its pixels as a surface, and a texture for each renderer
// that drew it (made on first use, dropped with the image or with the renderer).
#pragma once
#include <cstdint>
#include <map>

#include "platform/ui/Image.h"

struct SDL_Surface;
struct SDL_Renderer;
struct SDL_Texture;

namespace velmora::platform::ui {

class SdlImage : public Image {
public:
    // Takes ownership of the surface.
    SdlImage(std::string name, Size size, double scale, SDL_Surface* surface);
    ~SdlImage() override;

    SDL_Surface* surface() const { return surface_; }
    // Unique for the life of the program (an address may be reused by a later image), so what
    // is kept for an image elsewhere is never mistaken for another's.
    uint64_t id() const { return id_; }
    // Every pixel fully opaque (a photograph, a background): drawn at full alpha it needs no
    // blending, which the software renderer skips at several times the speed.
    bool isOpaque() const { return opaque_; }
    // The texture for the renderer registered under `rendererId`; nullptr when it fails.
    SDL_Texture* textureFor(SDL_Renderer* renderer, uint64_t rendererId) const;

    // Renderers register while they live, so textures of a destroyed renderer (which SDL
    // already freed) are never touched again.
    static uint64_t registerRenderer();
    static void unregisterRenderer(uint64_t rendererId);

private:
    SDL_Surface* surface_;
    uint64_t id_;
    bool opaque_;
    mutable std::map<uint64_t, SDL_Texture*> textures_;
};

}  // namespace velmora::platform::ui

// An image decoded by SDL_image and a texture for each renderer that drew it (made on first
// use, dropped with the image or with the renderer). A picture read from a file is held once:
// its decoded pixels are freed when its first texture is made, and decoded from the file again
// for another renderer's texture. A picture made in memory cannot be decoded again, so it
// keeps its pixels.
#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>

#include "platform/ui/Image.h"

struct SDL_Surface;
struct SDL_Renderer;
struct SDL_Texture;

namespace velmora::platform::ui {

class SdlImage : public Image {
public:
    // Made in memory: takes ownership of the surface and keeps it.
    SdlImage(std::string name, Size size, double scale, SDL_Surface* surface);
    // Read from `file` (`scale` pixels per point); nullptr when it cannot be decoded. Safe on
    // any thread.
    static std::shared_ptr<SdlImage> fromFile(std::string name, const std::filesystem::path& file,
                                              double scale);
    ~SdlImage() override;
    SdlImage(const SdlImage&) = delete;
    SdlImage& operator=(const SdlImage&) = delete;

    // Whether the decoded pixels are held now (they go once a picture read from a file has a
    // texture).
    bool holdsPixels() const { return surface_ != nullptr; }
    // Unique for the life of the program (an address may be reused by a later image), so what
    // is kept for an image elsewhere is never mistaken for another's.
    uint64_t id() const { return id_; }
    // Every pixel fully opaque (a photograph, a background): drawn at full alpha it needs no
    // blending, which the software renderer skips at several times the speed.
    bool isOpaque() const { return opaque_; }
    // The texture for the renderer registered under `rendererId`; nullptr when it fails.
    // Main thread only.
    SDL_Texture* textureFor(SDL_Renderer* renderer, uint64_t rendererId) const;

    // Renderers register while they live, so textures of a destroyed renderer (which SDL
    // already freed) are never touched again.
    static uint64_t registerRenderer();
    static void unregisterRenderer(uint64_t rendererId);

private:
    SdlImage(std::string name, Size size, double scale, SDL_Surface* surface, std::filesystem::path file);
    // The file's pixels in the one format every picture is drawn from; nullptr when unreadable.
    static SDL_Surface* decode(const std::filesystem::path& file);
    SDL_Texture* makeTexture(SDL_Renderer* renderer) const;

    mutable SDL_Surface* surface_;
    std::filesystem::path file_;  // empty when made in memory
    uint64_t id_;
    bool opaque_;
    mutable std::map<uint64_t, SDL_Texture*> textures_;
};

}  // namespace velmora::platform::ui

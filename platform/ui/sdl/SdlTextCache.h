// Text runs rendered by SDL_ttf, kept as textures so a label drawn again costs one texture
// copy instead of shaping and rasterising its glyphs. A run is keyed by its text, font name,
// point size and the pixel size it shows at. Glyphs are rendered white and tinted when drawn,
// so one run serves every colour. The cache is a bounded LRU (by run count and by texture
// pixels): the run used longest ago goes first, so memory stays flat however many different
// texts a screen shows. A change of the pixel scale or of the font files (the font library
// reset) drops every run. Looking up a known run allocates nothing. Main thread only.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/text/StyledText.h"
#include "platform/ui/sdl/SdlTextureLru.h"

namespace velmora::platform::ui {

class SdlTextCache {
public:
    struct Limits {
        size_t runs = 512;
        size_t pixels = size_t{4} << 20;  // 16 MB of RGBA textures
    };
    struct Run {
        SDL_Texture* texture = nullptr;
        int width = 0;  // pixels
        int height = 0;
        int ascent = 0;
        double measured = 0;  // width in points as the text layout measures it
    };

    explicit SdlTextCache(SDL_Renderer* renderer) : SdlTextCache(renderer, Limits{}) {}
    SdlTextCache(SDL_Renderer* renderer, Limits limits);
    ~SdlTextCache();
    SdlTextCache(const SdlTextCache&) = delete;
    SdlTextCache& operator=(const SdlTextCache&) = delete;

    // Call before drawing at `pixelScale`; a new scale drops every run.
    void setPixelScale(double pixelScale);
    // The run of `utf8` in `font` at `pixelSize`, rendered on first use; nullptr when the
    // text cannot be drawn (no font, nothing to show).
    const Run* run(std::string_view utf8, const Font& font, int pixelSize);
    void clear();

    size_t size() const { return runs_.size(); }
    size_t pixels() const { return runs_.pixels(); }
    const Limits& limits() const { return limits_; }
    // How many runs were rendered since the cache was made (each miss renders one).
    uint64_t renderCount() const { return renders_; }

private:
    void buildKey(std::string_view utf8, const Font& font, int pixelSize);
    Run render(std::string_view utf8, const Font& font, int pixelSize);
    void dropFontsIfChanged();

    SDL_Renderer* renderer_;
    Limits limits_;
    SdlTextureLru<std::string, std::string_view, std::hash<std::string_view>, Run> runs_;
    uint64_t fontGeneration_ = 0;
    uint64_t renders_ = 0;
    std::string key_;  // reused, so a lookup allocates nothing
};

}  // namespace velmora::platform::ui

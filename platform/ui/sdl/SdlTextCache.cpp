// Bounded LRU of rendered text runs.
#include "platform/ui/sdl/SdlTextCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <charconv>
#include <cmath>

#include "platform/ui/FontMetrics.h"
#include "platform/ui/sdl/SdlFontLibrary.h"

namespace velmora::platform::ui {
namespace {

// Turns a text, font and size into a texture, rendering it only when runs_ holds nothing under
// that key. run() first drops runs made with an earlier font generation, then builds key_ and
// looks it up. On a miss it stores what render() returns, even a run without a texture.
void appendNumber(std::string& out, long long value) {
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out.append(digits, end);
}

size_t pixelsOf(const SdlTextCache::Run& run) {
    // A failed run takes an entry but no pixels, even if its width and height were filled in.
    return run.texture ? static_cast<size_t>(run.width) * static_cast<size_t>(run.height) : 0;
}

}  // namespace

SdlTextCache::SdlTextCache(SDL_Renderer* renderer, Limits limits)
    : renderer_(renderer),
      limits_(limits),
      runs_({limits.runs, limits.pixels}),
      fontGeneration_(SdlFontLibrary::shared().generation()) {}

SdlTextCache::~SdlTextCache() = default;

void SdlTextCache::clear() {
    runs_.clear();
}

void SdlTextCache::setPixelScale(double pixelScale) {
    runs_.setPixelScale(pixelScale);
}

void SdlTextCache::dropFontsIfChanged() {
    const uint64_t generation = SdlFontLibrary::shared().generation();
    if (generation == fontGeneration_) return;
    clear();
    fontGeneration_ = generation;
}

void SdlTextCache::buildKey(std::string_view utf8, const Font& font, int pixelSize) {
    key_.assign(utf8);
    // The zero byte keeps text "ab" in font "c" apart from text "a" in font "bc".
    key_.push_back('\0');
    key_ += font.name;
    key_.push_back('\0');
    appendNumber(key_, pixelSize);
    key_.push_back('\0');
    // Size 12.5 becomes 12500. It is keyed beside the pixel size because measured depends on the
    // font passed in.
    appendNumber(key_, std::llround(font.size * 1000));
}

const SdlTextCache::Run* SdlTextCache::run(std::string_view utf8, const Font& font, int pixelSize) {
    dropFontsIfChanged();
    buildKey(utf8, font, pixelSize);
    const Run* run = runs_.find(std::string_view(key_));
    if (!run) {
        Run made = render(utf8, font, pixelSize);
        // Keeping failures too means a text that cannot be drawn is not tried again on every call.
        run = &runs_.insert(key_, made, pixelsOf(made));
    }
    // The run lives in the cache's own entry, so a later run() or clear() may drop it.
    return run->texture ? run : nullptr;
}

SdlTextCache::Run SdlTextCache::render(std::string_view utf8, const Font& font, int pixelSize) {
    ++renders_;
    Run run;
    TTF_Font* ttf = SdlFontLibrary::shared().font(font.name, pixelSize);
    if (!ttf) return run;
    // The copy supplies the terminating zero that a string_view does not promise.
    const std::string text(utf8);
    // White glyphs, tinted by the draw colour: one texture serves every colour.
    SDL_Surface* surface = TTF_RenderUTF8_Blended(ttf, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!surface) return run;
    run.texture = SDL_CreateTextureFromSurface(renderer_, surface);
    run.width = surface->w;
    run.height = surface->h;
    run.ascent = TTF_FontAscent(ttf);
    run.measured = FontMetrics::current().textWidth(text, font);
    // The texture has its own copy of the pixels, and the surface's size has been read by now.
    SDL_FreeSurface(surface);
    if (run.texture) {
        SDL_SetTextureBlendMode(run.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(run.texture, SDL_ScaleModeLinear);
    }
    return run;
}

}  // namespace velmora::platform::ui

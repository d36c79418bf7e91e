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

void appendNumber(std::string& out, long long value) {
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out.append(digits, end);
}

size_t pixelsOf(const SdlTextCache::Run& run) {
    return run.texture ? static_cast<size_t>(run.width) * static_cast<size_t>(run.height) : 0;
}

}  // namespace

SdlTextCache::SdlTextCache(SDL_Renderer* renderer, Limits limits)
    : renderer_(renderer), limits_(limits), fontGeneration_(SdlFontLibrary::shared().generation()) {}

SdlTextCache::~SdlTextCache() {
    clear();
}

void SdlTextCache::clear() {
    index_.clear();
    for (Entry& entry : order_) SDL_DestroyTexture(entry.run.texture);
    order_.clear();
    pixels_ = 0;
}

void SdlTextCache::setPixelScale(double pixelScale) {
    if (pixelScale != pixelScale_) clear();
    pixelScale_ = pixelScale;
}

void SdlTextCache::dropFontsIfChanged() {
    const uint64_t generation = SdlFontLibrary::shared().generation();
    if (generation == fontGeneration_) return;
    clear();
    fontGeneration_ = generation;
}

void SdlTextCache::buildKey(std::string_view utf8, const Font& font, int pixelSize) {
    key_.assign(utf8);
    key_.push_back('\0');
    key_ += font.name;
    key_.push_back('\0');
    appendNumber(key_, pixelSize);
    key_.push_back('\0');
    appendNumber(key_, std::llround(font.size * 1000));
}

const SdlTextCache::Run* SdlTextCache::run(std::string_view utf8, const Font& font, int pixelSize) {
    dropFontsIfChanged();
    buildKey(utf8, font, pixelSize);
    if (auto found = index_.find(std::string_view(key_)); found != index_.end()) {
        order_.splice(order_.begin(), order_, found->second);
        const Run& run = found->second->run;
        return run.texture ? &run : nullptr;
    }
    order_.push_front(Entry{key_, render(utf8, font, pixelSize)});
    index_.emplace(std::string_view(order_.front().key), order_.begin());
    pixels_ += pixelsOf(order_.front().run);
    trim();
    // A run larger than the whole budget is still drawn this once, then goes first.
    const Run& run = order_.front().run;
    return run.texture ? &run : nullptr;
}

// Drops runs from the least recently used end until both limits hold; the run just added
// stays, so the caller can draw it.
void SdlTextCache::trim() {
    while (order_.size() > 1 && (order_.size() > limits_.runs || pixels_ > limits_.pixels)) {
        Entry& last = order_.back();
        pixels_ -= pixelsOf(last.run);
        SDL_DestroyTexture(last.run.texture);
        index_.erase(std::string_view(last.key));
        order_.pop_back();
    }
}

SdlTextCache::Run SdlTextCache::render(std::string_view utf8, const Font& font, int pixelSize) {
    ++renders_;
    Run run;
    TTF_Font* ttf = SdlFontLibrary::shared().font(font.name, pixelSize);
    if (!ttf) return run;
    const std::string text(utf8);
    // White glyphs, tinted by the draw colour: one texture serves every colour.
    SDL_Surface* surface = TTF_RenderUTF8_Blended(ttf, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!surface) return run;
    run.texture = SDL_CreateTextureFromSurface(renderer_, surface);
    run.width = surface->w;
    run.height = surface->h;
    run.ascent = TTF_FontAscent(ttf);
    run.measured = FontMetrics::current().textWidth(text, font);
    SDL_FreeSurface(surface);
    if (run.texture) {
        SDL_SetTextureBlendMode(run.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(run.texture, SDL_ScaleModeLinear);
    }
    return run;
}

}  // namespace velmora::platform::ui

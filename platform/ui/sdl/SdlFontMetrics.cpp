// Measurement through SdlFontLibrary.
#include "platform/ui/sdl/SdlFontMetrics.h"

#include <SDL_ttf.h>

#include <cmath>
#include <string>

#include "platform/ui/sdl/SdlFontLibrary.h"

namespace velmora::platform::ui {
namespace {

constexpr double kPixelsPerPoint = 4;

TTF_Font* measuringFont(const Font& font) {
    if (font.size <= 0) return nullptr;
    return SdlFontLibrary::shared().font(font.name,
                                         static_cast<int>(std::lround(font.size * kPixelsPerPoint)));
}

// The font's size in points over the size it was opened at (which is rounded).
double pointsPerPixel(const Font& font) {
    return font.size / std::max(1.0, std::round(font.size * kPixelsPerPoint));
}

}  // namespace

double SdlFontMetrics::textWidth(std::string_view utf8, const Font& font) const {
    if (utf8.empty()) return 0;
    TTF_Font* ttf = measuringFont(font);
    if (!ttf) return estimate_.textWidth(utf8, font);
    int w = 0, h = 0;
    const std::string text(utf8);
    if (TTF_SizeUTF8(ttf, text.c_str(), &w, &h) != 0) return estimate_.textWidth(utf8, font);
    return w * pointsPerPixel(font);
}

double SdlFontMetrics::lineHeight(const Font& font) const {
    TTF_Font* ttf = measuringFont(font);
    return ttf ? TTF_FontLineSkip(ttf) * pointsPerPixel(font) : estimate_.lineHeight(font);
}

double SdlFontMetrics::ascent(const Font& font) const {
    TTF_Font* ttf = measuringFont(font);
    return ttf ? TTF_FontAscent(ttf) * pointsPerPixel(font) : estimate_.ascent(font);
}

}  // namespace velmora::platform::ui

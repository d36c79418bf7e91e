// Styled text as plain data: the text and attribute ranges (foreground colour, font, stroke
// colour and width). Ranges are byte ranges of the UTF-8 text; a label renders them.
#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "platform/graphics/Colour.h"

namespace velmora::platform {

struct Font {
    std::string name;
    double size = 0;
    bool operator==(const Font&) const = default;
};

struct TextAttributes {
    std::optional<Colour> foreground;
    std::optional<Font> font;
    std::optional<Colour> strokeColour;
    // A negative width draws both the fill and the outline; a positive one only the outline.
    std::optional<double> strokeWidth;
    bool operator==(const TextAttributes&) const = default;

    static TextAttributes colour(const Colour& c) {
        TextAttributes a;
        a.foreground = c;
        return a;
    }
    static TextAttributes colourAndFont(const Colour& c, const Font& f) {
        TextAttributes a = colour(c);
        a.font = f;
        return a;
    }
    static TextAttributes fontOnly(const Font& f) {
        TextAttributes a;
        a.font = f;
        return a;
    }
};

struct StyledRange {
    size_t location = 0;
    size_t length = 0;
    TextAttributes attributes;
    bool operator==(const StyledRange&) const = default;
};

struct StyledText {
    std::string text;
    // In the order applied; a later range overrides the attributes it sets for its bytes.
    std::vector<StyledRange> ranges;

    void addAttributes(size_t location, size_t length, const TextAttributes& attributes) {
        if (length > 0) ranges.push_back({location, length, attributes});
    }

    // The attributes in force at one byte, later ranges overriding earlier ones.
    TextAttributes attributesAt(size_t index) const {
        TextAttributes merged;
        for (const StyledRange& r : ranges) {
            if (index < r.location || index >= r.location + r.length) continue;
            const TextAttributes& a = r.attributes;
            if (a.foreground) merged.foreground = a.foreground;
            if (a.font) merged.font = a.font;
            if (a.strokeColour) merged.strokeColour = a.strokeColour;
            if (a.strokeWidth) merged.strokeWidth = a.strokeWidth;
        }
        return merged;
    }
};

}  // namespace velmora::platform

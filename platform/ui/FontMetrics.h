// Text measurement. The drawing backend installs real metrics from its fonts; headless runs
// use a fixed estimate, so layouts are stable in tests.
#pragma once
#include <memory>
#include <string_view>

#include "platform/geometry/Geometry.h"
#include "platform/text/StyledText.h"

namespace velmora::platform::ui {

class FontMetrics {
public:
    virtual ~FontMetrics() = default;
    virtual double textWidth(std::string_view utf8, const Font& font) const = 0;
    virtual double lineHeight(const Font& font) const = 0;
    // From the top of a line to its baseline.
    virtual double ascent(const Font& font) const = 0;

    static const FontMetrics& current();
    // nullptr restores the headless estimate.
    static void install(std::shared_ptr<FontMetrics> metrics);
};

// Every character half the font size wide, lines 1.2 sizes apart.
class HeadlessFontMetrics : public FontMetrics {
public:
    double textWidth(std::string_view utf8, const Font& font) const override;
    double lineHeight(const Font& font) const override { return font.size * 1.2; }
    double ascent(const Font& font) const override { return font.size * 0.95; }
};

// Code points in UTF-8 text (continuation bytes skipped).
size_t utf8Length(std::string_view utf8);

}  // namespace velmora::platform::ui

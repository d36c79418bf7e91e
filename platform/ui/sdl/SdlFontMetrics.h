// Text measurement from the real fonts: each font is measured at four pixels per point and
// scaled back, so fractional sizes measure close to how they draw at any scale.
#pragma once
#include "platform/ui/FontMetrics.h"

namespace velmora::platform::ui {

class SdlFontMetrics : public FontMetrics {
public:
    double textWidth(std::string_view utf8, const Font& font) const override;
    double lineHeight(const Font& font) const override;
    double ascent(const Font& font) const override;

private:
    HeadlessFontMetrics estimate_;  // when no font can be opened
};

}  // namespace velmora::platform::ui

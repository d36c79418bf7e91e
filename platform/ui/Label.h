// A text view: plain or styled text (font and colour per range), a named font and size,
// colour, alignment, a line limit (0: any number), shrinking to fit down to a minimum
// scale, and an optional shadow. Text is laid out through FontMetrics and drawn centred
// vertically in the bounds. Labels do not take touches unless told to.
#pragma once
#include <optional>
#include <string>

#include "platform/ui/TextLayout.h"
#include "platform/ui/View.h"

namespace velmora::platform::ui {

class Label : public View {
public:
    Label();
    explicit Label(const Rect& frame);
    const char* typeName() const override { return "Label"; }

    const std::string& text() const { return styled_.text; }
    void setText(const std::string& text);
    const StyledText& styledText() const { return styled_; }
    void setStyledText(const StyledText& text);

    const Font& font() const { return style_.font; }
    void setFont(const Font& font);
    const Colour& textColour() const { return style_.colour; }
    void setTextColour(const Colour& colour);
    TextAlignment alignment() const { return alignment_; }
    void setAlignment(TextAlignment a) { alignment_ = a; }
    int numberOfLines() const { return style_.numberOfLines; }
    void setNumberOfLines(int n);
    bool adjustsFontSizeToFitWidth() const { return style_.adjustsFontSizeToFitWidth; }
    void setAdjustsFontSizeToFitWidth(bool on);
    double minimumScaleFactor() const { return style_.minimumScaleFactor; }
    void setMinimumScaleFactor(double f);
    const std::optional<Colour>& shadowColour() const { return shadowColour_; }
    void setShadowColour(std::optional<Colour> c) { shadowColour_ = c; }
    Size shadowOffset() const { return shadowOffset_; }
    void setShadowOffset(Size s) { shadowOffset_ = s; }

    // The layout for the current bounds (cached until text, style or size change).
    const TextLayoutResult& textLayout() const;
    Size sizeThatFits(Size size) const override;
    // Lays the text out for the new bounds in the layout pass rather than in the first draw,
    // so a screen laid out ahead of showing (a turn before) has its text measured then.
    void layoutSubviews() override;
    void draw(DrawContext& context, const PresentationState& shown) const override;

private:
    void invalidate() { cacheValid_ = false; }
    StyledText styled_;
    TextStyle style_;
    TextAlignment alignment_ = TextAlignment::Natural;
    std::optional<Colour> shadowColour_;
    Size shadowOffset_{0, -1};
    mutable TextLayoutResult cache_;
    mutable Size cacheSize_{};
    mutable bool cacheValid_ = false;
};

}  // namespace velmora::platform::ui

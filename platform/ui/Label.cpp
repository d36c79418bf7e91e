// Label layout and drawing.
#include "platform/ui/Label.h"

#include "platform/ui/DrawContext.h"

namespace velmora::platform::ui {

Label::Label() {
    style_.font = {"Roboto-Regular", 17};
    style_.colour = {0, 0, 0, 1};
    setUserInteractionEnabled(false);
}

Label::Label(const Rect& frame) : Label() {
    setFrame(frame);
}

void Label::setText(const std::string& text) {
    if (styled_.ranges.empty() && styled_.text == text) return;
    styled_ = StyledText{text, {}};
    invalidate();
}

void Label::setStyledText(const StyledText& text) {
    styled_ = text;
    invalidate();
}

void Label::setFont(const Font& font) {
    style_.font = font;
    invalidate();
}

void Label::setTextColour(const Colour& colour) {
    style_.colour = colour;
    invalidate();
}

void Label::setNumberOfLines(int n) {
    style_.numberOfLines = n < 0 ? 0 : n;
    invalidate();
}

void Label::setAdjustsFontSizeToFitWidth(bool on) {
    style_.adjustsFontSizeToFitWidth = on;
    invalidate();
}

void Label::setMinimumScaleFactor(double f) {
    style_.minimumScaleFactor = f;
    invalidate();
}

const TextLayoutResult& Label::textLayout() const {
    if (!cacheValid_ || cacheSize_ != bounds().size) {
        cache_ = layoutText(styled_, style_, bounds().size.width,
                            style_.numberOfLines == 1 ? 0 : bounds().size.height);
        cacheSize_ = bounds().size;
        cacheValid_ = true;
    }
    return cache_;
}

void Label::layoutSubviews() {
    if (!isHidden() && !styled_.text.empty()) textLayout();
}

Size Label::sizeThatFits(Size size) const {
    TextStyle style = style_;
    style.adjustsFontSizeToFitWidth = false;
    const double width = style.numberOfLines == 1 ? 0 : size.width;
    return layoutText(styled_, style, width, 0).size;
}

void Label::draw(DrawContext& ctx, const PresentationState& shown) const {
    if (styled_.text.empty()) return;
    const TextLayoutResult& layout = textLayout();
    const Rect& b = shown.bounds;
    double y = b.origin.y + (b.size.height - layout.size.height) * 0.5;
    for (const TextLine& line : layout.lines) {
        double x = b.origin.x;
        if (alignment_ == TextAlignment::Center)
            x += (b.size.width - line.width) * 0.5;
        else if (alignment_ == TextAlignment::Right)
            x += b.size.width - line.width;
        const double baseline = y + line.ascent;
        for (const TextRun& run : line.runs) {
            if (shadowColour_)
                ctx.drawText(run.text, run.font, *shadowColour_,
                             {x + run.x + shadowOffset_.width, baseline + shadowOffset_.height});
            ctx.drawText(run.text, run.font, run.colour, {x + run.x, baseline});
        }
        y += line.height;
    }
}

}  // namespace velmora::platform::ui

// Text editing through the filter and the length limit.
#include "platform/ui/TextField.h"

#include <algorithm>
#include <string>

#include "platform/ui/DrawContext.h"
#include "platform/ui/FontMetrics.h"
#include "platform/ui/GeometryOps.h"

namespace velmora::platform::ui {

namespace {
constexpr double kCaretWidth = 2;

// Bytes of the first `count` code points.
size_t prefixBytes(const std::string& s, size_t count) {
    size_t points = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) {
            if (points == count) return i;
            ++points;
        }
    }
    return s.size();
}

// The text cut at its end, by whole code points, to fit `maxWidth` with an ellipsis.
std::string withEllipsis(std::string text, const Font& font, double maxWidth) {
    static const std::string kEllipsis = "\xE2\x80\xA6";
    const FontMetrics& m = FontMetrics::current();
    while (!text.empty() && m.textWidth(text + kEllipsis, font) > maxWidth) {
        size_t cut = text.size() - 1;
        while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
        text.erase(cut);
    }
    return text + kEllipsis;
}
}  // namespace

TextField::TextField() = default;
TextField::TextField(const Rect& frame) : TextField() {
    setFrame(frame);
}

void TextField::setText(const std::string& text) {
    text_ = maxLength > 0 ? text.substr(0, prefixBytes(text, maxLength)) : text;
}

bool TextField::replace(size_t location, size_t length, const std::string& replacement) {
    if (location > text_.size() || length > text_.size() - location) return false;
    if (shouldChange && !shouldChange(text_, location, length, replacement)) return false;
    std::string next = text_;
    next.replace(location, length, replacement);
    if (maxLength > 0 && utf8Length(next) > maxLength) return false;
    text_ = std::move(next);
    sendActions(kEditingChanged);
    return true;
}

void TextField::insertText(std::string_view utf8) {
    if (!editing_ || utf8.empty()) return;
    replace(text_.size(), 0, std::string(utf8));
}

void TextField::deleteBackward() {
    if (!editing_ || text_.empty()) return;
    size_t cut = text_.size() - 1;
    while (cut > 0 && (static_cast<unsigned char>(text_[cut]) & 0xC0) == 0x80) --cut;
    replace(cut, text_.size() - cut, "");
}

void TextField::returnKey() {
    if (!editing_) return;
    if (shouldReturn && !shouldReturn(*this)) return;
    sendActions(kEditingDidEndOnExit);
    resignFirstResponder();
}

bool TextField::becomeFirstResponder() {
    Window* w = window();
    return w && w->makeFirstResponder(this);
}

void TextField::resignFirstResponder() {
    if (Window* w = window(); w && w->firstResponder() == this) w->resignFirstResponder();
}

void TextField::didBecomeFirstResponder() {
    editing_ = true;
    sendActions(kEditingDidBegin);
}

void TextField::didResignFirstResponder() {
    editing_ = false;
    sendActions(kEditingDidEnd);
}

void TextField::endTracking(const Touch& touch) {
    if (isInside(touch)) becomeFirstResponder();
}

double TextField::textOrigin(const Rect& inner, double width) const {
    // Editing a text wider than the field keeps its end (the caret) in view.
    if (editing_ && !text_.empty() && width > inner.size.width) return maxX(inner) - width;
    if (alignment == TextAlignment::Center) return midX(inner) - width / 2;
    if (alignment == TextAlignment::Right) return maxX(inner) - width;
    return minX(inner);
}

Colour TextField::shownPlaceholderColour() const {
    if (placeholderColour) return *placeholderColour;
    Colour dim = textColour;
    dim.alpha *= kPlaceholderAlpha;
    return dim;
}

void TextField::draw(DrawContext& ctx, const PresentationState& shown) const {
    const bool empty = text_.empty();
    std::string shownText = empty ? placeholder : text_;
    if (shownText.empty() && !editing_) return;
    const FontMetrics& m = FontMetrics::current();
    const Rect& b = shown.bounds;
    const Rect inner = insetBy(b, std::min(textInset, b.size.width / 2), 0);
    const double lineHeight = m.lineHeight(font);
    const double top = midY(b) - lineHeight / 2;
    double width = shownText.empty() ? 0 : m.textWidth(shownText, font);
    // Out of editing, a text too long for the field ends with an ellipsis instead of being cut.
    if (!editing_ && width > inner.size.width) {
        shownText = withEllipsis(shownText, font, inner.size.width);
        width = m.textWidth(shownText, font);
    }
    const double x = textOrigin(inner, width);
    ctx.save();
    ctx.clip(b, shown.cornerRadius);
    if (!shownText.empty())
        ctx.drawText(shownText, font, empty ? shownPlaceholderColour() : textColour,
                     {x, top + m.ascent(font)});
    if (editing_) {
        // The caret sits after the typed text, or at the start while the placeholder shows.
        const double caretX = empty ? textOrigin(inner, 0) : x + width;
        ctx.fillRect({{caretX, top}, {kCaretWidth, lineHeight}}, textColour);
    }
    ctx.restore();
}

}  // namespace velmora::platform::ui

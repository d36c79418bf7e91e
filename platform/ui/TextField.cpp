// Text editing through the filter and the length limit.
#include "platform/ui/TextField.h"

#include "platform/ui/DrawContext.h"
#include "platform/ui/FontMetrics.h"
#include "platform/ui/GeometryOps.h"

namespace velmora::platform::ui {

namespace {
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
}  // namespace

TextField::TextField() = default;
TextField::TextField(const Rect& frame) : TextField() { setFrame(frame); }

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

void TextField::draw(DrawContext& ctx, const PresentationState& shown) const {
    const bool empty = text_.empty();
    const std::string& shownText = empty ? placeholder : text_;
    if (shownText.empty()) return;
    const FontMetrics& m = FontMetrics::current();
    const double width = m.textWidth(shownText, font);
    const Rect& b = shown.bounds;
    double x = b.origin.x;
    if (alignment == TextAlignment::Center) x += (b.size.width - width) / 2;
    else if (alignment == TextAlignment::Right) x += b.size.width - width;
    const double baseline = midY(b) - m.lineHeight(font) / 2 + m.ascent(font);
    ctx.drawText(shownText, font, empty ? placeholderColour : textColour, {x, baseline});
}

}  // namespace velmora::platform::ui

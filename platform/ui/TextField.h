// A one-line text input: tapping it takes the keyboard focus; typed text is inserted at the
// end, backspace removes the last character, return ends editing. Every change passes a
// filter (which may reject it) and the maximum length in characters (a change that would
// exceed it is rejected whole). The text is drawn inside a small inset and clipped to the
// field; while editing, a caret follows the text and a text too long for the field shows its
// end, where the typing happens.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/ui/Control.h"
#include "platform/ui/Label.h"
#include "platform/ui/Window.h"

namespace velmora::platform::ui {

class TextField : public Control, public KeyInput {
public:
    TextField();
    explicit TextField(const Rect& frame);
    const char* typeName() const override { return "TextField"; }

    const std::string& text() const { return text_; }
    // Set from code: no filter, but cut to the maximum length.
    void setText(const std::string& text);
    std::string placeholder;
    Font font{"Roboto-Regular", 17};
    Colour textColour{0, 0, 0, 1};
    // Unset: the text colour at kPlaceholderAlpha, so the hint always reads dimmer than typed text.
    std::optional<Colour> placeholderColour;
    static constexpr double kPlaceholderAlpha = 0.45;
    TextAlignment alignment = TextAlignment::Left;
    // Space kept clear between the field's left and right edges and the text (and caret).
    double textInset = 6;
    // Characters (code points); 0: no limit.
    size_t maxLength = 0;
    // Given the current text, the byte range to replace and the replacement; false rejects.
    std::function<bool(const std::string& current, size_t location, size_t length,
                       const std::string& replacement)>
        shouldChange;
    // Return key; true (or no callback) ends editing.
    std::function<bool(TextField&)> shouldReturn;

    bool isEditing() const { return editing_; }
    bool becomeFirstResponder();
    void resignFirstResponder();

    void insertText(std::string_view utf8) override;
    void deleteBackward() override;
    void returnKey() override;
    bool canBecomeFirstResponder() const override { return isEnabled(); }
    void didBecomeFirstResponder() override;
    void didResignFirstResponder() override;
    void draw(DrawContext& context, const PresentationState& shown) const override;
    // The colour the placeholder is drawn in.
    Colour shownPlaceholderColour() const;

protected:
    void endTracking(const Touch& touch) override;

private:
    bool replace(size_t location, size_t length, const std::string& replacement);
    // Left end of a run `width` wide, after the alignment, inside `inner`.
    double textOrigin(const Rect& inner, double width) const;
    std::string text_;
    bool editing_ = false;
};

}  // namespace velmora::platform::ui

// Drawing the tree: what the renderer is asked to draw, with transforms, alpha, clips and
// cross-dissolve snapshots.
#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "platform/ui/Button.h"
#include "platform/ui/FontMetrics.h"
#include "platform/ui/GeometryOps.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Renderer.h"
#include "platform/ui/TextField.h"
#include "platform/ui/ViewAnimator.h"

namespace velmora::platform::ui::test {

namespace {

// Records each primitive with the state it was drawn in.
class RecordingContext : public DrawContext {
public:
    // The rectangle is in the drawing view's own coordinates, so apply the transform to its origin
    // to get a window position. The clip means something only when clipped is true, and text is
    // filled for drawText alone.
    struct Call {
        std::string what;
        Rect rect;
        AffineTransform transform;
        double alpha;
        bool clipped;
        Rect clip;
        std::string text;
    };
    // Kept in drawing order, which the tests use to tell what was painted first and last.
    std::vector<Call> calls;

    // Colours, corner radii and line widths are dropped; a test that needs them must extend Call
    // first.
    void fillRect(const Rect& r, const Colour&) override { add("rect", r); }
    void fillRoundedRect(const Rect& r, double, const Colour&) override { add("rounded", r); }
    void strokeRoundedRect(const Rect& r, double, double, const Colour&) override { add("border", r); }
    void drawImage(const Image&, const Rect& r, const Rect*) override { add("image", r); }
    // Only the origin is known for text, so the size stays empty. The string is put into the entry
    // that add has just appended.
    void drawText(std::string_view t, const Font&, const Colour&, Point o) override {
        add("text", {o, {}});
        calls.back().text = std::string(t);
    }
    // Arcs and pies store their centre as the origin of an empty rectangle.
    void strokeArc(Point c, double, double, double, double, const Colour&, bool) override {
        add("arc", {c, {}});
    }
    void fillPie(Point c, double, double, double, const Colour&) override { add("pie", {c, {}}); }

private:
    void add(const char* what, const Rect& r) {
        // Transform and alpha are copied as they stand during the call, because the drawing code
        // goes on changing them for the views that follow.
        Call c{what, r, transform(), alpha(), false, {}, {}};
        c.clipped = clipBox(c.clip);
        calls.push_back(c);
    }
};

// Hands out one context and keeps it after the frame, so that a test can inspect what was drawn.
class RecordingRenderer : public Renderer {
public:
    RecordingContext context;
    DrawContext& beginFrame(Size) override {
        // Starting afresh means the record holds a single frame. Pointers obtained from find
        // belong to the old list and must not be used after another frameStep.
        context = RecordingContext{};
        return context;
    }
    void endFrame() override {}
};

}  // namespace

class RenderTest : public UiTest {
protected:
    RecordingRenderer renderer;
    // Gives the first match in drawing order, or null when nothing of that kind was drawn. Adding
    // another view with a background may therefore change which "rect" a test gets.
    const RecordingContext::Call* find(const std::string& what) const {
        for (const auto& c : renderer.context.calls)
            if (c.what == what) return &c;
        return nullptr;
    }
};

TEST_F(RenderTest, DrawsBackgroundsContentAndBordersInWindowCoordinates) {
    auto box = add(*window, makeRect(100, 100, 50, 50));
    box->setBackgroundColour({1, 0, 0, 1});
    box->setBorderWidth(2);
    box->setAlpha(0.5);
    auto label = add<Label>(*box, makeRect(0, 0, 50, 20));
    label->setText("Hi");
    window->frameStep(&renderer);
    const auto* rect = find("rect");
    ASSERT_NE(rect, nullptr);
    // The rectangle is recorded in the box's own coordinates; only with the transform applied does
    // it land at 100, 100.
    EXPECT_EQ(rect->transform.apply(rect->rect.origin), (Point{100, 100}));
    EXPECT_DOUBLE_EQ(rect->alpha, 0.5);
    const auto* text = find("text");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text, "Hi");
    // The border comes after the subviews.
    EXPECT_EQ(renderer.context.calls.back().what, "border");
}

TEST_F(RenderTest, HiddenAndTransparentViewsAreSkippedAndClipsApply) {
    auto hidden = add(*window, makeRect(0, 0, 10, 10));
    // Both skipped views have a background, so each would leave a call in the record if it were
    // drawn.
    hidden->setBackgroundColour({1, 1, 1, 1});
    hidden->setHidden(true);
    auto clear = add(*window, makeRect(0, 0, 10, 10));
    clear->setBackgroundColour({1, 1, 1, 1});
    clear->setAlpha(0);
    auto clipper = add(*window, makeRect(10, 10, 20, 20));
    clipper->setClipsToBounds(true);
    // At -10, -10 inside a view placed at 10, 10, this covers 0 to 100 in the window, well beyond
    // its parent. Only the clip keeps it inside the 20 by 20 square.
    auto inner = add(*clipper, makeRect(-10, -10, 100, 100));
    inner->setBackgroundColour({0, 0, 1, 1});
    window->frameStep(&renderer);
    // The clipping view has no background and adds no call, so the one entry is the inner view's.
    ASSERT_EQ(renderer.context.calls.size(), 1u);
    const auto& c = renderer.context.calls[0];
    ASSERT_TRUE(c.clipped);
    EXPECT_EQ(c.clip, makeRect(10, 10, 20, 20));
}

TEST_F(RenderTest, DrawsPresentationValuesMidAnimation) {
    auto box = add(*window, makeRect(0, 0, 10, 10));
    box->setBackgroundColour({1, 1, 1, 1});
    // The centre travels from 5 to 105. Halfway through a linear second it is at 55, which puts
    // the left edge of the 10 point wide box at 50.
    ViewAnimator::animate(1.0, 0, kAnimationCurveLinear, [&] { box->setCenter({105, 5}); });
    advance(0.5);
    window->frameStep(&renderer);
    const auto* rect = find("rect");
    ASSERT_NE(rect, nullptr);
    EXPECT_NEAR(rect->transform.apply(rect->rect.origin).x, 50, 1e-9);
}

TEST_F(RenderTest, CrossDissolveDrawsTheOldLookFadingOutOverTheNew) {
    auto box = add(*window, makeRect(0, 0, 10, 10));
    box->setBackgroundColour({1, 0, 0, 1});
    ViewAnimator::transition(*box, 1.0, kAnimationTransitionCrossDissolve | kAnimationCurveLinear, [&] {
        box->setBackgroundColour({0, 0, 1, 1});
    });
    // A quarter of the way through a linear dissolve the old look keeps 1 - 0.25 = 0.75 and the
    // new one has reached 0.25.
    advance(0.25);
    window->frameStep(&renderer);
    ASSERT_EQ(renderer.context.calls.size(), 2u);
    EXPECT_NEAR(renderer.context.calls[0].alpha, 0.75, 1e-9);  // the snapshot
    EXPECT_NEAR(renderer.context.calls[1].alpha, 0.25, 1e-9);  // the live view
    // This passes the end of the transition, after which the snapshot is gone and the box is drawn
    // once again.
    advance(1);
    window->frameStep(&renderer);
    EXPECT_EQ(renderer.context.calls.size(), 1u);
}

TEST_F(RenderTest, ButtonShowsTheTitleOfItsState) {
    auto button = add<Button>(*window, makeRect(0, 0, 100, 40));
    button->setTitle("Play");
    button->setTitle("Playing", kStateSelected);
    button->setTitleColour({1, 0, 0, 1}, kStateHighlighted);
    // A state without a title of its own falls back to the normal one.
    EXPECT_EQ(button->title(kStateHighlighted), "Play");
    button->setSelected(true);
    EXPECT_EQ(button->titleLabel().text(), "Playing");
    // The button is now selected and highlighted at once. Title and colour are looked up
    // separately: the title still comes from the selected state, the colour from the highlighted
    // one.
    button->setHighlighted(true);
    EXPECT_EQ(button->titleLabel().textColour(), (Colour{1, 0, 0, 1}));
    window->frameStep(&renderer);
    const auto* text = find("text");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text, "Playing");
}

TEST_F(RenderTest, TextFieldDrawsInsideItsInsetClippedToTheField) {
    // Headless metrics: a character is half the font size wide (5 points here).
    auto field = add<TextField>(*window, makeRect(10, 10, 100, 40));
    field->font = {"Any", 10};
    field->placeholder = "Name";
    const auto windowX = [](const RecordingContext::Call& c) { return c.transform.apply(c.rect.origin).x; };
    struct Case {
        const char* typed;
        bool editing;
    };
    // One field goes through all four cases, so each sets both the text and the editing state and
    // leaves nothing over from the case before.
    for (const Case& c : {Case{"", false}, Case{"Sam", false}, Case{"", true}, Case{"Sam", true}}) {
        field->setText(c.typed);
        if (c.editing)
            field->becomeFirstResponder();
        else
            field->resignFirstResponder();
        window->frameStep(&renderer);
        const auto* text = find("text");
        ASSERT_NE(text, nullptr) << c.typed;
        // An empty field shows its placeholder during editing too, not only at rest.
        EXPECT_EQ(text->text, *c.typed ? c.typed : "Name");
        EXPECT_DOUBLE_EQ(windowX(*text), 10 + field->textInset);
        ASSERT_TRUE(text->clipped);
        EXPECT_EQ(text->clip, makeRect(10, 10, 100, 40));
        // The field has no background here, so the only filled rectangle in the frame is the
        // caret. Giving the field a background would break this lookup.
        const auto* caret = find("rect");
        ASSERT_EQ(caret != nullptr, c.editing) << c.typed;
        if (caret) {
            // The caret follows the typed text, never the placeholder: for "Sam" it stands 3 * 5 =
            // 15 points after the inset, for an empty field at the inset itself.
            EXPECT_DOUBLE_EQ(windowX(*caret), 10 + field->textInset + 5 * std::string(c.typed).size());
        }
    }
}

TEST_F(RenderTest, TextFieldTooLongWhileEditingShowsItsEndWithTheCaretInside) {
    auto field = add<TextField>(*window, makeRect(10, 10, 100, 40));
    field->font = {"Any", 10};
    field->setText("abcdefghijklmnopqrstuvwxyz");  // 130 points: wider than the field
    field->becomeFirstResponder();
    window->frameStep(&renderer);
    const auto* text = find("text");
    const auto* caret = find("rect");
    ASSERT_NE(text, nullptr);
    ASSERT_NE(caret, nullptr);
    const double caretX = caret->transform.apply(caret->rect.origin).x;
    // The field ends at 10 + 100 = 110, and the caret stops one inset before that edge.
    EXPECT_DOUBLE_EQ(caretX, 110 - field->textInset);
    // The text begins its full 130 points to the left of the caret, so its last character ends
    // there and its beginning falls outside the clip.
    EXPECT_DOUBLE_EQ(text->transform.apply(text->rect.origin).x, caretX - 130);
    EXPECT_TRUE(text->clipped);
}

TEST_F(RenderTest, TextFieldTooLongOutOfEditingEndsWithAnEllipsis) {
    auto field = add<TextField>(*window, makeRect(10, 10, 100, 40));
    field->font = {"Any", 10};
    field->setText("abcdefghijklmnopqrstuvwxyz");  // 130 points: wider than the field
    window->frameStep(&renderer);
    const auto* text = find("text");
    ASSERT_NE(text, nullptr);
    // The single ellipsis character as its three UTF-8 bytes, not three dots.
    const std::string ellipsis = "\xE2\x80\xA6";
    // Requires at least one byte of real text before the ellipsis, and keeps the subtraction in
    // the next check from wrapping around.
    ASSERT_GT(text->text.size(), ellipsis.size());
    EXPECT_EQ(text->text.substr(text->text.size() - ellipsis.size()), ellipsis);
    EXPECT_EQ(text->text.rfind("abc", 0), 0u);
    // The width counts the ellipsis as well, and the inset is taken off on both sides.
    EXPECT_LE(FontMetrics::current().textWidth(text->text, field->font), 100 - 2 * field->textInset);
    EXPECT_DOUBLE_EQ(text->transform.apply(text->rect.origin).x, 10 + field->textInset);
    EXPECT_EQ(field->text(), "abcdefghijklmnopqrstuvwxyz");  // only the drawing is cut
}

TEST_F(RenderTest, TextFieldPlaceholderIsDimmerThanTypedText) {
    TextField field;
    field.textColour = Colour{1, 1, 1, 1};
    // Nothing has been chosen yet, so the colour is derived from the text colour: the same red
    // with a lower alpha.
    const Colour hint = field.shownPlaceholderColour();
    EXPECT_EQ(hint.red, 1);
    EXPECT_LT(hint.alpha, field.textColour.alpha);
    field.placeholderColour = Colour{0.2, 0.3, 0.4, 1};  // a scene's own choice stands
    EXPECT_EQ(field.shownPlaceholderColour(), (Colour{0.2, 0.3, 0.4, 1}));
}

}  // namespace velmora::platform::ui::test

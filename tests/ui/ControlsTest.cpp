// Text fields, labels, images and the drawn shapes.
#include <cmath>
#include <fstream>
#include <numbers>

#include "UiTestSupport.h"
#include "platform/files/Paths.h"
#include "platform/ui/CircularProgressView.h"
#include "platform/ui/CountingLabel.h"
#include "platform/ui/GeometryOps.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/PieChartView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TouchSimulator.h"
#include "support/TestSupport.h"

namespace velmora::platform::ui::test {

class ControlsTest : public UiTest {};

TEST_F(ControlsTest, TextFieldTakesFocusOnTapAndEditsThroughTheKeyboard) {
    auto field = add<TextField>(*window, makeRect(10, 10, 200, 40));
    int changes = 0;
    field->addAction(kEditingChanged, [&](Control&) { ++changes; });
    window->insertText("ignored");  // nobody has the focus
    EXPECT_EQ(field->text(), "");
    EXPECT_TRUE(TouchSimulator(*window).tap(*field));
    EXPECT_TRUE(field->isEditing());
    window->insertText("Jo");
    // Two bytes in UTF-8 but one character, which is what makes the delete below worth testing.
    window->insertText("é");
    EXPECT_EQ(field->text(), "Joé");
    window->deleteBackward();  // a whole character, not a byte
    EXPECT_EQ(field->text(), "Jo");
    // One for each accepted insert and one for the delete. "Jo" counts once although it has two
    // letters, and the text typed without focus counts not at all.
    EXPECT_EQ(changes, 3);
    // Return ends editing and also gives up the focus, so the window has no first responder
    // afterwards.
    window->returnKey();
    EXPECT_FALSE(field->isEditing());
    EXPECT_EQ(window->firstResponder(), nullptr);
}

TEST_F(ControlsTest, APressElsewhereEndsEditingAndTheFieldKeepsItsText) {
    auto first = add<TextField>(*window, makeRect(10, 10, 200, 40));
    auto second = add<TextField>(*window, makeRect(10, 60, 200, 40));
    auto button = add<Control>(*window, makeRect(10, 120, 100, 40));
    int ended = 0, pressed = 0;
    // Goes up once for each time the first field loses the focus, so the steps below build on each
    // other: 0 after a tap on itself, 1 after empty space and 2 after the button.
    first->addAction(kEditingDidEnd, [&](Control&) { ++ended; });
    button->addAction(kTouchUpInside, [&](Control&) { ++pressed; });
    TouchSimulator touch(*window);

    // On the field itself: still editing.
    ASSERT_TRUE(touch.tap(*first));
    window->insertText("Jo");
    ASSERT_TRUE(touch.tap(*first));
    EXPECT_TRUE(first->isEditing());
    EXPECT_EQ(ended, 0);

    // On empty space: editing ends, the text stays and typing goes nowhere.
    touch.tapAt({300, 400});
    EXPECT_FALSE(first->isEditing());
    EXPECT_EQ(window->firstResponder(), nullptr);
    EXPECT_EQ(ended, 1);
    window->insertText("x");
    EXPECT_EQ(first->text(), "Jo");

    // On a button: editing ends and the button still gets its press.
    ASSERT_TRUE(touch.tap(*first));
    // The same touch does two jobs: it takes the focus from the field and still reaches the button
    // as a full press.
    ASSERT_TRUE(touch.tap(*button));
    EXPECT_FALSE(first->isEditing());
    EXPECT_EQ(pressed, 1);
    EXPECT_EQ(ended, 2);

    // On another field: the focus moves there.
    ASSERT_TRUE(touch.tap(*first));
    ASSERT_TRUE(touch.tap(*second));
    EXPECT_FALSE(first->isEditing());
    EXPECT_TRUE(second->isEditing());
    EXPECT_EQ(window->firstResponder(), second.get());
}

// One run of typing into a fresh field: the limits, the strings in order and the text that must be
// left.
struct EditCase {
    const char* name;
    // Counted in characters, not bytes. Zero means no limit.
    size_t maxLength;
    bool lettersOnly;
    // Up to three inserts. Unused places are null and are skipped.
    const char* typed[3];
    const char* expected;
};

class TextFieldEdits : public ControlsTest, public ::testing::WithParamInterface<EditCase> {};

TEST_P(TextFieldEdits, FilterAndMaximumLength) {
    auto field = add<TextField>(*window, makeRect(10, 10, 200, 40));
    field->maxLength = GetParam().maxLength;
    if (GetParam().lettersOnly) {
        // Asked before a change is made, and false leaves the text as it was. The filter looks
        // only at the new text, so an empty replacement passes.
        field->shouldChange = [](const std::string&, size_t, size_t, const std::string& replacement) {
            // Unsigned, because isalpha is undefined for the negative values that a plain char can
            // hold for bytes above 127.
            for (unsigned char c : replacement)
                if (!std::isalpha(c)) return false;
            return true;
        };
    }
    // Takes the focus by code, since typed text goes to the first responder and would otherwise be
    // lost.
    field->becomeFirstResponder();
    // Each string is one change, accepted or refused as a whole.
    for (const char* t : GetParam().typed)
        if (t) window->insertText(t);
    EXPECT_EQ(field->text(), GetParam().expected) << GetParam().name;
}

// In the fourth case "abc" fits, "de" would make five characters and is refused, and "f" then
// fills the limit of four. In the last, "1" fails the filter, and "bcd" passes it but would make
// four characters where three are allowed.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextFieldEdits,
    ::testing::Values(EditCase{"free", 0, false, {"ab", "1 2", nullptr}, "ab1 2"},
                      EditCase{"filter rejects a change whole", 0, true, {"ab", "c1", "d"}, "abd"},
                      EditCase{"length counts characters", 3, false, {"é", "ü", "ß"}, "éüß"},
                      EditCase{"change past the limit is rejected", 4, false, {"abc", "de", "f"}, "abcf"},
                      EditCase{"both", 3, true, {"a", "1", "bcd"}, "a"}));

TEST_F(ControlsTest, TextSetFromCodeIsCutToTheLimit) {
    auto field = add<TextField>(*window, makeRect(0, 0, 100, 30));
    field->maxLength = 2;
    // Code is treated differently from typing: a text that is too long is shortened and not
    // refused. The cut falls after two characters, which are three bytes here, so the é is not
    // split.
    field->setText("héllo");
    EXPECT_EQ(field->text(), "hé");
}

TEST_F(ControlsTest, LabelWrapsShrinksAndTruncates) {
    // Headless metrics: each character half the font size wide.
    auto label = add<Label>(*window, makeRect(0, 0, 100, 200));
    label->setFont({"Any", 10});  // 5 points a character: 20 characters a line
    // Zero means as many lines as the text needs. The first four words are 19 characters, 95
    // points, and a fifth would make it 120, so the text breaks there.
    label->setNumberOfLines(0);
    label->setText("aaaa bbbb cccc dddd eeee ffff");
    ASSERT_EQ(label->textLayout().lines.size(), 2u);
    EXPECT_EQ(label->textLayout().lines[0].runs[0].text, "aaaa bbbb cccc dddd");
    label->setNumberOfLines(1);
    const auto& one = label->textLayout();
    ASSERT_EQ(one.lines.size(), 1u);
    EXPECT_TRUE(one.lines[0].width <= 100);
    // The three bytes are the ellipsis in UTF-8. It has to fit within the 100 points too, as the
    // width check above asks.
    EXPECT_NE(one.lines[0].runs.back().text.find("\xE2\x80\xA6"), std::string::npos);
    label->setAdjustsFontSizeToFitWidth(true);
    label->setMinimumScaleFactor(0.5);
    label->setText("aaaaaaaaaaaaaaaaaaaaaaaaaaaaaa");  // 30 characters: fits at 2/3 size
    // At full size the text is 30 * 5 = 150 points, so it fits at 100 / 150 = 2/3. The lower bound
    // of 0.6 leaves room for a search in steps but not for shrinking much further than needed.
    EXPECT_LE(label->textLayout().fontScale, 2.0 / 3 + 1e-9);
    EXPECT_GE(label->textLayout().fontScale, 0.6);
    EXPECT_FALSE(label->textLayout().truncated);
    // An empty size sets no bound, and the answer is for the full font size: 150 points, not the
    // shrunk 100.
    EXPECT_EQ(label->sizeThatFits({}).width, 150);
}

// Real fonts kern and round: a line drawn as one string can be wider than its words measured
// one by one. Here a string of n characters is 6n + n*n/10 points wide.
class KerningMetrics : public FontMetrics {
public:
    double textWidth(std::string_view utf8, const Font&) const override {
        const double n = double(utf8Length(utf8));
        // The square makes a joined string wider than its parts: four characters are 25.6 wide and
        // nine are 62.1. The length is in characters, so accented letters weigh the same as
        // others.
        return 6 * n + n * n / 10;
    }
    double lineHeight(const Font&) const override { return 12; }
    double ascent(const Font&) const override { return 10; }
};

// Counts how often text is measured.
class CountingMetrics : public KerningMetrics {
public:
    double textWidth(std::string_view utf8, const Font& font) const override {
        // Counts calls, not characters, so any repeated measuring of the same text shows up.
        ++measured;
        return KerningMetrics::textWidth(utf8, font);
    }
    // Mutable because textWidth is const in the interface.
    mutable int measured = 0;
};

TEST_F(ControlsTest, LabelMeasuresItsTextInTheLayoutPassUnlessHidden) {
    auto metrics = std::make_shared<CountingMetrics>();
    // Replaces the metrics for all labels, so the count covers both of them.
    FontMetrics::install(metrics);
    auto shown = add<Label>(*window, makeRect(0, 0, 120, 20));
    auto hidden = add<Label>(*window, makeRect(0, 30, 120, 20));
    hidden->setHidden(true);
    // Would be measured in the pass below if hidden labels were laid out like the others.
    hidden->setText("never drawn");
    window->layoutIfNeeded();
    EXPECT_EQ(metrics->measured, 0);  // nothing to measure yet

    shown->setText("Velmora v1.0");
    shown->setNeedsLayout();
    window->layoutIfNeeded();
    // Taken before the layout is asked for, so that an unchanged count afterwards proves the
    // result was kept and not worked out again.
    const int afterLayout = metrics->measured;
    EXPECT_GT(afterLayout, 0);
    shown->textLayout();  // what the first draw asks for is ready
    EXPECT_EQ(metrics->measured, afterLayout);
}

TEST_F(ControlsTest, LabelWrapsByTheWidthOfTheLineAsDrawn) {
    FontMetrics::install(std::make_shared<KerningMetrics>());
    auto label = add<Label>(*window, makeRect(0, 0, 60, 100));
    label->setNumberOfLines(0);
    // Word by word "abcd efgh" looks 58.9 wide, but drawn whole it is 62.1: it must wrap, not
    // end in an ellipsis; "efgh ab" (46.9) still shares a line.
    label->setText("abcd efgh ab cd");
    const auto& layout = label->textLayout();
    EXPECT_FALSE(layout.truncated);
    std::vector<std::string> lines;
    for (const TextLine& line : layout.lines) {
        // A line in one style must be a single run, since only then is it measured and drawn as
        // one string.
        ASSERT_EQ(line.runs.size(), 1u);
        lines.push_back(line.runs[0].text);
        EXPECT_LE(line.width, 60);
        // The width is that of the whole string and not a sum over its words, which would come out
        // smaller with these metrics.
        EXPECT_DOUBLE_EQ(line.width, KerningMetrics().textWidth(line.runs[0].text, {}));
    }
    // The widths are 25.6, 46.9 and 12.4. Joining "cd" to the second line would make ten
    // characters, 70 points, which is over the 60 allowed.
    EXPECT_EQ(lines, (std::vector<std::string>{"abcd", "efgh ab", "cd"}));
}

// The lines' texts as drawn, their runs joined.
std::vector<std::string> drawnLines(const TextLayoutResult& layout) {
    std::vector<std::string> lines;
    for (const TextLine& line : layout.lines) {
        // Added before the runs are read, so a line without runs still counts, as an empty string.
        lines.emplace_back();
        for (const TextRun& run : line.runs) lines.back() += run.text;
    }
    return lines;
}

// Checks where a long word is split. In the first case 20 characters reach "/home/player/games/v",
// and the break goes back to the slash after 19. In the second they would reach a hyphen, but the
// slash after 11 is preferred.
TEST_F(ControlsTest, AWordWiderThanTheLineIsBrokenOverLinesNeverCut) {
    // Headless metrics: 5 points a character at size 10, so 20 characters a line.
    struct Case {
        // The text to set and the lines it must be drawn as. Put together, the lines give back the
        // text except for the spaces at which it wrapped.
        const char* text;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        // After the last separator in the line's second half; the name stays whole.
        {"kept as /home/player/games/velmora/Career.plist.damaged-20261218",
         {"kept as", "/home/player/games/", "velmora/Career.", "plist.damaged-", "20261218"}},
        // A folder's separator before a name's.
        {"/usr/share/a-rather-long-name", {"/usr/share/", "a-rather-long-name"}},
        // No separator: as many characters as fit (two-byte ones kept whole).
        {"ééééééééééééééééééééééé end", {"éééééééééééééééééééé", "ééé end"}},
        // A separator only at the start does not leave a line of one character.
        {"/abcdefghijklmnopqrstuvwxyz", {"/abcdefghijklmnopqrs", "tuvwxyz"}},
    };
    auto label = add<Label>(*window, makeRect(0, 0, 100, 400));
    label->setFont({"Any", 10});
    label->setNumberOfLines(0);
    // One label serves all cases, so each new text must replace the layout kept for the one
    // before.
    for (const Case& c : cases) {
        label->setText(c.text);
        const auto& layout = label->textLayout();
        EXPECT_EQ(drawnLines(layout), c.lines) << c.text;
        EXPECT_FALSE(layout.truncated) << c.text;
        for (const TextLine& line : layout.lines) EXPECT_LE(line.width, 100) << c.text;
    }
    // One line only: still cut with an ellipsis.
    label->setNumberOfLines(1);
    // With a single line there is nowhere for the rest of the word to go, so the layout must
    // report itself as truncated.
    label->setText(cases[0].text);
    EXPECT_TRUE(label->textLayout().truncated);
}

TEST_F(ControlsTest, AShrinkingLabelTriesASmallerFontBeforeBreakingAWord) {
    auto label = add<Label>(*window, makeRect(0, 0, 100, 100));
    label->setFont({"Any", 10});
    label->setNumberOfLines(0);
    label->setAdjustsFontSizeToFitWidth(true);
    label->setMinimumScaleFactor(0.5);
    label->setText("Career.plist.damaged-2026");  // 25 characters: whole at 4/5 size
    EXPECT_EQ(drawnLines(label->textLayout()), (std::vector<std::string>{"Career.plist.damaged-2026"}));
    // 25 characters at 5 points are 125 wide, and 100 / 125 = 0.8 is the largest scale that fits.
    // The small addition allows for rounding.
    EXPECT_LE(label->textLayout().fontScale, 0.8 + 1e-9);
    label->setText(std::string(50, 'x'));  // not whole even at half size: broken there
    // At half size a character is 2.5 points wide, so 40 fit on a line and 10 are left for the
    // next. Shrinking stops at the minimum scale, and breaking takes over from there.
    EXPECT_EQ(drawnLines(label->textLayout()),
              (std::vector<std::string>{std::string(40, 'x'), std::string(10, 'x')}));
    EXPECT_DOUBLE_EQ(label->textLayout().fontScale, 0.5);
}

TEST_F(ControlsTest, StyledLabelKeepsFontAndColourPerRange) {
    auto label = add<Label>(*window, makeRect(0, 0, 300, 100));
    label->setFont({"Base", 10});
    StyledText text{"Hit\n1,234", {}};
    // Covers "Hit" and stops before the line break, so the second line keeps the label's own font.
    text.addAttributes(0, 3, TextAttributes::colourAndFont({1, 0, 0, 1}, {"Big", 20}));
    label->setNumberOfLines(0);
    label->setStyledText(text);
    const auto& lines = label->textLayout().lines;
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].runs[0].font.name, "Big");
    EXPECT_EQ(lines[0].runs[0].colour, (Colour{1, 0, 0, 1}));
    EXPECT_EQ(lines[1].runs[0].font.name, "Base");
    // The line takes its height from the font used in it: 24 for size 20, although the label's own
    // font is only 10.
    EXPECT_DOUBLE_EQ(lines[0].height, 24);
}

TEST_F(ControlsTest, ImagesByNameFromTheBundleAndMissingOnesAreNone) {
    velmora::test::TempDir dir;
    std::filesystem::create_directories(dir.path() / "images");
    // A PNG header of a 64 x 32 image is all the headless provider reads.
    const unsigned char png[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13,
                                 'I',  'H', 'D', 'R', 0,    0,    0,    64,   0, 0, 0, 32};
    for (const char* name : {"Logo.png", "Star@2x.png"}) {
        std::ofstream out(dir.path() / "images" / name, std::ios::binary);
        // Writes just the 24 bytes above. They end after the width and height, so there are no
        // pixels to decode.
        out.write(reinterpret_cast<const char*>(png), sizeof png);
    }
    Paths::overrideResources(dir.path());
    // Images are kept by name, so any loaded earlier must go before the new folder is used.
    Image::clearCache();
    auto logo = Image::named("Logo");
    ASSERT_TRUE(logo);
    EXPECT_EQ(logo->size(), (Size{64, 32}));
    // The name works with its extension as well as without.
    EXPECT_EQ(Image::named("Logo.png")->size(), (Size{64, 32}));
    EXPECT_EQ(Image::named("Star")->size(), (Size{32, 16}));  // @2x: half in points
    EXPECT_EQ(Image::named("Nothing"), nullptr);
    EXPECT_EQ(Image::named("../images/Logo"), nullptr);  // never outside the folder
    auto view = add<ImageView>(*window, makeRect(0, 0, 100, 100));
    // A name without a file leaves the view with no image and is not an error.
    view->setImageNamed("Nothing");
    EXPECT_EQ(view->image(), nullptr);
    // The folder setting and the cache are shared by the whole program, and the temporary folder
    // goes away with this test, so both are put back.
    Paths::overrideResources({});
    Image::clearCache();
}

TEST(ImageViewTest, ContentModes) {
    const Size img{200, 100};
    const Rect box = makeRect(0, 0, 100, 100);
    EXPECT_EQ(ImageView::imageRect(img, box, ContentMode::ScaleToFill), box);
    // The smaller of 100 / 200 and 100 / 100 is 0.5, giving 100 x 50. The 50 points left over are
    // shared above and below, hence y = 25.
    EXPECT_EQ(ImageView::imageRect(img, box, ContentMode::AspectFit), makeRect(0, 25, 100, 50));
    // The larger scale, 1, gives 200 x 100, so 50 points stick out on each side and x is -50.
    EXPECT_EQ(ImageView::imageRect(img, box, ContentMode::AspectFill), makeRect(-50, 0, 200, 100));
    // Center does not scale. It matches the fill above only because the image is already as tall
    // as the box.
    EXPECT_EQ(ImageView::imageRect(img, box, ContentMode::Center), makeRect(-50, 0, 200, 100));
}

TEST_F(ControlsTest, CountingLabelCountsOverItsDurationAndEndsExactly) {
    auto label = add<CountingLabel>(*window, makeRect(0, 0, 100, 30));
    // Linear, so that half the time gives exactly half the value.
    label->curve = TimingFunction::linear();
    // The cast drops the fraction, so the text can be up to one below the value.
    label->format = [](double v) { return std::to_string(static_cast<int>(v)) + " pts"; };
    int completions = 0;
    double completedAt = -1;
    label->completion = [&] {
        ++completions;
        completedAt = RunLoop::main().now();
    };
    label->countFrom(0, 1000, 2.0);
    // The start value is shown at once, before any frame has run.
    EXPECT_EQ(label->text(), "0 pts");
    advance(1.0);
    EXPECT_NEAR(label->currentValue(), 500, 1e-6);
    // The text may be a frame old. At 500 a second and 60 frames a second, a frame is worth about
    // 8.3, which the tolerance of 10 covers.
    EXPECT_NEAR(std::stoi(label->text()), 500, 10);  // the last frame's value
    advance(1.0);
    EXPECT_EQ(label->text(), "1000 pts");
    EXPECT_EQ(completions, 1);
    // Completion comes at the very end of the 2 s and not a frame later.
    EXPECT_DOUBLE_EQ(completedAt, 2.0);
    // With no duration the final value is set within the call, so no time has to pass before the
    // check.
    label->countFromCurrentValueTo(0, 0);
    EXPECT_EQ(label->text(), "0 pts");
}

TEST_F(ControlsTest, CircularProgressAnimatesItsShownProgressAndClamps) {
    auto ring = add<CircularProgressView>(*window, makeRect(0, 0, 80, 80));
    ring->setProgress(1.5);
    EXPECT_DOUBLE_EQ(ring->progress(), 1);
    // Set without animation, so the next one starts from a known 0.2.
    ring->setProgress(0.2, false);
    bool finished = false;
    ring->setProgress(0.6, true, 1.0, [&](bool f) { finished = f; });
    // progress() gives the target as soon as it is set, while shownProgress() follows the
    // animation: halfway it is 0.2 + 0.4 / 2 = 0.4.
    EXPECT_DOUBLE_EQ(ring->progress(), 0.6);
    advance(0.5);
    EXPECT_NEAR(ring->shownProgress(), 0.4, 1e-9);  // ease-in-out is halfway at half time
    advance(0.5);
    EXPECT_TRUE(finished);
    EXPECT_DOUBLE_EQ(ring->shownProgress(), 0.6);
}

TEST(PieChartTest, SlicesShareTheCircleByValue) {
    PieChartView pie(makeRect(0, 0, 100, 100));
    // A negative value counts as zero, so the total is 1 + 3 = 4. The first slice takes a quarter
    // of the circle and the second the other three quarters.
    pie.setSlices({{1, {1, 0, 0, 1}}, {3, {0, 1, 0, 1}}, {-2, {0, 0, 1, 1}}});
    const auto a = pie.sliceAngles();
    ASSERT_EQ(a.size(), 3u);
    // The first slice starts at -pi/2, the top of the circle, and the second ends one full turn
    // later.
    EXPECT_NEAR(a[0].first, -std::numbers::pi / 2, 1e-12);
    EXPECT_NEAR(a[0].second - a[0].first, std::numbers::pi / 2, 1e-12);
    EXPECT_NEAR(a[1].second, -std::numbers::pi / 2 + 2 * std::numbers::pi, 1e-12);
    EXPECT_DOUBLE_EQ(a[2].second - a[2].first, 0);
    // The total is zero here, and the slice must come out empty. Dividing by that total would give
    // NaN, which fails the comparison.
    pie.setSlices({{0, {}}});
    EXPECT_DOUBLE_EQ(pie.sliceAngles()[0].second - pie.sliceAngles()[0].first, 0);
}

}  // namespace velmora::platform::ui::test

// The SDL backend drawn off-screen: shapes land on the right pixels (also scaled, rotated,
// faded and clipped), text draws with real fonts, images load by name, and the window
// application runs a few frames on SDL's dummy video driver.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <numbers>

#include "TestPixels.h"
#include "platform/files/Paths.h"
#include "platform/runloop/RunLoop.h"
#include "platform/ui/Control.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageProvider.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewPainter.h"
#include "platform/ui/Window.h"
#include "platform/ui/sdl/OffscreenRenderer.h"
#include "platform/ui/sdl/SdlApplication.h"
#include "platform/ui/sdl/SdlBackend.h"
#include "platform/ui/sdl/SdlFontLibrary.h"
#include "platform/ui/sdl/SdlFontMetrics.h"
#include "support/TestSupport.h"

namespace velmora::platform::ui {
namespace {

using Pixel = OffscreenRenderer::Pixel;
// Fully opaque, so a view filled with it gives the kBlue pixel the checks compare with, whatever
// lies beneath.
constexpr Colour kBlueColour{0, 0, 1, 1};

// The root is 100 by 100 points and white, so any pixel that is not white was put there by
// something the test added. Each test adds its views first and then calls draw(), which must come
// before any use of countNot().
class OffscreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The run loop and the font library are shared by the whole process, so both are reset
        // before each test to keep out what an earlier one left.
        RunLoop::resetMain();
        SdlFontLibrary::shared().reset();
        SdlBackend::install();
        root = std::make_shared<View>(Rect{{0, 0}, {100, 100}});
        root->setBackgroundColour(colours::white);
    }
    void TearDown() override {
        // Some tests point the resources at a temporary directory of their own. Clearing that
        // here, not at the end of the test, also covers a test that a failed ASSERT ends early.
        Paths::overrideResources({});
        SdlBackend::uninstall();
        SdlFontLibrary::shared().reset();
    }
    // Draws the root at `scale` pixels per point.
    OffscreenRenderer& draw(double scale = 1) {
        // Each call replaces the renderer, so a reference returned by an earlier draw() dangles
        // after the next one. Tests that loop over scales take the reference afresh each time.
        renderer = std::make_unique<OffscreenRenderer>(scale);
        root->layoutIfNeeded();
        ViewPainter::paintContent(*root, renderer->beginFrame(root->bounds().size));
        renderer->endFrame();
        return *renderer;
    }
    std::shared_ptr<View> add(const Rect& frame, const Colour& colour) {
        auto view = std::make_shared<View>(frame);
        view->setBackgroundColour(colour);
        root->addSubview(view);
        return view;
    }
    // Counts the pixels in an area given in points that differ from the background. The far edges
    // are excluded: at scale 2 the area {{5, 30}, {90, 40}} covers x 10 to 189 and y 60 to 139,
    // 14400 pixels.
    size_t countNot(const Pixel& background, const Rect& area) {
        size_t n = 0;
        const double s = renderer->scale();
        for (int y = int(area.origin.y * s); y < int((area.origin.y + area.size.height) * s); ++y)
            for (int x = int(area.origin.x * s); x < int((area.origin.x + area.size.width) * s); ++x)
                n += renderer->pixelAt(x, y) == background ? 0 : 1;
        return n;
    }

    std::shared_ptr<View> root;
    // Null until the first draw(). Tests that make a renderer of their own leave it null and so
    // cannot use countNot().
    std::unique_ptr<OffscreenRenderer> renderer;
};

TEST_F(OffscreenTest, RedSquareIsRedWhereExpectedAtEveryScale) {
    // The square spans 20 to 50 points on both axes. The probes at 21 and 49 lie one point inside
    // its edges, those at 19 and 51 one point outside.
    add({{20, 20}, {30, 30}}, colours::red);
    for (double scale : {1.0, 2.0}) {
        auto& r = draw(scale);
        EXPECT_EQ(r.pixelWidth(), int(100 * scale));
        EXPECT_EQ(r.pixelAtPoint({21, 21}), kRed) << scale;
        EXPECT_EQ(r.pixelAtPoint({49, 49}), kRed) << scale;
        EXPECT_EQ(r.pixelAtPoint({35, 19}), kWhite) << scale;
        EXPECT_EQ(r.pixelAtPoint({51, 35}), kWhite) << scale;
        EXPECT_EQ(r.pixelAtPoint({80, 80}), kWhite) << scale;
    }
}

TEST_F(OffscreenTest, TransformAlphaAndClipShapeWhatShows) {
    // The centre is (50, 35), and the turn about it makes the view span x 45 to 55 and y 15 to 55.
    // So (50, 15) is blue on its top row, while (35, 35), inside the frame before the turn, is
    // white.
    auto rotated = add({{30, 30}, {40, 10}}, kBlueColour);
    rotated->setTransform(AffineTransform::makeRotation(std::numbers::pi / 2));  // now 10 wide, 40 high
    auto faded = add({{0, 80}, {20, 20}}, colours::red);
    // Half red over white keeps red at 255 and brings green and blue to 0.5 * 255 = 127.5. The
    // tolerance of 2 allows for rounding in the blend.
    faded->setAlpha(0.5);
    auto clipper = add({{70, 0}, {20, 20}}, colours::white);
    clipper->setClipsToBounds(true);
    // In the root's coordinates the child spans x 80 to 110 and y 10 to 40, but its parent ends at
    // x 90 and y 20. Only the 10 by 10 points they share may show green.
    auto child = std::make_shared<View>(Rect{{10, 10}, {30, 30}});
    child->setBackgroundColour(colours::green);
    clipper->addSubview(child);

    auto& r = draw();
    EXPECT_EQ(r.pixelAtPoint({50, 15}), kBlue);
    EXPECT_EQ(r.pixelAtPoint({35, 35}), kWhite);
    const Pixel half = r.pixelAtPoint({10, 90});
    EXPECT_EQ(half.r, 255);
    EXPECT_NEAR(half.g, 128, 2);
    EXPECT_NEAR(half.b, 128, 2);
    EXPECT_EQ(r.pixelAtPoint({85, 15}), kGreen);
    EXPECT_EQ(r.pixelAtPoint({85, 25}), kWhite);  // clipped away below the parent
    EXPECT_EQ(r.pixelAtPoint({95, 15}), kWhite);  // and to its right
}

TEST_F(OffscreenTest, RoundedAndTurnedClipsCutToTheirOutline) {
    // The clipping view itself is clear, so the red comes from the child alone and shows the shape
    // of the clip. The corner's circle is centred at (20, 20) with radius 20; (2, 2) is about 25.5
    // away from that centre and so is cut off.
    auto rounded = add({{0, 0}, {50, 50}}, colours::clear);
    rounded->setCornerRadius(20);
    rounded->setClipsToBounds(true);
    auto fill = std::make_shared<View>(Rect{{0, 0}, {50, 50}});
    fill->setBackgroundColour(colours::red);
    rounded->addSubview(fill);
    // Turned by 45 degrees about (75, 75), the square reaches 20 * sqrt(2), about 28.3 points, up,
    // down and sideways. Its top is near y 46.7, so (75, 50) is inside; (57, 57) is 18 + 18 = 36
    // away along the axes, more than 28.3, and so outside.
    auto diamond = add({{55, 55}, {40, 40}}, colours::clear);
    diamond->setTransform(AffineTransform::makeRotation(std::numbers::pi / 4));
    diamond->setClipsToBounds(true);
    // Reaches 20 points past the clipping view on every side, so every edge seen is the clip's and
    // none is the child's own.
    auto inner = std::make_shared<View>(Rect{{-20, -20}, {80, 80}});
    inner->setBackgroundColour(kBlueColour);
    diamond->addSubview(inner);

    auto& r = draw(2);
    EXPECT_EQ(r.pixelAtPoint({2, 2}), kWhite);  // cut off by the rounded corner
    EXPECT_EQ(r.pixelAtPoint({25, 25}), kRed);
    EXPECT_EQ(r.pixelAtPoint({25, 1}), kRed);     // the straight edge keeps its colour
    EXPECT_EQ(r.pixelAtPoint({75, 75}), kBlue);   // the diamond's middle
    EXPECT_EQ(r.pixelAtPoint({75, 50}), kBlue);   // its top corner reaches above the frame
    EXPECT_EQ(r.pixelAtPoint({57, 57}), kWhite);  // the frame's corner lies outside the diamond
}

TEST_F(OffscreenTest, RoundedCornersAndBorders) {
    // The corner's circle is centred at (25, 25) with radius 15. The point (11, 11) is about 19.8
    // from it, so the background shows there, while (30, 11) lies on the straight stretch between
    // x 25 and 35.
    auto rounded = add({{10, 10}, {40, 40}}, colours::red);
    rounded->setCornerRadius(15);
    // The border lies within the frame: the left side covers x 60 to 64, the right x 86 to 90 and
    // the top y 60 to 64. The probe at y 66 is just past the top border, where the white fill
    // shows again.
    auto bordered = add({{60, 60}, {30, 30}}, colours::white);
    bordered->setBorderWidth(4);
    bordered->setBorderColour(kBlueColour);
    auto& r = draw(2);
    EXPECT_EQ(r.pixelAtPoint({11, 11}), kWhite);  // outside the corner's curve
    EXPECT_EQ(r.pixelAtPoint({30, 30}), kRed);
    EXPECT_EQ(r.pixelAtPoint({30, 11}), kRed);  // the straight edge is filled
    EXPECT_EQ(r.pixelAtPoint({61, 75}), kBlue);
    EXPECT_EQ(r.pixelAtPoint({88, 75}), kBlue);
    EXPECT_EQ(r.pixelAtPoint({75, 75}), kWhite);
    EXPECT_EQ(r.pixelAtPoint({75, 66}), kWhite);  // inside the border's width
}

TEST_F(OffscreenTest, PieSlicesAndRings) {
    // Draws straight into the context, with no views, so the shapes are tested apart from the view
    // painter.
    OffscreenRenderer r(2);
    DrawContext& context = r.beginFrame({100, 100});
    // No root view paints a background here, so the test lays down the white that its checks rely
    // on.
    context.fillRect({{0, 0}, {100, 100}}, colours::white);
    // A quarter from 3 o'clock clockwise to 6 o'clock.
    context.fillPie({25, 25}, 20, 0, std::numbers::pi / 2, colours::red);
    context.strokeArc({70, 70}, 20, 6, 0, 2 * std::numbers::pi, kBlueColour, false);
    // Runs from 9 o'clock at (55, 20) to 12 o'clock at (70, 5). The probe (59.5, 9.5) is about
    // 14.8 from the centre, on the ring's line; (80.5, 30.5) is as far off in the opposite
    // quarter, which stays empty.
    context.strokeArc({70, 20}, 15, 4, std::numbers::pi, 1.5 * std::numbers::pi, colours::green, true);
    r.endFrame();
    EXPECT_EQ(r.pixelAtPoint({33, 33}), kRed);
    EXPECT_EQ(r.pixelAtPoint({17, 17}), kWhite);
    EXPECT_EQ(r.pixelAtPoint({17, 33}), kWhite);
    EXPECT_EQ(r.pixelAtPoint({90, 70}), kBlue);
    EXPECT_EQ(r.pixelAtPoint({70, 50}), kBlue);
    EXPECT_EQ(r.pixelAtPoint({70, 70}), kWhite);
    EXPECT_EQ(r.pixelAtPoint({59.5, 9.5}), kGreen);  // the upper-left quarter of the small ring
    EXPECT_EQ(r.pixelAtPoint({80.5, 30.5}), kWhite);
    EXPECT_EQ(r.pixelAtPoint({70, 4.2}), kGreen);  // its round cap runs past the arc's end
}

TEST_F(OffscreenTest, TextDrawsWithRealFontsAndMeasures) {
    auto label = std::make_shared<Label>(Rect{{5, 30}, {90, 40}});
    label->setText("Velmora");
    label->setFont({"BigNoodleTitling", 24});
    label->setTextColour(colours::black);
    root->addSubview(label);
    draw(2);
    EXPECT_GT(countNot(kWhite, {{5, 30}, {90, 40}}), 100u);
    // The label starts at y 30, so ink in the top 25 points would mean that the text was placed
    // too high.
    EXPECT_EQ(countNot(kWhite, {{0, 0}, {100, 25}}), 0u);

    SdlFontMetrics metrics;
    const Font font{"Roboto-Regular", 17};
    const double one = metrics.textWidth("Knockout", font);
    EXPECT_GT(one, 30);
    // The width must grow with the text: twice the word measures twice as wide, with one point
    // left for the join between the two halves.
    EXPECT_NEAR(metrics.textWidth("KnockoutKnockout", font), 2 * one, 1.0);
    EXPECT_GT(metrics.lineHeight(font), 17);
    EXPECT_GT(metrics.ascent(font), 10);
    EXPECT_LT(metrics.ascent(font), metrics.lineHeight(font));
    EXPECT_EQ(metrics.textWidth("", font), 0);
}

// A wrapped paragraph in the condensed bold face at a small size, where full hinting drew
// glyphs some 12% wider at one pixel a point than measured: every line wraps (no ellipsis)
// and no ink lands right of the label, at either scale.
TEST_F(OffscreenTest, WrappedTextStaysInsideItsLabelAtEveryScale) {
    auto label = std::make_shared<Label>(Rect{{4, 2}, {70, 96}});
    label->setText("The crowd roars as the champion steps into the ring for the title fight tonight");
    label->setFont({"AvenirNextCondensed-DemiBold", 9.5});
    label->setTextColour(colours::black);
    // Zero sets no limit on the number of lines, so the text wraps as often as it needs to and is
    // not cut.
    label->setNumberOfLines(0);
    root->addSubview(label);
    for (const double scale : {1.0, 2.0}) {
        draw(scale);
        const auto& layout = label->textLayout();
        EXPECT_FALSE(layout.truncated);
        EXPECT_GT(layout.lines.size(), 3u);
        for (const TextLine& line : layout.lines) {
            EXPECT_LE(line.width, 70);
            // The bytes are the ellipsis in UTF-8. A shortened line would end with it, so looking
            // at the last run is enough.
            EXPECT_EQ(line.runs.back().text.find("\xE2\x80\xA6"), std::string::npos) << line.runs.back().text;
        }
        EXPECT_GT(countNot(kWhite, {{4, 2}, {70, 96}}), 200u) << "scale " << scale;
        // The label ends at 4 + 70 = 74 points. The strip checked starts at 75, which leaves one
        // point for the soft edges of the glyphs.
        EXPECT_EQ(countNot(kWhite, {{75, 0}, {25, 100}}), 0u) << "scale " << scale;
    }
}

TEST_F(OffscreenTest, FontNamesMapToBundledFilesElseToASystemFont) {
    auto& fonts = SdlFontLibrary::shared();
    // The name asked for and the file used differ: this font name is mapped to another bundled
    // face.
    EXPECT_EQ(fonts.fileFor("BigNoodleTitling").filename(), "BebasNeue-Regular.otf");
    EXPECT_FALSE(fonts.fileFor("NoSuchFont-Bold").empty());
    EXPECT_NE(fonts.font("NoSuchFont-Bold", 20), nullptr);
    EXPECT_FALSE(fonts.fileFor("../../etc/passwd").empty());  // a name is never a path
    // A name holding slashes gets the same fallback as any unknown name, a system font. The
    // directory checked ties this test to a system that keeps its fonts there.
    EXPECT_NE(fonts.fileFor("../../etc/passwd").string().find("/usr/share/fonts"), std::string::npos);
}

TEST_F(OffscreenTest, AFontFileIsReadOnceForAllItsSizes) {
    test::TempDir resources;
    const auto fonts = resources.path() / "fonts";
    std::filesystem::create_directories(fonts);
    std::filesystem::copy_file(test::sourceDir() / "resources" / "fonts" / "DSEG7Classic-Bold.ttf",
                               fonts / "Probe.ttf");
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // library looks for the file.
    std::ofstream(fonts / "Broken.ttf") << "not a font";
    Paths::overrideResources(resources.path());
    auto& library = SdlFontLibrary::shared();
    // The library is emptied after the override, so the lookups below start from the temporary
    // directory with nothing loaded before.
    library.reset();
    ASSERT_NE(library.font("Probe", 20), nullptr);
    // Other sizes open from the bytes read the first time, without the file.
    std::filesystem::remove(fonts / "Probe.ttf");
    EXPECT_NE(library.font("Probe", 31), nullptr);
    // The capture has to be in place before the broken font is asked for, since the message is
    // logged during that call.
    test::CapturedLog log;
    EXPECT_EQ(library.font("Broken", 20), nullptr);
    EXPECT_TRUE(log.contains("Font not readable"));
}

TEST_F(OffscreenTest, ImagesLoadByNameAndMissingOnesDrawNothing) {
    test::TempDir resources;
    std::filesystem::create_directories(resources.path() / "images");
    {
        OffscreenRenderer painter(1);
        // Nothing is drawn in this frame, so the clear colour alone makes the picture: 10 by 10
        // pixels of green.
        painter.setClearColour(colours::green);
        painter.beginFrame({10, 10});
        painter.endFrame();
        ASSERT_TRUE(painter.savePng(resources.path() / "images" / "Dot.png"));
    }
    std::ofstream(resources.path() / "images" / "Broken.png") << "not a picture";
    Paths::overrideResources(resources.path());
    // Pictures are cached by name, so the cache is emptied once the resources point elsewhere;
    // otherwise a name could be answered with a picture loaded earlier.
    Image::clearCache();

    auto dot = std::make_shared<ImageView>(Rect{{10, 10}, {20, 20}});
    dot->setImageNamed("Dot");
    // The name works with or without its extension; both views must show the same file.
    auto dotPng = std::make_shared<ImageView>(Rect{{40, 10}, {20, 20}});
    dotPng->setImageNamed("Dot.png");
    auto missing = std::make_shared<ImageView>(Rect{{10, 50}, {20, 20}});
    missing->setImageNamed("NotThere");
    auto broken = std::make_shared<ImageView>(Rect{{40, 50}, {20, 20}});
    broken->setImageNamed("Broken");
    for (auto& v : {dot, dotPng, missing, broken}) root->addSubview(v);
    ASSERT_NE(dot->image(), nullptr);
    EXPECT_EQ(dot->image()->size(), (Size{10, 10}));
    EXPECT_EQ(missing->image(), nullptr);
    EXPECT_EQ(broken->image(), nullptr);

    auto& r = draw();
    EXPECT_EQ(r.pixelAtPoint({20, 20}), kGreen);
    EXPECT_EQ(r.pixelAtPoint({50, 20}), kGreen);
    // The area spans x 10 to 60 and y 50 to 70, which takes in both the missing and the broken
    // picture and the gap between them.
    EXPECT_EQ(countNot(kWhite, {{10, 50}, {50, 20}}), 0u);
}

TEST_F(OffscreenTest, RenderToPngWritesTheFrame) {
    add({{0, 0}, {50, 50}}, colours::red);
    test::TempDir dir;
    OffscreenRenderer r(2);
    // Lays out, paints and saves in one call, so draw() is not needed. The root's 100 points at
    // scale 2 give the 200 pixels checked below.
    ASSERT_TRUE(r.renderToPng(*root, dir.path() / "shot.png"));
    EXPECT_EQ(readPngSize(dir.path() / "shot.png"), (Size{200, 200}));
    // Saving does not create missing folders; it reports the failure through its result.
    EXPECT_FALSE(r.savePng(dir.path() / "no-such-folder" / "shot.png"));
}

// Pushes a mouse button event at a point of the SDL window.
void pushButton(Uint32 type, int x, int y) {
    // Zeroed first, so the fields not set here hold no stray values. SDL copies the event into its
    // queue, so a local is enough; the application handles it in its next frame().
    SDL_Event event{};
    event.type = type;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.button.x = x;
    event.button.y = y;
    SDL_PushEvent(&event);
}

// Holds only the options. Each test adjusts them and then constructs the application itself,
// because they are read from the constructor on.
class SdlApplicationTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Must be set before the application starts SDL's video, which is when the driver is
        // chosen. It lets the tests run without a display.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        options.logicalSize = {375, 667};
        // One pixel per point makes the window coordinates in the pushed events equal to the
        // views' coordinates.
        options.scale = 1;
        options.vsync = false;
    }
    void TearDown() override {
        RunLoop::resetMain();
        SdlBackend::uninstall();
    }
    SdlApplication::Options options;
};

TEST_F(SdlApplicationTest, OpeningTheWindowKeepsPicturesDecodedBeforeIt) {
    SdlBackend::install();
    const auto decoded = Image::named("Logo.png");
    // Without this check two null results would compare equal below and the test would pass with
    // no picture at all.
    ASSERT_NE(decoded, nullptr);
    SdlApplication app(options);
    if (!app.isOpen()) GTEST_SKIP() << "SDL could not open a dummy window here";
    EXPECT_EQ(Image::named("Logo.png"), decoded);  // the same picture, not decoded again
}

// Handing a software frame to the window through an OpenGL texture costs a second
// software pass over every pixel when there is no GPU; the window takes it directly.
TEST_F(SdlApplicationTest, SoftwareFramesGoStraightToTheWindow) {
    // The hint has to be set before the application makes its renderer, and the block below closes
    // the application before the hints are reset.
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    {
        SdlApplication app(options);
        if (!app.isOpen()) GTEST_SKIP() << "SDL could not open a dummy window here";
        // The test never sets this hint itself, so finding "0" shows that opening the application
        // on a software renderer did.
        const char* accelerated = SDL_GetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
        ASSERT_NE(accelerated, nullptr);
        EXPECT_STREQ(accelerated, "0");
        EXPECT_TRUE(app.frame());
    }
    // Hints belong to the whole process, so they are put back for the tests that follow.
    SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
    SDL_ResetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
}

TEST_F(SdlApplicationTest, MouseTouchesWheelScrollsAndTypingReachTheViews) {
    SdlApplication app(options);
    if (!app.isOpen()) GTEST_SKIP() << "SDL could not open a dummy window here";
    Window& window = app.window();
    auto button = std::make_shared<Control>(Rect{{100, 100}, {80, 40}});
    int taps = 0;
    button->addAction(kTouchUpInside, [&](Control&) { ++taps; });
    window.addSubview(button);
    auto scroll = std::make_shared<ScrollView>(Rect{{0, 300}, {375, 200}});
    scroll->setContentSize({375, 2000});
    window.addSubview(scroll);
    auto field = std::make_shared<TextField>(Rect{{20, 550}, {300, 40}});
    window.addSubview(field);

    // Press and release both fall inside the button, which spans x 100 to 180 and y 100 to 140,
    // and one frame handles both. The small move between them must still count as a tap.
    pushButton(SDL_MOUSEBUTTONDOWN, 140, 120);
    pushButton(SDL_MOUSEBUTTONUP, 141, 121);
    ASSERT_TRUE(app.frame());
    EXPECT_EQ(taps, 1);

    // The pointer is moved first because the wheel event carries no position here: y 400 is inside
    // the scroll view, which spans 300 to 500.
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 100;
    motion.motion.y = 400;
    SDL_PushEvent(&motion);
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = -2;
    wheel.wheel.preciseY = -2;
    wheel.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    SDL_PushEvent(&wheel);
    ASSERT_TRUE(app.frame());
    EXPECT_GT(scroll->contentOffset().y, 0);  // wheel towards the user scrolls down

    // Typed text goes to the first responder, so the field must take that role before the events
    // are pushed.
    ASSERT_TRUE(field->becomeFirstResponder());
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    std::snprintf(text.text.text, sizeof text.text.text, "%s", "Jab");
    SDL_PushEvent(&text);
    // Queued after the text, and events are handled in order within the frame: "Jab" is inserted,
    // then its last letter is removed.
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_BACKSPACE;
    SDL_PushEvent(&key);
    ASSERT_TRUE(app.frame());
    EXPECT_EQ(field->text(), "Ja");

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    // A quit event makes frame() return false, which is how a loop around it learns to stop.
    EXPECT_FALSE(app.frame());
}

void pushWindowEvent(SDL_WindowEventID kind) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = static_cast<Uint8>(kind);
    SDL_PushEvent(&event);
}

// Going to the background and back changes nothing shown, so it draws nothing (the save on
// the way out has its turn to itself); exposing the window draws it again.
TEST_F(SdlApplicationTest, FocusAndMinimisingFollowTheAppStateWithoutDrawing) {
    SdlApplication app(options);
    if (!app.isOpen()) GTEST_SKIP() << "SDL could not open a dummy window here";
    auto& loop = RunLoop::main();
    ASSERT_TRUE(app.frame());
    // The first frame draws the window's initial content, so the count is taken after it and the
    // steps are measured against that.
    const uint64_t drawn = app.framesDrawn();
    // The order matters: each step leaves the state the next one changes, so every event has to
    // cause a real transition.
    const struct {
        SDL_WindowEventID event;
        ApplicationState state;
    } steps[] = {{SDL_WINDOWEVENT_FOCUS_LOST, ApplicationState::Background},
                 {SDL_WINDOWEVENT_FOCUS_GAINED, ApplicationState::Active},
                 {SDL_WINDOWEVENT_MINIMIZED, ApplicationState::Background},
                 {SDL_WINDOWEVENT_RESTORED, ApplicationState::Active}};
    for (const auto& step : steps) {
        pushWindowEvent(step.event);
        ASSERT_TRUE(app.frame());
        EXPECT_EQ(loop.applicationState(), step.state) << step.event;
        EXPECT_EQ(app.framesDrawn(), drawn) << step.event;
    }
    pushWindowEvent(SDL_WINDOWEVENT_EXPOSED);
    ASSERT_TRUE(app.frame());
    EXPECT_EQ(app.framesDrawn(), drawn + 1);
}

// While the window is minimised nothing is drawn though timers still run; a change made
// meanwhile is drawn at once when the window is restored.
TEST_F(SdlApplicationTest, NothingIsDrawnWhileMinimisedAndAChangeMeanwhileIsDrawnOnRestoring) {
    options.maxFrames = 10000;  // each turn then sleeps at most a display frame
    SdlApplication app(options);
    if (!app.isOpen()) GTEST_SKIP() << "SDL could not open a dummy window here";
    ASSERT_TRUE(app.frame());
    pushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    ASSERT_TRUE(app.frame());
    // Read after the frame that handled the minimising, so any later increase would be a frame
    // drawn while minimised.
    const uint64_t drawn = app.framesDrawn();
    // A timer that changes the screen each time it runs, as a countdown does.
    int ticks = 0;
    TimerPtr timer = RunLoop::main().scheduleTimer(0.005, true, [&](Timer&) {
        ++ticks;
        app.window().markNeedsDisplay();
    });
    // Stops at five ticks. The limit on turns makes a timer that never fires fail the check below
    // instead of hanging, and 1000 stays well under maxFrames, so the frame limit does not end the
    // run first.
    for (int turn = 0; turn < 1000 && ticks < 5; ++turn) ASSERT_TRUE(app.frame());
    EXPECT_GE(ticks, 5);
    EXPECT_EQ(app.framesDrawn(), drawn);

    pushWindowEvent(SDL_WINDOWEVENT_RESTORED);
    ASSERT_TRUE(app.frame());
    // However many ticks marked the window meanwhile, they add up to a single frame on restoring.
    EXPECT_EQ(app.framesDrawn(), drawn + 1);
    // The timer repeats and its callback refers to locals of this test, so it has to stop before
    // they go out of scope.
    timer->invalidate();
}

TEST_F(SdlApplicationTest, RunsFramesOnTheDummyDriver) {
    // Lets run() return by itself after three frames, with no quit event needed.
    options.maxFrames = 3;
    {
        SdlApplication app(options);
        if (!app.isOpen()) {
            // With no window, run() reports failure through its result instead of entering the
            // loop.
            EXPECT_EQ(app.run(), 1);
            GTEST_SKIP() << "SDL could not open a dummy window here";
        }
        EXPECT_EQ(RunLoop::main().mode(), RunLoop::Mode::Real);
        int fired = 0;
        // Work queued before run() must be carried out once during its few frames, which shows
        // that the application turns the main run loop.
        RunLoop::main().dispatchAfter(0, [&] { ++fired; });
        EXPECT_EQ(app.run(), 0);
        EXPECT_EQ(fired, 1);
        // Half of 375 by 667. At scale 1 window and logical coordinates agree, so the point maps
        // to itself.
        const Point middle = app.toLogical(187.5, 333.5);
        EXPECT_NEAR(middle.x, 187.5, 0.01);
        EXPECT_NEAR(middle.y, 333.5, 0.01);
    }
}

}  // namespace
}  // namespace velmora::platform::ui

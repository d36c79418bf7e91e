// RKButton, the panels and the punch button.
#include <gtest/gtest.h>

#include <algorithm>

#include "ShellUiFixture.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Window.h"
#include "shell/controls/RKButton.h"
#include "shell/controls/RKPanel.h"
#include "shell/controls/RKProgressButton.h"
#include "shell/controls/RKPunchProgressButton.h"

namespace velmora {
namespace {

namespace ui = platform::ui;
using platform::Rect;

// The helpers are static and keep no state, so each test builds its own button. They hand-assemble
// the parts a scene would supply, and the tests then find those parts again by tag.
class ButtonsTest : public test::ShellUiTest {
protected:
    template <class T>
    static std::shared_ptr<T> tagged(int tag) {
        // A part is 40 x 20 whatever its class, and the layout numbers below rest on that size.
        // The tag is set before the view is handed out, so a button sees it already tagged when
        // the part is added.
        auto v = std::make_shared<T>(Rect{{0, 0}, {40, 20}});
        v->setTag(tag);
        return v;
    }
    // A button built as a scene builds it: its tagged parts arrive after creation.
    static std::shared_ptr<RKButton> sceneButton(bool withCaption) {
        // The button covers x 20 to 140 and y 20 to 60 of its parent. The touch test relies on
        // this: (60, 40) lands inside and (360, 600) well outside.
        auto b = std::make_shared<RKButton>(Rect{{20, 20}, {120, 40}});
        auto backing = tagged<ui::View>(RKButton::kIconBackingTag);
        // Green is a marker. A captioned button replaces it with a colour of its own, while an
        // icon-only button leaves it alone, so a test can tell whether the backing was recoloured.
        backing->setBackgroundColour(platform::colours::green);
        b->addSubview(backing);
        b->addSubview(tagged<ui::ImageView>(RKButton::kIconTag));
        if (withCaption) b->addSubview(tagged<ui::Label>(RKButton::kCaptionTag));
        return b;
    }
    // The header and the seven labels make eight parts, and the button's own overlay makes nine
    // subviews. The cooldown test counts on that number, so a part added here shifts its indexes.
    static std::shared_ptr<RKPunchProgressButton> punchButton() {
        auto b = std::make_shared<RKPunchProgressButton>(Rect{{0, 0}, {100, 80}});
        b->addSubview(tagged<ui::View>(RKPunchProgressButton::kHeaderTag));
        for (int tag = 1001; tag <= 1007; ++tag) b->addSubview(tagged<ui::Label>(tag));
        return b;
    }
    // The result is dereferenced unchecked, so the tag has to be one of the labels 1001 to 1007
    // that punchButton adds. Part 1000 is a plain view and is read through viewWithTag instead.
    static ui::Label& label(RKPunchProgressButton& b, int tag) { return *b.viewWithTag<ui::Label>(tag); }
};

TEST_F(ButtonsTest, ButtonStylesItselfAndKeepsItsOverlayOnTop) {
    auto b = sceneButton(true);
    EXPECT_TRUE(b->clipsToBounds());
    EXPECT_DOUBLE_EQ(b->cornerRadius(), 4);
    EXPECT_DOUBLE_EQ(b->borderWidth(), 1);
    // The parts were added after the button was made, so a plain append would have left them above
    // the overlay. Adding a part has to keep the overlay last.
    EXPECT_EQ(b->subviews().back().get(), &b->getOverlay());
    EXPECT_DOUBLE_EQ(b->getOverlay().alpha(), RKButton::kRestingOverlayAlpha);
    EXPECT_NE(b->getOverlay().image(), nullptr);  // "ButtonOverlay"
    ASSERT_NE(b->getLabel(), nullptr);
    ASSERT_NE(b->getIcon(), nullptr);
    b->setFrame({{0, 0}, {200, 60}});
    // The new frame reaches the overlay through layout, which is forced here so that the check
    // need not wait for a later pass.
    b->layoutIfNeeded();
    EXPECT_EQ(b->getOverlay().frame(), (Rect{{0, 0}, {200, 60}}));
}

TEST_F(ButtonsTest, IconOnlyButtonIsAllIconWithNoEmptyCaptionStrip) {
    auto iconOnly = sceneButton(false);  // a 120 x 40 button around a 40 x 20 backing and icon
    iconOnly->layoutIfNeeded();
    EXPECT_EQ(iconOnly->getIconView()->frame(), (Rect{{0, 0}, {120, 40}}));
    // The backing now fills the button but the icon keeps its 40 x 20: x is (120 - 40) / 2 = 40
    // and y is (40 - 20) / 2 = 10.
    EXPECT_EQ(iconOnly->getIcon()->frame(), (Rect{{40, 10}, {40, 20}}));  // centred
    auto captioned = sceneButton(true);
    captioned->layoutIfNeeded();
    EXPECT_EQ(captioned->getIconView()->frame(), (Rect{{0, 0}, {40, 20}}));  // left as the scene has it
}

TEST_F(ButtonsTest, CaptionedButtonGetsOneOfTheSevenColoursForLife) {
    auto b = sceneButton(true);
    const platform::Colour drawn = b->getIconView()->backgroundColour();
    const auto& colours = RKButton::randomColours();
    ASSERT_EQ(colours.size(), 7u);
    EXPECT_NE(std::find(colours.begin(), colours.end(), drawn), colours.end());
    EXPECT_EQ(colours[0], test::rgb(0x5856D6));
    EXPECT_EQ(colours[6], test::rgb(0xAD69D4));
    // Another part and a resize with layout are both moments at which the button could style
    // itself again. The colour must survive them, since a fresh draw would make buttons change
    // colour on screen.
    b->addSubview(tagged<ui::View>(99));
    b->setFrame({{0, 0}, {300, 60}});
    b->layoutIfNeeded();
    EXPECT_EQ(b->getIconView()->backgroundColour(), drawn);
    EXPECT_EQ(sceneButton(false)->getIconView()->backgroundColour(), platform::colours::green);
}

TEST_F(ButtonsTest, ButtonColoursDoNotMoveTheGameRandomStream) {
    platform::RandomSource::game().seed(5);
    // This is the first number after seed 5. Seeding again rewinds the stream, so a button that
    // drew its colour from the game's source would push the later next32 on to a different number
    // and change seeded play.
    const uint32_t expected = platform::RandomSource::game().next32();
    platform::RandomSource::game().seed(5);
    for (int i = 0; i < 5; ++i) sceneButton(true);
    EXPECT_EQ(platform::RandomSource::game().next32(), expected);
}

TEST_F(ButtonsTest, OverlayMarksThePressAndClearsOnDragExit) {
    auto window = std::make_shared<ui::Window>(platform::Size{375, 667});
    auto b = sceneButton(true);
    window->addSubview(b);
    int taps = 0;
    b->addAction(ui::kTouchUpInside, [&](ui::Control&) { ++taps; });
    window->touchDown(1, {60, 40});
    EXPECT_DOUBLE_EQ(b->getOverlay().alpha(), RKButton::kPressedOverlayAlpha);
    EXPECT_TRUE(b->isShowingPressed());  // darkened while held
    // Leaving the button's area is enough to clear the overlay, with the finger still down. The
    // lift that follows outside counts as no tap, so the one tap expected below comes from touch
    // 2.
    window->touchMove(1, {360, 600});
    EXPECT_DOUBLE_EQ(b->getOverlay().alpha(), RKButton::kRestingOverlayAlpha);  // before the lift
    EXPECT_FALSE(b->isShowingPressed());
    window->touchUp(1, {360, 600});
    window->touchDown(2, {60, 40});
    window->touchUp(2, {60, 40});
    EXPECT_EQ(taps, 1);  // the screen's own action runs beside the overlay's
    EXPECT_DOUBLE_EQ(b->getOverlay().alpha(), RKButton::kRestingOverlayAlpha);
}

TEST_F(ButtonsTest, IconBackingAnimatesToAColour) {
    auto b = sceneButton(true);
    b->animateViewToColour(platform::colours::white, 1.0);
    // The view's own value jumps to the target at once, while presentation() gives what is drawn
    // at that moment. Progress of the animation therefore has to be read from the presentation, as
    // the next checks do.
    EXPECT_EQ(b->getIconView()->backgroundColour(), platform::colours::white);
    advance(0.5);
    EXPECT_NE(b->getIconView()->presentation().backgroundColour, platform::colours::white);
    advance(0.5);
    EXPECT_EQ(b->getIconView()->presentation().backgroundColour, platform::colours::white);
}

TEST_F(ButtonsTest, PanelLooks) {
    RKPanel panel;
    RKPanelControl control;
    RKPopupPanel popup;
    // Both classes are checked through their common View base, so the two panels must look the
    // same. The popup panel is kept out of the loop because it has a stronger border and a clear
    // background.
    for (ui::View* v : {static_cast<ui::View*>(&panel), static_cast<ui::View*>(&control)}) {
        EXPECT_TRUE(v->clipsToBounds());
        EXPECT_DOUBLE_EQ(v->cornerRadius(), 8);
        EXPECT_EQ(v->borderColour(), platform::Colour::grey(1, 0.1));
        EXPECT_EQ(v->backgroundColour(), platform::Colour::grey(1, 0.1));
    }
    EXPECT_EQ(popup.borderColour(), platform::Colour::grey(1, 0.3));
    EXPECT_EQ(popup.backgroundColour(), platform::colours::clear);
}

TEST_F(ButtonsTest, CooldownOverlayUncoversFromTheTopAndDimsTheDetails) {
    auto b = punchButton();
    EXPECT_EQ(b->subviews().back().get(), &b->overlay());  // fewer than ten parts: over them all
    // Nine subviews become twelve here. From this point the overlay is expected at its fixed
    // index, with later parts such as 2002 lying above it.
    for (int i = 0; i < 3; ++i) b->addSubview(tagged<ui::View>(2000 + i));
    ASSERT_EQ(b->subviews().size(), 12u);
    EXPECT_EQ(b->subviews()[RKPunchProgressButton::kOverlayIndex].get(), &b->overlay());
    EXPECT_EQ(b->subviews()[11]->tag(), 2002);
    struct Case {
        double charge;
        Rect overlay;
        double detailAlpha;
    };
    // The covered part starts at 80 * charge and runs to the bottom: 0.25 gives y 20 and height
    // 60. Below zero the button stays fully covered. Above one the height stops at 0 although y
    // goes on to 120. The details brighten at a full charge, not gradually, so 0.99 still has them
    // at half alpha.
    const Case cases[] = {{-0.5, {{0, 0}, {100, 80}}, 0.5},
                          {0.25, {{0, 20}, {100, 60}}, 0.5},
                          {0.99, {{0, 79.2}, {100, 0.8}}, 0.5},
                          {1.0, {{0, 80}, {100, 0}}, 1.0},
                          {1.5, {{0, 120}, {100, 0}}, 1.0}};
    for (const Case& c : cases) {
        b->setPercent(c.charge);
        SCOPED_TRACE(c.charge);
        EXPECT_NEAR(b->overlay().frame().origin.y, c.overlay.origin.y, 1e-9);
        EXPECT_NEAR(b->overlay().frame().size.height, c.overlay.size.height, 1e-9);
        EXPECT_DOUBLE_EQ(b->overlay().frame().size.width, 100);
        // The range starts at 1000, so the header strip is dimmed together with the labels.
        for (int tag = 1000; tag <= 1007; ++tag)
            EXPECT_DOUBLE_EQ(b->viewWithTag(tag)->alpha(), c.detailAlpha);
    }
}

TEST_F(ButtonsTest, PunchButtonColourRules) {
    auto b = punchButton();
    const auto orange = platform::Colour{1, 0.5, 0, 1};
    const auto darkGrey = platform::Colour::grey(1.0 / 3.0);
    // The cost "5" is both highlighted and short of energy, which lets label 1005 show which of
    // the two rules wins.
    b->setTitle({"JAB", true, 1, "12", true, "5", true, false, "80%", false});
    EXPECT_EQ(b->backgroundColour(), test::rgb(0xFEFFFF));
    EXPECT_EQ(b->viewWithTag(1000)->backgroundColour(), test::rgb(0x5856D6));
    EXPECT_EQ(label(*b, 1001).text(), "JAB");
    EXPECT_EQ(label(*b, 1001).textColour(), platform::colours::white);
    EXPECT_EQ(label(*b, 1003).textColour(), orange);
    EXPECT_EQ(label(*b, 1005).text(), "5");
    EXPECT_EQ(label(*b, 1005).textColour(), platform::colours::red);  // short of energy beats the highlight
    EXPECT_EQ(label(*b, 1007).textColour(), darkGrey);
    // The same button is reused, so this call has to replace each colour left by the first. Being
    // unavailable greys the name, the strip and the background, yet the highlighted cost and
    // percentage stay orange.
    b->setTitle({"HOOK", false, 0.5, "9", false, "4", true, true, "50%", true});
    EXPECT_EQ(b->backgroundColour(), test::rgb(0xEEEEEE));
    EXPECT_EQ(b->viewWithTag(1000)->backgroundColour(), test::rgb(0xD3D3D3));
    EXPECT_EQ(label(*b, 1001).textColour(), darkGrey);
    EXPECT_EQ(label(*b, 1003).textColour(), darkGrey);
    EXPECT_EQ(label(*b, 1005).textColour(), orange);
    EXPECT_EQ(label(*b, 1007).textColour(), orange);
    // The third value of the title is the charge: 0.5 of the 80 high button puts the overlay's top
    // at 40, with no separate setPercent call.
    EXPECT_NEAR(b->overlay().frame().origin.y, 40, 1e-9);
}

TEST_F(ButtonsTest, FlashAndRefusalFadeBackOverHalfASecond) {
    auto b = punchButton();
    b->animFlash();
    EXPECT_EQ(b->presentation().backgroundColour, platform::colours::yellow);
    advance(0.3);
    // The first fade has 0.2 seconds left here. The second flash must run its own full half
    // second, so the button is clear again 0.8 seconds after the first flash.
    b->animFlash();  // a new flash restarts from yellow
    EXPECT_EQ(b->presentation().backgroundColour, platform::colours::yellow);
    advance(0.5);
    EXPECT_EQ(b->presentation().backgroundColour, platform::colours::clear);

    // A refusal colours the overlay rather than the button's background, and fades back to the
    // overlay's usual half-transparent black, not to clear.
    b->unavailableAnim();
    const platform::Colour refused = b->overlay().presentation().backgroundColour;
    EXPECT_EQ(refused, (platform::Colour{1, 0, 0, 0x88 / 255.0}));
    advance(0.25);
    EXPECT_NE(b->overlay().presentation().backgroundColour, refused);
    advance(0.25);
    EXPECT_EQ(b->overlay().presentation().backgroundColour, platform::Colour::grey(0, 0.5));
}

TEST_F(ButtonsTest, ResultWordsCoverTheStripOrTheButtonAndRemoveThemselves) {
    auto b = punchButton();
    // The header is resized from 40 x 20 to 100 x 18, and the title given a known font, so that a
    // result laid over the strip can be told from one over the whole 100 x 80 button.
    b->viewWithTag(1000)->setFrame({{0, 0}, {100, 18}});
    label(*b, 1001).setFont({"BigNoodleTitling", 17});
    const size_t before = b->subviews().size();
    // This word ends at 0.75 seconds and the second, shown at 0.4, ends at 1.15. The checks at 0.8
    // and 1.2 seconds therefore find one word left and then none.
    b->showPunchResult(platform::colours::black, platform::colours::red, "HIT", false, 0.75);
    advance(0.4);
    b->showPunchResult(platform::colours::black, platform::colours::yellow, "BLOCK", true, 0.75);
    ASSERT_EQ(b->subviews().size(), before + 2);
    auto* strip = dynamic_cast<ui::Label*>(b->subviews()[before].get());
    auto* full = dynamic_cast<ui::Label*>(b->subviews()[before + 1].get());
    ASSERT_TRUE(strip && full);
    EXPECT_EQ(b->subviews().back().get(), full);  // result words go over the overlay
    EXPECT_EQ(strip->frame(), (Rect{{0, 0}, {100, 18}}));
    EXPECT_EQ(full->frame(), (Rect{{0, 0}, {100, 80}}));
    EXPECT_EQ(strip->font(), (platform::Font{"BigNoodleTitling", 17}));
    EXPECT_EQ(strip->text(), "HIT");
    advance(0.4);
    EXPECT_EQ(b->subviews().size(), before + 1);  // each removes only itself
    advance(0.4);
    EXPECT_EQ(b->subviews().size(), before);
}

TEST_F(ButtonsTest, ProgressButtonOverlay) {
    auto b = std::make_shared<RKProgressButton>(Rect{{0, 0}, {50, 40}});
    EXPECT_EQ(b->overlay().frame(), (Rect{{0, 0}, {50, 40}}));
    b->setPercent(0.5);
    EXPECT_EQ(b->overlay().frame(), (Rect{{0, 20}, {50, 20}}));
    // The overlay lies over the button's uncharged part, so it must not take the touches meant for
    // the button.
    EXPECT_FALSE(b->overlay().isUserInteractionEnabled());
}

}  // namespace
}  // namespace velmora

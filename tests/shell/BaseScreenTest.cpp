// The base screen: navigation by class with the 0.2 s fade, dialogs and questions, help
// panels with their don't-show-again record, the busy overlay and the background scaling.
#include "ShellScreenFixture.h"
#include "foundation/GameOptions.h"
#include "platform/ui/ControllerRegistry.h"
#include "platform/ui/GeometryOps.h"
#include "platform/ui/ImageView.h"
#include "shell/GameViewFactory.h"
#include "shell/RKViewController.h"
#include "shell/popups/GenericInfoViewController.h"
#include "shell/popups/HelpPopupViewController.h"

namespace velmora::test {

using namespace platform::ui;
using platform::Rect;
using platform::Size;

// Runs the base screen's behaviour on real screens in a navigation stack that starts with the
// about screen. Tests act through the top screen, move time on with advance() so fades and popups
// can finish, then look at the stack, the popup, the log or the recorded sound calls. Time moves
// in these explicit steps, so each check depends on the sum of the advances before it.
class BaseScreenTest : public ShellScreenTest {
protected:
    void SetUp() override {
        ShellScreenTest::SetUp();
        // A subclass of the intro screen, for the "or a subclass" rule.
        RKViewController::registerScreenClass<RKViewController>("IntroSubclassViewController",
                                                                "IntroViewController");
        // Kept in a member so that tests can compare the top screen with this very instance and
        // still reach it when another screen covers it.
        root = GameViewFactory::aboutView();
        window->setRootViewController(std::make_shared<NavigationController>(root));
    }
    // For screens derived from RKViewController only: the result of the cast is used without a
    // null check.
    RKViewController& rk(ViewController* vc) { return *dynamic_cast<RKViewController*>(vc); }
    // Looks up the top screen at each call, so after a vcShow the same expression means the new
    // screen.
    RKViewController& current() { return rk(top()); }
    // A registered screen of a class, made like the factory does.
    static RKViewController::ScreenPtr make(const std::string& className) {
        return ControllerRegistry::create(className);
    }

    RKViewController::ScreenPtr root;
};

TEST_F(BaseScreenTest, ShowPushesWithAFadeThatBlocksTouchesOnBothScreens) {
    auto intro = GameViewFactory::introView();
    EXPECT_EQ(current().vcShow(intro), intro);
    EXPECT_EQ(stackClasses(), (std::vector<std::string>{"AboutViewController", "IntroViewController"}));
    // Halfway through the 0.2 s fade. The second step below brings the total to 0.21 s, just past
    // its end.
    advance(0.1);
    EXPECT_TRUE(root->view().isIgnoringInteraction());
    EXPECT_TRUE(intro->view().isIgnoringInteraction());
    // The tap has to be refused, or a quick second touch could start another navigation while this
    // one is running.
    EXPECT_FALSE(tapOutlet("btnBack"));
    advance(0.11);
    EXPECT_FALSE(root->view().isIgnoringInteraction());
    EXPECT_FALSE(intro->view().isIgnoringInteraction());
}

TEST_F(BaseScreenTest, ShowingTheCurrentClassDoesNothingAndReturnsTheCurrentScreen) {
    auto intro = GameViewFactory::introView();
    current().vcShow(intro);
    advance(0.3);
    // A different object of the same class, which shows that the comparison goes by class and not
    // by instance.
    auto again = GameViewFactory::introView();
    EXPECT_EQ(current().vcShow(again).get(), intro.get());
    EXPECT_EQ(nav().viewControllers().size(), 2u);
    EXPECT_EQ(top(), intro.get());
}

TEST_F(BaseScreenTest, ShowingAStackedClassGoesBackToThatInstanceAndReleasesTheRest) {
    auto intro = GameViewFactory::introView();
    current().vcShow(intro);
    // Called while the first fade is still running; touches are blocked then, but a call from code
    // still goes through.
    current().vcShow(GameViewFactory::sandboxView());
    advance(0.3);
    // A weak pointer, so the test itself does not keep the screen alive and can see when it is
    // released.
    std::weak_ptr<ViewController> sandbox = top()->weak_from_this();
    auto fresh = GameViewFactory::aboutView();
    EXPECT_EQ(current().vcShow(fresh), fresh);  // the new one is returned, the stacked one shown
    EXPECT_EQ(top(), root.get());
    EXPECT_EQ(nav().viewControllers().size(), 1u);
    // Release is checked only after the fade has had time to end, since the outgoing screen may
    // still be in use while it runs.
    advance(0.3);
    EXPECT_TRUE(sandbox.expired());
}

TEST_F(BaseScreenTest, AStackedSubclassCountsAsTheRequestedClass) {
    auto sub = make("IntroSubclassViewController");
    current().vcShow(sub);
    current().vcShow(GameViewFactory::sandboxView());
    advance(0.3);
    current().vcShow(GameViewFactory::introView());
    EXPECT_EQ(top(), sub.get());
    // A lookup by the parent class finds the subclass instance. The sandbox screen lay above it
    // and was dropped on the way back, so its lookup gives null.
    EXPECT_EQ(rk(root.get()).getViewControllerIfOnStack("IntroViewController"), sub.get());
    EXPECT_EQ(rk(root.get()).getViewControllerIfOnStack("SandboxViewController"), nullptr);
}

TEST_F(BaseScreenTest, BackOnTheRootLeavesTheStackAndTheStackIsLogged) {
    CapturedLog log;
    current().vcBack();
    advance(0.3);
    EXPECT_EQ(nav().viewControllers().size(), 1u);
    // The root has no screen beneath it, so going back has no target and the stack keeps its one
    // entry.
    EXPECT_EQ(rk(root.get()).backViewController(), nullptr);
    current().vcShow(GameViewFactory::introView());
    // Showing a screen writes the stack to the log, set off by a line of 28 dashes.
    EXPECT_TRUE(log.contains(std::string(28, '-')));
    EXPECT_TRUE(log.contains("IntroViewController"));
    EXPECT_EQ(rk(top()).backViewController(), root.get());
}

TEST_F(BaseScreenTest, QuestionAnswersRunTheirBlockAfterThePopupHasGone) {
    struct Case {
        bool yes;
        const char* button;
        const char* sound;
    };
    for (const Case c : {Case{true, "btnYes", "Yes.mp3"}, Case{false, "btnNo", "No.mp3"}}) {
        int yes = 0, no = 0;
        current().displayQuestionDialog(
            "Sure?", [&] { ++yes; }, [&] { ++no; });
        // Gives the popup time to appear before its buttons are used; the same wait after the tap
        // lets it go.
        advance(0.4);
        auto* q = dynamic_cast<GenericInfoViewController*>(popup());
        ASSERT_NE(q, nullptr);
        EXPECT_EQ(labelText(q->outlet("lblMessage")), "Sure?");
        // Questions and plain dialogs share one popup class and differ in which buttons are
        // hidden: here OK, in a dialog Yes and No.
        EXPECT_TRUE(q->outlet("btnOk")->isHidden());
        // Drops the sounds recorded so far, so that entry 0 below is the one made by the button.
        engine->clearCalls();
        ASSERT_TRUE(tapIn(*q, c.button));
        EXPECT_EQ(yes + no, 0);  // not before the popup has gone
        EXPECT_EQ(engine->callsNamed("playEffect").at(0).file, c.sound);
        advance(0.4);
        EXPECT_EQ(popup(), nullptr);
        // Checks both counters, so running the wrong block, or the right one twice, would fail.
        EXPECT_EQ(yes, c.yes ? 1 : 0);
        EXPECT_EQ(no, c.yes ? 0 : 1);
    }
}

TEST_F(BaseScreenTest, DialogWithoutABlockOnlyCloses) {
    // No block is passed, so closing has to cope with having nothing to run.
    current().displayDialog("Note");
    advance(0.4);
    auto* d = dynamic_cast<GenericInfoViewController*>(popup());
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(d->outlet("btnYes")->isHidden());
    EXPECT_TRUE(d->outlet("btnNo")->isHidden());
    ASSERT_TRUE(tapIn(*d, "btnOk"));
    advance(0.4);
    EXPECT_EQ(popup(), nullptr);
}

TEST_F(BaseScreenTest, ADialogsBoxHoldsItsWholeMessageAboveItsButtonsOnTheScreen) {
    // Headless metrics: 9 points a character at the message's size 18, 32 characters a line.
    struct Case {
        const char* what;
        std::string message;
        bool sceneBox;  // the box as the scene has it
        bool smaller;   // the font made smaller to fit the screen
    };
    // 40 words of 7 characters, and the last case repeats this four times. Four words fit in a
    // 32-character line (27 without the last space) while five need 34, so 160 words take 40
    // lines. Even at 18 points a line that is 720, more than the 667-point screen, so the font has
    // to shrink.
    std::string paragraph;
    for (int word = 0; word < 40; ++word) paragraph += "boxing ";
    // The cases step through the ways to make room: the scene's own box is enough, the box changes
    // at full font size, or the font shrinks as well. The 400 unbroken characters need at least 13
    // lines and also test breaking inside a word.
    const Case cases[] = {
        {"short", "Note", true, false},
        {"a long name", "kept as " + std::string(400, 'x'), false, false},
        {"longer than the screen", paragraph + paragraph + paragraph + paragraph, false, true},
    };
    const Rect sceneBox{{25, 170}, {325, 300}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        current().displayQuestionDialog(c.message, {});
        advance(0.4);
        auto* d = dynamic_cast<GenericInfoViewController*>(popup());
        ASSERT_NE(d, nullptr);
        auto* label = dynamic_cast<Label*>(d->outlet("lblMessage"));
        ASSERT_NE(label, nullptr);
        const Rect box = label->superview()->frame();
        // Compares two truth values, so a box that changes without need fails just as one that
        // stays too small does.
        EXPECT_EQ(box == sceneBox, c.sceneBox);
        EXPECT_EQ(label->textLayout().fontScale < 1, c.smaller);
        // The whole text within the label, and the label clear of the buttons and in the box.
        EXPECT_FALSE(label->textLayout().truncated);
        EXPECT_LE(label->textLayout().size.height, label->frame().size.height);
        for (const char* name : {"btnYes", "btnNo"}) {
            // The button and label frames are relative to the box, so a button's bottom edge is
            // held against the box's height. The box's own frame is held against the 667-point
            // screen below.
            const Rect button = d->outlet(name)->frame();
            EXPECT_FALSE(intersects(button, label->frame())) << name;
            EXPECT_LE(button.origin.y + button.size.height, box.size.height) << name;
        }
        EXPECT_GE(box.origin.y, 0);
        EXPECT_LE(box.origin.y + box.size.height, 667);
        // Closes the dialog so that the next case starts without a popup. The question was given
        // no blocks, so this answer only closes it.
        ASSERT_TRUE(tapIn(*d, "btnNo"));
        advance(0.4);
    }
}

TEST_F(BaseScreenTest, HelpPanelClosesOnlyAfterASecondAndTheToggleRecordsItsKey) {
    int closed = 0;
    // True means that the panel is being shown; once its key is recorded, the same call returns
    // false and opens nothing.
    EXPECT_TRUE(current().displayHelpPanel("HELP_POPUP_SHOP", true, [&] { ++closed; }));
    advance(0.3);  // the popup has appeared
    auto* help = dynamic_cast<HelpPopupViewController*>(popup());
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(labelText(help->outlet("lblText")), LanguageHelper::get("Help_Shop"));
    auto* toggle = dynamic_cast<RKButton*>(help->outlet("btnDontShowAgain"));
    ASSERT_NE(toggle, nullptr);
    EXPECT_FALSE(toggle->isHidden());
    EXPECT_EQ(toggle->getLabel()->text(), LanguageHelper::get("Help_DontShow"));
    ASSERT_TRUE(tapIn(*help, "btnDontShowAgain"));  // accepted at once
    EXPECT_EQ(toggle->getLabel()->text(), LanguageHelper::get("Help_WontShow"));
    advance(0.5);
    tapIn(*help, "btnDismiss");  // 0.5 s after appearing: ignored
    // Long enough for a popup that had wrongly accepted the tap to be gone, so finding it still
    // there is real proof.
    advance(0.4);
    EXPECT_EQ(popup(), help);
    advance(0.3);
    tapIn(*help, "btnDismiss");  // 1.2 s after appearing: closes
    advance(0.4);
    EXPECT_EQ(popup(), nullptr);
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(GameOptions::hasShowHelp("HELP_POPUP_SHOP"));
    EXPECT_FALSE(current().displayHelpPanel("HELP_POPUP_SHOP"));
    EXPECT_EQ(popup(), nullptr);
}

TEST_F(BaseScreenTest, HelpClosedWithoutTheToggleComesAgainAndCustomPanelsRecordNothing) {
    current().displayHelpPanel("HELP_POPUP_FINANCE");
    // 0.3 s for the panel to appear and the full second before it accepts being closed.
    advance(1.3);
    tapIn(*popup(), "btnDismiss");
    advance(0.4);
    // Closing alone leaves no record, which is why the same panel can be opened again on the next
    // line.
    EXPECT_FALSE(GameOptions::hasShowHelp("HELP_POPUP_FINANCE"));
    EXPECT_TRUE(current().displayHelpPanel("HELP_POPUP_FINANCE"));
    advance(1.3);
    tapIn(*popup(), "btnDismiss");
    advance(0.4);

    current().displayHelpPanelCustom("Just this");
    advance(1.3);
    auto* custom = dynamic_cast<HelpPopupViewController*>(popup());
    ASSERT_NE(custom, nullptr);
    EXPECT_TRUE(custom->outlet("btnDontShowAgain")->isHidden());
    // The handlers are called directly because the toggle is hidden and could not be reached by a
    // tap.
    custom->btnDontShowAgainPressed();  // even forced on, a panel without a key records nothing
    custom->btnDismissPressed();
    advance(0.4);
    EXPECT_EQ(popup(), nullptr);
    EXPECT_FALSE(GameOptions::hasShowHelp(""));
}

TEST_F(BaseScreenTest, UnknownHelpKeyIsLoggedAndShownEmpty) {
    CapturedLog log;
    // An unknown key does not stop the panel: the call still returns true and the popup opens with
    // no text.
    EXPECT_TRUE(current().displayHelpPanel("HELP_POPUP_NOPE"));
    EXPECT_TRUE(log.contains("Unknown Help:HELP_POPUP_NOPE"));
    advance(0.3);
    EXPECT_EQ(labelText(popup()->outlet("lblText")), "");
}

TEST_F(BaseScreenTest, BusyOverlayIsAddedOnceBlocksTouchesAndGoes) {
    RKViewController& about = current();
    about.removeInProgressView();  // none there: nothing happens
    about.addInProgressView();
    about.addInProgressView();
    int overlays = 0;
    // Adds up the comparisons as 0 or 1, which counts the overlays and would reveal a second one
    // that a lookup by tag could miss.
    for (const auto& sub : about.view().subviews())
        overlays += sub->tag() == RKViewController::kInProgressTag;
    EXPECT_EQ(overlays, 1);
    // The last subview is drawn on top and is hit first, so the overlay must be last to take
    // touches meant for the buttons.
    EXPECT_EQ(about.view().subviews().back()->tag(), RKViewController::kInProgressTag);
    engine->clearCalls();
    // The button plays a sound when pressed, so the number of sounds shows whether the tap got
    // through the overlay.
    tapOutlet("btnBack");
    EXPECT_EQ(engine->count("playEffect"), 0u);
    about.removeInProgressView();
    EXPECT_EQ(about.view().viewWithTag(RKViewController::kInProgressTag), nullptr);
    tapOutlet("btnBack");
    EXPECT_EQ(engine->count("playEffect"), 1u);
}

TEST_F(BaseScreenTest, BackgroundImageFillsTheScreenCentred) {
    ImageView wide;
    wide.setImage(std::make_shared<Image>("wide", Size{750, 667}));
    RKViewController::scaleBackgroundImageToFit(&wide);
    // The scale is the larger of 375/750 and 667/667, which is 1, so the picture keeps its size.
    // The spare 375 points of width are split evenly, giving x = -187.5.
    EXPECT_EQ(wide.frame(), (Rect{{-187.5, 0}, {750, 667}}));
    ImageView small;
    small.setImage(std::make_shared<Image>("small", Size{100, 100}));
    RKViewController::scaleBackgroundImageToFit(&small);
    // Here the larger of 375/100 and 667/100 is 6.67, so the square becomes 667 by 667 and x is
    // -146.
    EXPECT_NEAR(small.frame().size.width, 667, 1e-3);  // the scale is single precision
    EXPECT_NEAR(small.frame().origin.x, (375 - 667) * 0.5, 1e-3);
    ImageView none({{1, 2}, {3, 4}});
    // With no image there is no size to scale from, so the frame stays as it was. A null view is
    // accepted too, as the last call shows.
    RKViewController::scaleBackgroundImageToFit(&none);
    EXPECT_EQ(none.frame(), (Rect{{1, 2}, {3, 4}}));
    RKViewController::scaleBackgroundImageToFit(nullptr);
}

TEST_F(BaseScreenTest, BackgroundImageCoversAScreenViewOfAnyShape) {
    // A tall screen view (a taller phone than the main screen): the picture covers all of it.
    View tall({{0, 0}, {375, 900}});
    auto picture = std::make_shared<ImageView>();
    picture->setImage(std::make_shared<Image>("gym", Size{750, 1334}));
    // Added to its parent before scaling, because the parent's size is what the picture has to
    // cover. The earlier test's views have no parent and are fitted to 375 by 667.
    tall.addSubview(picture);
    RKViewController::scaleBackgroundImageToFit(picture.get());
    const Rect f = picture->frame();
    // The scale is the larger of 375/750 and 900/1334, about 0.675, which makes the picture
    // roughly 506 by 900. Fitted to the main screen it would be 667 high and leave 233 points
    // bare.
    EXPECT_NEAR(f.size.height, 900, 1e-3);
    EXPECT_NEAR(f.origin.y, 0, 1e-3);
    EXPECT_LE(f.origin.x, 0);
    EXPECT_GE(f.origin.x + f.size.width, 375);
}

}  // namespace velmora::test

namespace velmora::test {

TEST_F(BaseScreenTest, AScreensBackgroundIsScaledWhenItLaysOut) {
    current().vcShow(GameViewFactory::introView());
    advance(0.3);
    window->layoutNow();
    auto* background = top()->viewWithTag<platform::ui::ImageView>(RKViewController::kBackgroundImageTag);
    ASSERT_NE(background, nullptr);
    // Headless images have no size: give it a landscape picture's.
    const platform::Size image{1334, 750};
    background->setImage(std::make_shared<platform::ui::Image>("gym", image));
    // Marks the view as needing layout, so that the next layoutNow runs the screen's layout with
    // the new image.
    top()->view().setNeedsLayout();
    window->layoutNow();
    // Works out the expected result separately: the larger of 375/1334 and 667/750 is about 0.889,
    // so the picture is about 1186 by 667 with x near -406.
    const double scale = std::max(375 / image.width, 667 / image.height);
    EXPECT_NEAR(background->frame().size.width, image.width * scale, 0.01);
    EXPECT_NEAR(background->frame().size.height, image.height * scale, 0.01);
    EXPECT_NEAR(background->frame().origin.x, (375 - image.width * scale) / 2, 0.01);
}

}  // namespace velmora::test

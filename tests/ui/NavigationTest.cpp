// Navigation stack with the fade, modal presentation and appearance callbacks.
#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "platform/ui/Button.h"
#include "platform/ui/GeometryOps.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TouchSimulator.h"

namespace velmora::platform::ui::test {

namespace {

// Screens write their callbacks here, as "name.event" strings, and a null pointer switches
// recording off. It must not outlive the vector it points to, because even a destructor appends
// through it.
std::vector<std::string>* journal = nullptr;

// Writes its callbacks to the journal and holds a full-screen button.
class Screen : public ViewController {
public:
    explicit Screen(std::string name) : name_(std::move(name)) {}
    ~Screen() override {
        // Being destroyed is recorded too, so a test can see when the last owner let go. The null
        // check lets a screen die after the fixture has stopped recording.
        if (journal) journal->push_back(name_ + ".released");
    }
    void viewDidLoad() override {
        // Sized from the view's bounds at load time, so a tap in the middle of a visible screen
        // lands on it and shows up in taps.
        button = std::make_shared<Button>(view().bounds());
        button->addAction(kTouchUpInside, [this](Control&) { ++taps; });
        view().addSubview(button);
        log("didLoad");
    }
    void viewWillAppear(bool) override { log("willAppear"); }
    void viewDidAppear(bool) override { log("didAppear"); }
    void viewWillDisappear(bool) override { log("willDisappear"); }
    void viewDidDisappear(bool) override { log("didDisappear"); }
    std::shared_ptr<Button> button;
    int taps = 0;

private:
    void log(const char* what) {
        if (journal) journal->push_back(name_ + "." + what);
    }
    std::string name_;
};

}  // namespace

// Each test starts with root as the only screen on the stack, already on show in the window, and
// with an empty event list. The fixture keeps its own reference to root, so root is not released
// by anything the stack does.
class NavigationTest : public UiTest {
protected:
    std::vector<std::string> events;
    std::shared_ptr<NavigationController> nav;
    std::shared_ptr<Screen> root;

    void SetUp() override {
        UiTest::SetUp();
        // Set before the first screen is made, since showing the navigation controller already
        // runs root's callbacks.
        journal = &events;
        root = std::make_shared<Screen>("root");
        nav = std::make_shared<NavigationController>(root);
        window->setRootViewController(nav);
        // Drops root's own didLoad, willAppear and didAppear, so the expected lists below hold
        // only what the test itself causes.
        events.clear();
    }
    void TearDown() override {
        // The window, the stack and root go while events is still being recorded into. The journal
        // is cut off only afterwards, so anything destroyed later writes nothing.
        window.reset();
        nav.reset();
        root.reset();
        journal = nullptr;
        UiTest::TearDown();
    }
    // The middle of a 375 by 667 screen, in whole points. Tests mostly look at the taps counters
    // instead of the result, since those tell which screen got the touch.
    bool tapCentre() { return TouchSimulator(*window).tapAt({187, 333}) != nullptr; }
};

TEST_F(NavigationTest, RootAppearsWithTheWindow) {
    std::vector<std::string> seen;
    // A list of its own keeps this window's events apart from those of the fixture's root.
    journal = &seen;
    auto w = std::make_shared<Window>(Size{375, 667});
    auto first = std::make_shared<Screen>("first");
    w->setRootViewController(std::make_shared<NavigationController>(first));
    EXPECT_EQ(seen, (std::vector<std::string>{"first.didLoad", "first.willAppear", "first.didAppear"}));
    // seen ends with this test, while TearDown still destroys root, whose destructor writes to the
    // journal. Without this line it would write through a dangling pointer.
    journal = &events;
}

TEST_F(NavigationTest, AnimatedPushFadesForPointTwoSecondsAndBothScreensIgnoreTouches) {
    auto next = std::make_shared<Screen>("next");
    nav->pushViewController(next, true);
    // The whole sequence, the two did callbacks included, has run before the push returns. The
    // fade has only begun at that point, so didAppear does not mean that the screen takes touches.
    EXPECT_EQ(events, (std::vector<std::string>{"next.didLoad", "root.willDisappear", "next.willAppear",
                                                "root.didDisappear", "next.didAppear"}));
    EXPECT_EQ(nav->topViewController(), next.get());
    EXPECT_TRUE(nav->isFading());
    EXPECT_TRUE(next->view().isIgnoringInteraction());
    EXPECT_TRUE(root->view().isIgnoringInteraction());
    tapCentre();
    EXPECT_EQ(next->taps, 0);
    // One millisecond short of the 0.2 second fade, touches must still be blocked. The next step
    // of 0.001 reaches its end exactly.
    advance(0.199);
    tapCentre();
    EXPECT_EQ(next->taps, 0);
    advance(0.001);
    EXPECT_FALSE(nav->isFading());
    tapCentre();
    EXPECT_EQ(next->taps, 1);
    // The covered screen is given its touches back as well. If it stayed blocked, it would be dead
    // when a later pop uncovers it.
    EXPECT_FALSE(root->view().isIgnoringInteraction());
}

TEST_F(NavigationTest, UnanimatedPushNeitherFadesNorBlocks) {
    auto next = std::make_shared<Screen>("next");
    nav->pushViewController(next, false);
    EXPECT_FALSE(nav->isFading());
    tapCentre();
    EXPECT_EQ(next->taps, 1);
}

TEST_F(NavigationTest, PopReleasesTheScreenAndPopToRootReleasesEverythingAbove) {
    auto a = std::make_shared<Screen>("a");
    auto b = std::make_shared<Screen>("b");
    nav->pushViewController(a, false);
    nav->pushViewController(b, false);
    // With the local pointers reset below, the stack holds the only strong references, and the
    // weak ones show when it gives them up.
    std::weak_ptr<Screen> weakA = a, weakB = b;
    a.reset();
    b.reset();
    events.clear();
    auto popped = nav->popViewController(true);
    ASSERT_TRUE(popped);
    EXPECT_EQ(nav->topViewController(), weakA.lock().get());
    // The returned pointer is the last owner of b, so b dies here, although the fade has not been
    // advanced at all. That is why b.released comes after a.didAppear in the list.
    popped.reset();
    EXPECT_TRUE(weakB.expired());
    EXPECT_EQ(events, (std::vector<std::string>{"b.willDisappear", "a.willAppear", "b.didDisappear",
                                                "a.didAppear", "b.released"}));
    // Only a is left above root, so one controller is returned, and clearing that list releases
    // it.
    auto all = nav->popToRootViewController(false);
    EXPECT_EQ(all.size(), 1u);
    all.clear();
    EXPECT_TRUE(weakA.expired());
    EXPECT_EQ(nav->viewControllers().size(), 1u);
}

// With nothing to remove the pop returns null and no callback runs, yet an animated call still
// starts the fade.
TEST_F(NavigationTest, PopOnTheRootKeepsTheStackButStillFades) {
    EXPECT_EQ(nav->popViewController(true), nullptr);
    EXPECT_EQ(nav->viewControllers().size(), 1u);
    EXPECT_TRUE(nav->isFading());
    EXPECT_TRUE(events.empty());
}

TEST_F(NavigationTest, PopToAStackedScreenKeepsItsState) {
    auto a = std::make_shared<Screen>("a");
    nav->pushViewController(a, false);
    // A mark on this very instance: finding 5 again after the pop shows that the screen was kept
    // and not built anew.
    a->taps = 5;
    nav->pushViewController(std::make_shared<Screen>("b"), false);
    nav->pushViewController(std::make_shared<Screen>("c"), false);
    auto popped = nav->popToViewController(a.get(), true);
    // The stack is root, a, b, c. Going back to a removes the two above it and leaves a itself in
    // place.
    EXPECT_EQ(popped.size(), 2u);
    EXPECT_EQ(nav->topViewController(), a.get());
    EXPECT_EQ(a->taps, 5);
    EXPECT_TRUE(nav->popToViewController(nullptr, false).empty());
}

TEST_F(NavigationTest, OverFullScreenPopupDismissCompletesAfterTheDissolve) {
    auto popup = std::make_shared<Screen>("popup");
    popup->modalPresentationStyle = ModalPresentationStyle::OverFullScreen;
    popup->modalTransitionStyle = ModalTransitionStyle::CrossDissolve;
    bool presented = false;
    root->presentViewController(popup, true, [&] { presented = true; });
    // Both links are in place as soon as the call returns, before the dissolve has run.
    EXPECT_EQ(root->presentedViewController(), popup.get());
    EXPECT_EQ(popup->presentingViewController(), root.get());
    tapCentre();  // nothing takes touches during the transition
    EXPECT_EQ(popup->taps + root->taps, 0);
    advance(ViewController::kModalTransitionDuration);
    EXPECT_TRUE(presented);
    tapCentre();  // the popup covers the screen
    EXPECT_EQ(popup->taps, 1);
    EXPECT_EQ(root->taps, 0);

    events.clear();
    // Negative means not completed yet; the completion replaces it with the loop's time.
    double completedAt = -1;
    popup->dismissViewController(true, [&] { completedAt = RunLoop::main().now(); });
    const double start = RunLoop::main().now();
    // The dissolve takes 0.3 seconds. At 0.29 the popup must still count as presented, and the
    // last 0.01 ends the transition, unlinks it and runs the completion.
    advance(0.29);
    EXPECT_LT(completedAt, 0);
    EXPECT_EQ(root->presentedViewController(), popup.get());
    advance(0.01);
    EXPECT_NEAR(completedAt - start, 0.3, 1e-9);
    EXPECT_EQ(root->presentedViewController(), nullptr);
    EXPECT_EQ(popup->view().superview(), nullptr);
    // Over the full screen: the screen underneath neither left nor came back.
    EXPECT_EQ(events, (std::vector<std::string>{"popup.willDisappear", "popup.didDisappear"}));
    tapCentre();
    EXPECT_EQ(root->taps, 1);
}

TEST_F(NavigationTest, FullScreenPresentationMakesThePresenterDisappearAndReturn) {
    auto modal = std::make_shared<Screen>("modal");
    root->presentViewController(modal, false);
    // The modal's didAppear comes before the presenter's didDisappear, the other way round from a
    // navigation push. The dismissal below keeps that same order: the modal finishes leaving
    // before root has appeared.
    EXPECT_EQ(events, (std::vector<std::string>{"modal.didLoad", "root.willDisappear", "modal.willAppear",
                                                "modal.didAppear", "root.didDisappear"}));
    events.clear();
    bool done = false;
    // Called on the presenter, this removes what it presents. Without animation the completion
    // runs before the call returns.
    root->dismissViewController(false, [&] { done = true; });
    EXPECT_TRUE(done);
    EXPECT_EQ(events, (std::vector<std::string>{"modal.willDisappear", "root.willAppear",
                                                "modal.didDisappear", "root.didAppear"}));
}

TEST_F(NavigationTest, ASecondPresentationWhilePresentingIsRefused) {
    auto a = std::make_shared<Screen>("a");
    auto b = std::make_shared<Screen>("b");
    root->presentViewController(a, false);
    // The first presentation stands: b neither replaces a nor is stacked on top of it.
    root->presentViewController(b, false);
    EXPECT_EQ(root->presentedViewController(), a.get());
    EXPECT_EQ(window->topController(), a.get());
}

}  // namespace velmora::platform::ui::test

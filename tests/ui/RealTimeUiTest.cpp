// The view toolkit on a Real-mode loop, as the game's window pumps it: presentations,
// animations and their completions must finish when time passes during work and frames
// run late too. The loop's clock is one the test moves, so a slow frame costs no waiting.
#include <functional>
#include <memory>

#include "UiTestSupport.h"
#include "platform/ui/Button.h"
#include "platform/ui/TouchSimulator.h"
#include "platform/ui/ViewAnimator.h"
#include "support/ManualClock.h"

namespace velmora::platform::ui::test {

namespace {

// A popup that, once on screen, animates a bar and posts some work, and dismisses itself
// when both are done (the please-wait popup's shape).
class WorkPopup : public ViewController {
public:
    std::function<void()> completed;
    void viewDidLoad() override {
        bar = std::make_shared<View>(Rect{{0, 0}, {10, 10}});
        view().addSubview(bar);
    }
    void viewDidAppear(bool animated) override {
        ViewController::viewDidAppear(animated);
        ViewAnimator::animate(
            kBarSeconds,
            [this] {
                bar->setFrame({{0, 0}, {200, 10}});
            },
            [this](bool) {
                barDone = true;
                both();
            });
        RunLoop::main().post([this] {
            if (work) work();
            RunLoop::main().post([this] {
                workDone = true;
                both();
            });
        });
    }
    void both() {
        if (barDone && workDone) dismissViewController(true, completed);
    }
    static constexpr double kBarSeconds = 0.1;
    std::shared_ptr<View> bar;
    bool barDone = false, workDone = false;
    std::function<void()> work;  // holds the main queue while it runs
};

}  // namespace

class RealTimeUiTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        RunLoop::resetMain(clock);
        root = std::make_shared<ViewController>();
        window->setRootViewController(root);
        button = std::make_shared<Button>(root->view().bounds());
        button->addAction(kTouchUpInside, [this](Control&) { ++taps; });
        root->view().addSubview(button);
    }
    void TearDown() override {
        window.reset();
        root.reset();
        UiTest::TearDown();
    }
    // Pumps the loop in frame-sized steps, as the window's frame loop does.
    void pumpUntil(const std::function<bool()>& done, double limitSeconds) {
        auto& loop = RunLoop::main();
        const double end = loop.now() + limitSeconds;
        while (!done() && loop.now() < end) {
            loop.runUntilIdle();
            loop.runFor(1.0 / 60);
            // A slow frame (drawing, loading) holds the loop past the items falling due.
            clock->advance(frameStall);
        }
    }
    bool tapCentre() { return TouchSimulator(*window).tapAt({187, 333}) != nullptr; }

    std::shared_ptr<velmora::test::ManualClock> clock = std::make_shared<velmora::test::ManualClock>();
    std::shared_ptr<ViewController> root;
    std::shared_ptr<Button> button;
    int taps = 0;
    double frameStall = 0;
};

struct PopupTiming {
    double workSeconds;  // the work blocks the main queue this long
    double frameStall;   // each frame overruns by this long
};

class RealTimePopup : public RealTimeUiTest, public ::testing::WithParamInterface<PopupTiming> {};

INSTANTIATE_TEST_SUITE_P(Timings, RealTimePopup,
                         ::testing::Values(PopupTiming{0, 0}, PopupTiming{0.25, 0.1}));

TEST_P(RealTimePopup, PopupThatDismissesItselfRunsItsCompletionAndGivesTouchesBack) {
    auto popup = std::make_shared<WorkPopup>();
    popup->modalPresentationStyle = ModalPresentationStyle::OverFullScreen;
    popup->modalTransitionStyle = ModalTransitionStyle::CrossDissolve;
    bool completed = false;
    popup->completed = [&] { completed = true; };
    popup->work = [this] { clock->advance(GetParam().workSeconds); };
    frameStall = GetParam().frameStall;
    root->presentViewController(popup, true);
    pumpUntil([&] { return completed; }, 3.0);
    EXPECT_TRUE(popup->barDone);
    EXPECT_TRUE(popup->workDone);
    ASSERT_TRUE(completed);
    EXPECT_EQ(root->presentedViewController(), nullptr);
    EXPECT_EQ(popup->view().superview(), nullptr);
    tapCentre();
    EXPECT_EQ(taps, 1);
}

}  // namespace velmora::platform::ui::test

// Touch routing: button event sequences, gestures and scrolling drags.
#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "platform/ui/Button.h"
#include "platform/ui/GeometryOps.h"
#include "platform/ui/LongPressGestureRecognizer.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Slider.h"
#include "platform/ui/SwipeGestureRecognizer.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/TouchSimulator.h"

namespace velmora::platform::ui::test {

namespace {

std::string eventName(unsigned e) {
    switch (e) {
        case kTouchDown:
            return "down";
        case kTouchDragInside:
            return "dragIn";
        case kTouchDragOutside:
            return "dragOut";
        case kTouchDragEnter:
            return "enter";
        case kTouchDragExit:
            return "exit";
        case kTouchUpInside:
            return "upIn";
        case kTouchUpOutside:
            return "upOut";
        case kTouchCancel:
            return "cancel";
        default:
            return "?";
    }
}

// Records every touch event a control sends, in order.
struct EventLog {
    std::vector<std::string> events;
    void attach(Control& c) {
        for (unsigned e : {kTouchDown, kTouchDragInside, kTouchDragOutside, kTouchDragEnter, kTouchDragExit,
                           kTouchUpInside, kTouchUpOutside, kTouchCancel})
            c.addAction(e, [this, e](Control&) { events.push_back(eventName(e)); });
    }
};

}  // namespace

struct ButtonScript {
    const char* name;
    std::vector<Point> path;  // down, moves..., up (at the last point)
    bool cancel;
    std::vector<std::string> expected;
    bool highlightedMidway;
};

class ButtonEvents : public UiTest, public ::testing::WithParamInterface<ButtonScript> {};

TEST_P(ButtonEvents, SequenceMatches) {
    // Button at (100, 100, 100, 50); the drag margin is 70 points around it.
    auto button = add<Button>(*window, makeRect(100, 100, 100, 50));
    EventLog log;
    log.attach(*button);
    const auto& s = GetParam();
    window->touchDown(1, s.path.front());
    for (size_t i = 1; i + 1 < s.path.size(); ++i) window->touchMove(1, s.path[i]);
    EXPECT_EQ(button->isHighlighted(), s.highlightedMidway) << s.name;
    if (s.cancel)
        window->touchCancel(1);
    else
        window->touchUp(1, s.path.back());
    EXPECT_EQ(log.events, s.expected) << s.name;
    EXPECT_FALSE(button->isHighlighted());
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, ButtonEvents,
    ::testing::Values(ButtonScript{"tap", {{150, 125}, {150, 125}}, false, {"down", "upIn"}, true},
                      ButtonScript{"drag within margin",
                                   {{150, 125}, {260, 125}, {260, 125}},
                                   false,
                                   {"down", "dragIn", "upIn"},
                                   true},
                      ButtonScript{"drag out and lift outside",
                                   {{150, 125}, {300, 125}, {300, 125}},
                                   false,
                                   {"down", "exit", "dragOut", "upOut"},
                                   false},
                      ButtonScript{"out and back in",
                                   {{150, 125}, {300, 125}, {150, 125}, {150, 125}},
                                   false,
                                   {"down", "exit", "dragOut", "enter", "dragIn", "upIn"},
                                   true},
                      ButtonScript{"cancelled", {{150, 125}, {150, 125}}, true, {"down", "cancel"}, true}));

class TouchTest : public UiTest {};

TEST_F(TouchTest, SimulatorTapsByPointerTagAndOutletThroughHitTesting) {
    auto button = add<Button>(*window, makeRect(10, 10, 80, 40));
    button->setTag(42);
    button->setOutletName("btnGo");
    int taps = 0;
    button->addAction(kTouchUpInside, [&](Control&) { ++taps; });
    TouchSimulator sim(*window);
    EXPECT_TRUE(sim.tap(*button));
    EXPECT_TRUE(sim.tapTag(42));
    EXPECT_TRUE(sim.tapOutlet("btnGo"));
    EXPECT_EQ(taps, 3);
    // Covered by another view: the tap lands on the cover, not the button.
    add(*window, makeRect(0, 0, 100, 100));
    EXPECT_FALSE(sim.tap(*button));
    EXPECT_EQ(taps, 3);
    EXPECT_FALSE(sim.tapTag(999));
}

TEST_F(TouchTest, TapRecognizerFiresOnLiftAndFailsWhenMoved) {
    auto v = add(*window, makeRect(0, 0, 200, 200));
    int fired = 0;
    v->addGestureRecognizer(std::make_shared<TapGestureRecognizer>([&](GestureRecognizer&) { ++fired; }));
    TouchSimulator sim(*window);
    sim.tapAt({50, 50});
    EXPECT_EQ(fired, 1);
    sim.drag({50, 50}, {120, 50});
    EXPECT_EQ(fired, 1);
}

TEST_F(TouchTest, DoubleTapNeedsTwoQuickTaps) {
    auto v = add(*window, makeRect(0, 0, 200, 200));
    auto tap = std::make_shared<TapGestureRecognizer>();
    tap->numberOfTapsRequired = 2;
    int fired = 0;
    tap->addAction([&](GestureRecognizer&) { ++fired; });
    v->addGestureRecognizer(tap);
    TouchSimulator sim(*window);
    sim.tapAt({50, 50});
    advance(0.5);  // too slow
    sim.tapAt({50, 50});
    EXPECT_EQ(fired, 0);
    advance(0.1);
    sim.tapAt({50, 50});
    EXPECT_EQ(fired, 1);
}

TEST_F(TouchTest, ButtonKeepsItsTapFromARecognizerAbove) {
    auto panel = add(*window, makeRect(0, 0, 300, 300));
    int panelTaps = 0, buttonTaps = 0;
    panel->addGestureRecognizer(
        std::make_shared<TapGestureRecognizer>([&](GestureRecognizer&) { ++panelTaps; }));
    auto button = add<Button>(*panel, makeRect(10, 10, 50, 50));
    button->addAction(kTouchUpInside, [&](Control&) { ++buttonTaps; });
    TouchSimulator sim(*window);
    sim.tap(*button);
    sim.tapAt({200, 200});
    EXPECT_EQ(buttonTaps, 1);
    EXPECT_EQ(panelTaps, 1);
}

TEST_F(TouchTest, LongPressBeginsAfterItsDurationAndCancelsTheButton) {
    auto panel = add(*window, makeRect(0, 0, 300, 300));
    auto press = std::make_shared<LongPressGestureRecognizer>();
    std::vector<GestureState> states;
    press->addAction([&](GestureRecognizer& g) { states.push_back(g.state()); });
    panel->addGestureRecognizer(press);
    auto button = add<Button>(*panel, makeRect(10, 10, 50, 50));
    EventLog log;
    log.attach(*button);
    window->touchDown(1, {30, 30});
    advance(0.49);
    EXPECT_TRUE(states.empty());
    advance(0.02);
    EXPECT_EQ(states, std::vector<GestureState>{GestureState::Began});
    window->touchUp(1, {30, 30});
    EXPECT_EQ(states, (std::vector<GestureState>{GestureState::Began, GestureState::Ended}));
    EXPECT_EQ(log.events, (std::vector<std::string>{"down", "cancel"}));
}

TEST_F(TouchTest, LongPressFailsWhenTheFingerWanders) {
    auto panel = add(*window, makeRect(0, 0, 300, 300));
    int fired = 0;
    panel->addGestureRecognizer(
        std::make_shared<LongPressGestureRecognizer>([&](GestureRecognizer&) { ++fired; }));
    window->touchDown(1, {100, 100});
    advance(0.2);
    window->touchMove(1, {130, 100});
    advance(1);
    window->touchUp(1, {130, 100});
    EXPECT_EQ(fired, 0);
}

struct SwipeCase {
    Point to;
    double seconds;
    unsigned allowed;
    bool fires;
};

class SwipeCases : public UiTest, public ::testing::WithParamInterface<SwipeCase> {};

TEST_P(SwipeCases, Recognition) {
    auto v = add(*window, makeRect(0, 0, 375, 667));
    auto swipe = std::make_shared<SwipeGestureRecognizer>();
    swipe->direction = GetParam().allowed;
    int fired = 0;
    swipe->addAction([&](GestureRecognizer&) { ++fired; });
    v->addGestureRecognizer(swipe);
    TouchSimulator sim(*window);
    sim.drag({150, 300}, GetParam().to, 4, GetParam().seconds / 4);
    EXPECT_EQ(fired, GetParam().fires ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Directions, SwipeCases,
                         ::testing::Values(SwipeCase{{250, 300}, 0.2, kSwipeRight, true},
                                           SwipeCase{{50, 300}, 0.2, kSwipeRight, false},
                                           SwipeCase{{50, 300}, 0.2, kSwipeLeft | kSwipeRight, true},
                                           SwipeCase{{150, 200}, 0.2, kSwipeUp, true},
                                           SwipeCase{{250, 300}, 2.0, kSwipeRight, false},
                                           SwipeCase{{180, 300}, 0.2, kSwipeRight, false}));

TEST_F(TouchTest, DraggingAScrollViewScrollsAndCancelsTheButtonUnderneath) {
    auto scroll = add<ScrollView>(*window, makeRect(0, 0, 300, 300));
    scroll->setContentSize({300, 1000});
    auto button = add<Button>(*scroll, makeRect(0, 100, 300, 50));
    EventLog log;
    log.attach(*button);
    TouchSimulator sim(*window);
    sim.drag({150, 125}, {150, 25});
    EXPECT_DOUBLE_EQ(scroll->contentOffset().y, 100);
    EXPECT_EQ(log.events.front(), "down");
    EXPECT_EQ(log.events.back(), "cancel");
    // Never beyond the content.
    sim.drag({150, 250}, {150, -700}, 10);
    EXPECT_DOUBLE_EQ(scroll->contentOffset().y, 700);
    scroll->scrollWheel({}, 0, -5000);
    EXPECT_DOUBLE_EQ(scroll->contentOffset().y, 0);
    window->scrollWheel({150, 150}, 0, 40);  // through hit testing from the window
    EXPECT_DOUBLE_EQ(scroll->contentOffset().y, 40);
}

TEST_F(TouchTest, PagingSettlesOnTheNearestPage) {
    auto scroll = add<ScrollView>(*window, makeRect(0, 0, 300, 300));
    scroll->setContentSize({1200, 300});
    scroll->setPagingEnabled(true);
    TouchSimulator sim(*window);
    sim.drag({250, 150}, {60, 150});  // 190 points: past half a page
    EXPECT_DOUBLE_EQ(scroll->contentOffset().x, 300);
    sim.drag({250, 150}, {150, 150});  // 100 points: back to the same page
    EXPECT_DOUBLE_EQ(scroll->contentOffset().x, 300);
}

TEST_F(TouchTest, SliderDragsFromTheThumbAndReportsValues) {
    auto slider = add<Slider>(*window, makeRect(0, 0, 228, 30));  // thumb 28 wide: 200 points of travel
    slider->setRange(0, 100);
    std::vector<double> values;
    slider->addAction(kValueChanged, [&](Control& c) { values.push_back(static_cast<Slider&>(c).value()); });
    TouchSimulator sim(*window);
    sim.drag({150, 15}, {200, 15});  // not on the thumb (at 0..28): nothing
    EXPECT_TRUE(values.empty());
    sim.drag({14, 15}, {114, 15}, 2);
    ASSERT_EQ(values.size(), 2u);
    EXPECT_DOUBLE_EQ(values.back(), 50);
    sim.drag({114, 15}, {500, 15}, 1);
    EXPECT_DOUBLE_EQ(slider->value(), 100);
    slider->continuous = false;
    values.clear();
    sim.drag({214, 15}, {14, 15}, 4);
    EXPECT_EQ(values, std::vector<double>{0});
}

}  // namespace velmora::platform::ui::test

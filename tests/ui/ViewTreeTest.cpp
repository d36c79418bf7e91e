// View tree: geometry, conversion, tags and hit testing through transforms and states.
#include <cmath>
#include <numbers>

#include "UiTestSupport.h"
#include "platform/ui/Control.h"
#include "platform/ui/GeometryOps.h"
#include "platform/ui/Label.h"

namespace velmora::platform::ui::test {

namespace {
constexpr double kPi = std::numbers::pi;

void expectNear(Point a, Point b) {
    EXPECT_NEAR(a.x, b.x, 1e-9);
    EXPECT_NEAR(a.y, b.y, 1e-9);
}
}  // namespace

TEST(AffineTransformTest, ConcatAppliesLeftFirstAndInvertRoundTrips) {
    const auto t = AffineTransform::makeScale(2, 3).concat(AffineTransform::makeTranslation(10, 20));
    expectNear(t.apply(Point{1, 1}), {12, 23});
    const auto r = AffineTransform::makeRotation(kPi / 2).translated(5, -4).scaled(2, 0.5);
    bool ok = false;
    const auto inv = r.inverted(&ok);
    ASSERT_TRUE(ok);
    expectNear(inv.apply(r.apply(Point{7, -3})), {7, -3});
    // A zero scale cannot be undone: reported, not divided by zero.
    AffineTransform::makeScale(0, 1).inverted(&ok);
    EXPECT_FALSE(ok);
}

TEST(AffineTransformTest, DecomposeRecoversScaleRotationTranslation) {
    const auto t = AffineTransform::compose({2, 3, 0.5, 7, -2});
    const auto p = t.decompose();
    EXPECT_NEAR(p.scaleX, 2, 1e-9);
    EXPECT_NEAR(p.scaleY, 3, 1e-9);
    EXPECT_NEAR(p.rotation, 0.5, 1e-9);
    EXPECT_NEAR(p.translateX, 7, 1e-9);
    EXPECT_NEAR(p.translateY, -2, 1e-9);
}

TEST(GeometryOpsTest, ColourFromHex) {
    EXPECT_EQ(colourFromHex(0xFF0000), (Colour{1, 0, 0, 1}));
    const Colour c = colourFromHexRGBA(0xFF000088);
    EXPECT_DOUBLE_EQ(c.alpha, 136.0 / 255);
    EXPECT_DOUBLE_EQ(colourFromHex(0x008AE6).green, 0x8A / 255.0);
}

class ViewTreeTest : public UiTest {};

TEST_F(ViewTreeTest, FrameBoundsAndCentreFollowEachOther) {
    auto v = add(*window, makeRect(10, 20, 100, 50));
    EXPECT_EQ(v->center(), (Point{60, 45}));
    EXPECT_EQ(v->bounds(), makeRect(0, 0, 100, 50));
    v->setCenter({100, 100});
    EXPECT_EQ(v->frame(), makeRect(50, 75, 100, 50));
    // A transform turns about the centre; the frame is the box around it.
    v->setTransform(AffineTransform::makeScale(2, 2));
    EXPECT_EQ(v->frame(), makeRect(0, 50, 200, 100));
    EXPECT_EQ(v->bounds().size, (Size{100, 50}));
}

TEST_F(ViewTreeTest, ConvertsPointsThroughOffsetsTransformsAndBoundsOrigins) {
    auto a = add(*window, makeRect(100, 100, 100, 100));
    auto b = add(*a, makeRect(10, 10, 20, 20));
    expectNear(b->convertPointToView({0, 0}, nullptr), {110, 110});
    a->setBounds(makeRect(5, 5, 100, 100));  // scrolled by (5, 5)
    expectNear(b->convertPointToView({0, 0}, nullptr), {105, 105});
    a->setBounds(makeRect(0, 0, 100, 100));
    a->setTransform(AffineTransform::makeRotation(kPi));  // upside down about (150, 150)
    expectNear(b->convertPointToView({0, 0}, nullptr), {190, 190});
    expectNear(window->convertPointToView({190, 190}, b.get()), {0, 0});
    expectNear(b->convertPointFromView({190, 190}, nullptr), {0, 0});
}

TEST_F(ViewTreeTest, ViewWithTagSearchesDepthFirstSelfFirst) {
    auto root = add(*window, makeRect(0, 0, 10, 10));
    root->setTag(5);
    auto first = add(*root, makeRect(0, 0, 1, 1));
    auto deep = add(*first, makeRect(0, 0, 1, 1));
    auto second = add(*root, makeRect(0, 0, 1, 1));
    deep->setTag(7);
    second->setTag(7);
    EXPECT_EQ(root->viewWithTag(5), root.get());  // itself before its subviews
    EXPECT_EQ(root->viewWithTag(7), deep.get());  // the first subtree before the next sibling
    EXPECT_EQ(root->viewWithTag(8), nullptr);
    EXPECT_EQ(first->viewWithTag(7), deep.get());
}

TEST_F(ViewTreeTest, SubviewOrderEdits) {
    auto p = add(*window, makeRect(0, 0, 10, 10));
    auto a = add(*p, {}), b = add(*p, {}), c = add(*p, {});
    p->bringSubviewToFront(a.get());
    EXPECT_EQ(p->subviews().back(), a);
    p->sendSubviewToBack(c.get());
    EXPECT_EQ(p->subviews().front(), c);
    auto d = std::make_shared<View>();
    p->insertSubviewBelow(d, b.get());
    EXPECT_EQ(p->subviews()[1], d);
    b->removeFromSuperview();
    EXPECT_EQ(b->superview(), nullptr);
    EXPECT_EQ(p->subviews().size(), 3u);
    // Moving to another parent leaves the first one.
    auto q = add(*window, {});
    q->addSubview(a);
    EXPECT_EQ(a->superview(), q.get());
    EXPECT_EQ(p->subviews().size(), 2u);
}

struct HitCase {
    const char* name;
    void (*setup)(View& front);
    bool frontHit;
};

class HitTestStates : public ViewTreeTest, public ::testing::WithParamInterface<HitCase> {};

TEST_P(HitTestStates, FrontViewTakesTouchOnlyWhenVisibleAndInteractive) {
    auto back = add(*window, makeRect(0, 0, 200, 200));
    auto front = add(*window, makeRect(50, 50, 100, 100));
    GetParam().setup(*front);
    View* hit = window->hitTest({100, 100});
    EXPECT_EQ(hit, GetParam().frontHit ? front.get() : back.get()) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(
    States, HitTestStates,
    ::testing::Values(HitCase{"plain", [](View&) {}, true},
                      HitCase{"hidden", [](View& v) { v.setHidden(true); }, false},
                      HitCase{"alpha 0", [](View& v) { v.setAlpha(0); }, false},
                      HitCase{"alpha just visible", [](View& v) { v.setAlpha(0.02); }, true},
                      HitCase{"touches off", [](View& v) { v.setUserInteractionEnabled(false); }, false},
                      HitCase{"in a transition", [](View& v) { v.beginIgnoringInteraction(); }, false},
                      HitCase{"moved away",
                              [](View& v) {
                                  v.setCenter({300, 300});
                              },
                              false}));

TEST_F(ViewTreeTest, HitTestingFollowsTransforms) {
    auto v = add(*window, makeRect(100, 100, 100, 20));  // a wide, low bar about (150, 110)
    EXPECT_EQ(window->hitTest({190, 110}), v.get());
    EXPECT_NE(window->hitTest({150, 150}), v.get());
    v->setTransform(AffineTransform::makeRotation(kPi / 2));  // now tall and narrow
    EXPECT_NE(window->hitTest({190, 110}), v.get());
    EXPECT_EQ(window->hitTest({150, 150}), v.get());
    v->setTransform(AffineTransform::makeScale(0, 1));  // cannot be inverted: never hit
    EXPECT_NE(window->hitTest({150, 110}), v.get());
}

TEST_F(ViewTreeTest, SubviewsOutsideTheirSuperviewAreNotHitAndDeepestWins) {
    auto parent = add(*window, makeRect(0, 0, 100, 100));
    auto inside = add(*parent, makeRect(10, 10, 50, 50));
    auto outside = add(*parent, makeRect(150, 150, 50, 50));
    auto label = add<Label>(*inside, makeRect(0, 0, 50, 50));  // labels take no touches
    EXPECT_EQ(window->hitTest({20, 20}), inside.get());
    EXPECT_EQ(window->hitTest({160, 160}), window.get());
    label->setUserInteractionEnabled(true);
    EXPECT_EQ(window->hitTest({20, 20}), label.get());
    (void)outside;
}

TEST_F(ViewTreeTest, DisabledControlTakesTheTouchSoNothingBehindReacts) {
    auto back = add<Control>(*window, makeRect(0, 0, 200, 200));
    auto front = add<Control>(*window, makeRect(50, 50, 100, 100));
    int backEvents = 0;
    back->addAction(kTouchDown, [&](Control&) { ++backEvents; });
    front->setEnabled(false);
    EXPECT_EQ(window->hitTest({100, 100}), front.get());
    window->touchDown(1, {100, 100});
    window->touchUp(1, {100, 100});
    EXPECT_EQ(backEvents, 0);
    EXPECT_FALSE(front->isHighlighted());
}

class LayoutProbe : public View {
public:
    using View::View;
    int layouts = 0;
    void layoutSubviews() override { ++layouts; }
};

TEST_F(ViewTreeTest, LayoutRunsOnSizeChangeOnceOnTheNextTurn) {
    auto v = add<LayoutProbe>(*window, makeRect(0, 0, 10, 10));
    idle();
    const int after = v->layouts;
    EXPECT_GE(after, 1);
    v->setCenter({50, 50});  // a move is not a size change
    idle();
    EXPECT_EQ(v->layouts, after);
    v->setFrame(makeRect(0, 0, 20, 10));
    v->setFrame(makeRect(0, 0, 30, 10));
    EXPECT_EQ(v->layouts, after);
    idle();
    EXPECT_EQ(v->layouts, after + 1);
}

}  // namespace velmora::platform::ui::test

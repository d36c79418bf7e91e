// The carousel: position by code, with and without animation, the ends with and without
// wrapping, drags and the wheel that come to rest on a card, taps, reloads and item views
// made by name from a scene.
#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "platform/ui/CarouselView.h"
#include "platform/ui/SceneLoader.h"
#include "platform/ui/TouchSimulator.h"

namespace velmora::platform::ui::test {

namespace {

// Cards of 100 points; records taps and the options asked.
struct Cards : CarouselDataSource, CarouselDelegate {
    // Handed out afresh at every ask, but the tests call reloadData after changing it before they
    // expect a new number of cards.
    int count = 5;
    // Zero leaves the ends closed and 1 joins them. Every other option is answered with the
    // carousel's own fallback, so the tests run on its default spacing.
    double wrap = 0;
    std::vector<int> taps;
    int indexChanges = 0;
    int numberOfItemsInCarousel(CarouselView&) override { return count; }
    std::shared_ptr<View> carouselViewForItem(CarouselView&, int index, std::shared_ptr<View>) override {
        auto v = std::make_shared<View>(Rect{{0, 0}, {100, 100}});
        // One more than the index, so that the first card has tag 1 and not 0.
        v->setTag(index + 1);
        return v;
    }
    double carouselValueForOption(CarouselView&, CarouselOption option, double fallback) override {
        return option == CarouselOption::Wrap ? wrap : fallback;
    }
    void carouselDidSelectItem(CarouselView&, int index) override { taps.push_back(index); }
    void carouselCurrentItemIndexDidChange(CarouselView&) override { ++indexChanges; }
};

}  // namespace

// Holds one carousel of five cards on the test window. The carousel is given plain pointers to the
// cards, a member of the fixture, so TearDown clears both before the base class takes its turn.
class CarouselViewTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // The frame sets the numbers used below: the middle is at 375 / 2 = 187.5 across and 100 +
        // 300 / 2 = 250 down.
        carousel = add<CarouselView>(*window, Rect{{0, 100}, {375, 300}});
        carousel->setDataSource(&cards);
        carousel->setDelegate(&cards);
        // Comes after the data source is set, since the count and the cards are asked from it.
        carousel->reloadData();
    }
    void TearDown() override {
        carousel->setDataSource(nullptr);
        carousel->setDelegate(nullptr);
        UiTest::TearDown();
    }
    // The middle of the carousel in window points.
    static Point middle() { return {187.5, 250}; }

    Cards cards;
    std::shared_ptr<CarouselView> carousel;
};

TEST_F(CarouselViewTest, ScrollsToAnIndexOverItsDurationAndJumpsWithout) {
    EXPECT_EQ(carousel->numberOfItems(), 5);
    EXPECT_EQ(carousel->currentItemIndex(), 0);
    carousel->scrollToItemAtIndex(3, 1.0);
    // Halfway in time the offset is only held between the ends, so the test does not depend on the
    // easing curve.
    advance(0.5);
    EXPECT_TRUE(carousel->isScrolling());
    EXPECT_GT(carousel->scrollOffset(), 0.0);
    EXPECT_LT(carousel->scrollOffset(), 3.0);
    // Makes 1.1 s in all, just past the duration of 1 s, so the scroll has landed exactly on 3.
    advance(0.6);
    EXPECT_FALSE(carousel->isScrolling());
    EXPECT_DOUBLE_EQ(carousel->scrollOffset(), 3.0);
    EXPECT_EQ(carousel->currentItemIndex(), 3);
    // The current card sits in the middle.
    EXPECT_NEAR(carousel->itemViewAtIndex(3)->center().x, 187.5, 1e-9);

    carousel->setCurrentItemIndex(1);
    EXPECT_FALSE(carousel->isScrolling());
    EXPECT_EQ(carousel->currentItemIndex(), 1);
    EXPECT_GT(cards.indexChanges, 0);
}

TEST_F(CarouselViewTest, EndsHoldWithoutWrappingAndTurnTheShortWayWithIt) {
    // Indexes 0 to 4 exist: 9 is held at 4, and -3 below at 0.
    carousel->setCurrentItemIndex(9);
    EXPECT_EQ(carousel->currentItemIndex(), 4);
    carousel->setCurrentItemIndex(-3);
    EXPECT_EQ(carousel->currentItemIndex(), 0);

    // No reload follows, so a changed option has to be taken up without one.
    cards.wrap = 1;
    carousel->setCurrentItemIndex(0);
    // From the first card the last one is one step back, not four forward: on the way the
    // row stands between the last card and the first.
    carousel->scrollToItemAtIndex(4, 0.3);
    // A third of the way. With five cards in a ring, offset 5 is the same place as 0, so a step
    // back runs from 5 down to 4 and the offset lies above 4. Going forward it would still be
    // below.
    advance(0.1);
    EXPECT_GT(carousel->scrollOffset(), 4.0);
    advance(0.3);
    EXPECT_EQ(carousel->currentItemIndex(), 4);
    EXPECT_TRUE(carousel->wraps());
}

TEST_F(CarouselViewTest, AnEmptyCarouselIgnoresEveryMove) {
    cards.count = 0;
    carousel->reloadData();
    // With no cards this passes -1, the index a caller gets by asking for the last card without
    // checking the count.
    carousel->scrollToItemAtIndex(carousel->numberOfItems() - 1, 1.0);
    carousel->setCurrentItemIndex(3);
    window->scrollWheel(middle(), 0, 10);
    advance(1.0);
    EXPECT_EQ(carousel->currentItemIndex(), 0);
    EXPECT_FALSE(carousel->isScrolling());
    EXPECT_TRUE(carousel->subviews().empty());
}

TEST_F(CarouselViewTest, DragAndWheelComeToRestOnACard) {
    carousel->setCurrentItemIndex(2);
    const double spacing = carousel->itemSpacing();
    // 1.4 cards to the left: rests on the card 1 further on.
    TouchSimulator(*window).drag(middle(), {middle().x - spacing * 1.4, middle().y});
    // From 2 the drag reaches 3.4, and the nearest whole card is 3. The half second lets the row
    // settle there.
    advance(0.5);
    EXPECT_DOUBLE_EQ(carousel->scrollOffset(), 3.0);

    // A wheel event moves by one card whatever its size. This one goes from 3 to 4, and the two of
    // -3 below go back to 2, where three cards each would have ended at 0.
    window->scrollWheel(middle(), 0, 3);
    advance(0.5);
    EXPECT_EQ(carousel->currentItemIndex(), 4);
    window->scrollWheel(middle(), 0, -3);
    window->scrollWheel(middle(), 0, -3);
    advance(0.5);
    EXPECT_DOUBLE_EQ(carousel->scrollOffset(), 2.0);
}

TEST_F(CarouselViewTest, ATapNamesTheCardUnderTheFinger) {
    carousel->setCurrentItemIndex(2);
    TouchSimulator(*window).tapAt(middle());
    // One spacing to the right of the middle lies the next card, so index 3 is recorded after 2.
    TouchSimulator(*window).tapAt({middle().x + carousel->itemSpacing(), middle().y});
    EXPECT_EQ(cards.taps, (std::vector<int>{2, 3}));
}

TEST_F(CarouselViewTest, ReloadKeepsTheIndexWithinTheNewCount) {
    carousel->setCurrentItemIndex(4);
    cards.count = 2;
    // Index 4 no longer exists among two cards, so the last one, index 1, becomes current.
    carousel->reloadData();
    EXPECT_EQ(carousel->numberOfItems(), 2);
    EXPECT_EQ(carousel->currentItemIndex(), 1);
}

TEST_F(CarouselViewTest, TheCylinderShowsSideCardsLargerAndFurtherCardsFainter) {
    carousel->setType(CarouselType::InvertedCylinder);
    carousel->setCurrentItemIndex(2);
    // Size, alpha and drawing order are read straight from the views below, so they must be up to
    // date first.
    window->layoutNow();
    const View* middleCard = carousel->itemViewAtIndex(2);
    const View* side = carousel->itemViewAtIndex(3);
    const View* far = carousel->itemViewAtIndex(4);
    EXPECT_LT(middleCard->transform().a, side->transform().a);
    EXPECT_GT(side->alpha(), far->alpha());
    EXPECT_GT(side->center().x, middleCard->center().x);
    // The card in the middle is drawn in front.
    EXPECT_EQ(carousel->subviews().back().get(), middleCard);
}

TEST(CarouselSceneTest, ItemViewsAreMadeByNameFromTheScene) {
    std::vector<std::string> problems;
    auto root = SceneLoader::buildFromText(R"({"type": "CarouselView", "frame": [0, 0, 300, 200],
        "carouselType": "invertedCylinder",
        "prototypes": {"Card": {"type": "View", "frame": [0, 0, 80, 80],
                                "subviews": [{"type": "Label", "frame": [0, 0, 80, 20], "tag": 7}]}}})",
                                           nullptr, problems);
    EXPECT_TRUE(problems.empty()) << (problems.empty() ? "" : problems.front());
    auto* carousel = dynamic_cast<CarouselView*>(root.get());
    ASSERT_NE(carousel, nullptr);
    EXPECT_EQ(carousel->type(), CarouselType::InvertedCylinder);
    auto first = carousel->makeItemView("Card");
    auto second = carousel->makeItemView("Card");
    ASSERT_NE(first, nullptr);
    // Each call builds a new view with its own subviews. The label with tag 7 is looked up in the
    // copy, and a name that the scene does not define gives null.
    EXPECT_NE(first, second);
    EXPECT_NE(first->viewWithTag(7), nullptr);
    EXPECT_EQ(carousel->makeItemView("Other"), nullptr);
}

}  // namespace velmora::platform::ui::test

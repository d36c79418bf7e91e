// The summary of a drawing that decides when a kept picture of a view is stale: its digest
// changes with anything drawn differently and not when the view only moves; its bounds are
// what the drawing covers inside its clips; views that animate are left out, with their boxes.
// Contexts that keep no pictures draw a kept view's content as it is.
#include <cmath>
#include <functional>
#include <numbers>

#include "UiTestSupport.h"
#include "platform/ui/DrawingSummary.h"
#include "platform/ui/HeadlessRenderer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ViewAnimator.h"
#include "platform/ui/ViewPainter.h"

namespace velmora::platform::ui::test {
namespace {

const ImagePtr kGlove = std::make_shared<Image>("Glove", Size{20, 20});

// A panel holding a picture, a caption and a bordered badge.
struct Panel {
    std::shared_ptr<View> view = std::make_shared<View>(Rect{{40, 30}, {100, 80}});
    std::shared_ptr<ImageView> picture = std::make_shared<ImageView>(Rect{{5, 5}, {40, 40}});
    std::shared_ptr<Label> caption = std::make_shared<Label>(Rect{{5, 50}, {90, 20}});
    std::shared_ptr<View> badge = std::make_shared<View>(Rect{{60, 10}, {30, 30}});

    Panel() {
        view->setBackgroundColour(Colour::rgba(0.1, 0.1, 0.2, 0.8));
        picture->setImage(kGlove);
        caption->setText("Round 1");
        badge->setBorderWidth(2);
        badge->setBorderColour(Colour::rgba(1, 1, 0));
        view->addSubview(picture);
        view->addSubview(caption);
        view->addSubview(badge);
    }
};

uint64_t digestOf(const View& view, bool leaveOutAnimated = true) {
    DrawingSummary summary;
    summary.begin(AffineTransform::makeScale(2, 2), leaveOutAnimated);
    ViewPainter::paintContent(view, summary);
    return summary.digest();
}

class DrawingSummaryTest : public UiTest {};

TEST_F(DrawingSummaryTest, TheDigestChangesWithWhatIsDrawnAndNotWithWhereTheViewIs) {
    struct Change {
        const char* what;
        std::function<void(Panel&)> apply;
        bool drawsDifferently;
    };
    const Change changes[] = {
        {"nothing", [](Panel&) {}, false},
        {"the panel moves",
         [](Panel& p) {
             p.view->setCenter({200, 300});
         },
         false},
        {"the panel turns", [](Panel& p) { p.view->setTransform(AffineTransform::makeRotation(0.3)); },
         false},
        {"the panel fades", [](Panel& p) { p.view->setAlpha(0.5); }, false},
        // another picture, even of the same name and size (images never change, so one living
        // image is always the same picture)
        {"another picture",
         [](Panel& p) {
             p.picture->setImage(std::make_shared<Image>("Glove", Size{20, 20}));
         },
         true},
        {"a picture of another size",
         [](Panel& p) {
             p.picture->setImage(std::make_shared<Image>("Glove", Size{20, 24}));
         },
         true},
        {"the caption's text", [](Panel& p) { p.caption->setText("Round 2"); }, true},
        {"the caption's colour", [](Panel& p) { p.caption->setTextColour(Colour::rgba(1, 0, 0)); }, true},
        {"the background", [](Panel& p) { p.view->setBackgroundColour(Colour::rgba(0.1, 0.1, 0.2, 0.7)); },
         true},
        {"a child moves",
         [](Panel& p) {
             p.badge->setCenter({70, 26});
         },
         true},
        {"a child fades", [](Panel& p) { p.picture->setAlpha(0.9); }, true},
        {"a child is hidden", [](Panel& p) { p.caption->setHidden(true); }, true},
        {"the border", [](Panel& p) { p.badge->setBorderWidth(3); }, true},
        {"the corners", [](Panel& p) { p.view->setCornerRadius(6); }, true},
        {"a clip", [](Panel& p) { p.view->setClipsToBounds(true); }, true},
        {"the size",
         [](Panel& p) {
             p.view->setBounds({{0, 0}, {100, 81}});
         },
         true},
    };
    const uint64_t before = digestOf(*Panel().view);
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        Panel panel;
        change.apply(panel);
        EXPECT_EQ(digestOf(*panel.view) != before, change.drawsDifferently);
    }
}

TEST_F(DrawingSummaryTest, BoundsCoverWhatIsDrawnInsideTheClips) {
    auto root = std::make_shared<View>(Rect{{0, 0}, {100, 100}});
    auto square = add(*root, {{40, 40}, {20, 20}});
    square->setBackgroundColour(colours::red);
    square->setTransform(AffineTransform::makeRotation(std::numbers::pi / 4));
    DrawingSummary summary;
    summary.begin(AffineTransform{}, false);
    ViewPainter::paintContent(*root, summary);
    const double half = 10 * std::sqrt(2.0);
    EXPECT_TRUE(summary.drewAnything());
    EXPECT_NEAR(summary.bounds().origin.x, 50 - half, 1e-9);
    EXPECT_NEAR(summary.bounds().size.height, 2 * half, 1e-9);

    // Half of a child outside a clipping parent does not count.
    root->setClipsToBounds(true);
    square->setTransform(AffineTransform{});
    square->setCenter({95, 50});
    summary.begin(AffineTransform{}, false);
    ViewPainter::paintContent(*root, summary);
    EXPECT_DOUBLE_EQ(summary.bounds().origin.x, 85);
    EXPECT_DOUBLE_EQ(summary.bounds().size.width, 15);

    summary.begin(AffineTransform{}, false);
    EXPECT_FALSE(summary.drewAnything());
}

TEST_F(DrawingSummaryTest, AnimatedViewsAreLeftOutWithTheirBoxes) {
    Panel panel;
    const uint64_t still = digestOf(*panel.view);
    ViewAnimator::animate(1.0, [&] { panel.badge->setCenter({20, 60}); });
    auto hidden = add(*panel.view, {{0, 0}, {10, 10}});
    hidden->setBackgroundColour(colours::red);
    hidden->setHidden(true);
    ViewAnimator::animate(1.0, [&] { hidden->setAlpha(0.5); });

    DrawingSummary summary;
    summary.begin(AffineTransform::makeScale(2, 2), true);
    ViewPainter::paintContent(*panel.view, summary);
    ASSERT_EQ(summary.leftOut().size(), 1u) << "the hidden view shows nothing";
    // The badge's border as it is now, at the start of its move, in the summary's pixels.
    EXPECT_DOUBLE_EQ(summary.leftOut()[0].origin.x, 120);
    EXPECT_DOUBLE_EQ(summary.leftOut()[0].size.width, 60);
    const uint64_t withoutBadge = summary.digest();
    EXPECT_NE(withoutBadge, still);
    advance(0.5);
    EXPECT_EQ(digestOf(*panel.view), withoutBadge) << "the move is not in the digest";
    EXPECT_NE(digestOf(*panel.view, false), digestOf(*panel.view, true));
}

TEST_F(DrawingSummaryTest, AContextKeepingNoPicturesDrawsAKeptViewsContent) {
    Panel panel;
    HeadlessRenderer renderer;
    ViewPainter::paint(*panel.view, renderer.beginFrame({200, 200}));
    const size_t drawn = renderer.lastFrame().primitives;
    panel.view->setShouldRasterize(true);
    ViewPainter::paint(*panel.view, renderer.beginFrame({200, 200}));
    EXPECT_EQ(renderer.lastFrame().primitives, drawn);
    EXPECT_GT(drawn, 3u);
}

}  // namespace
}  // namespace velmora::platform::ui::test

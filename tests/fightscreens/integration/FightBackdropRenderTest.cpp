// The fight screen's still backdrop (the ring picture, its dimmer and the two panel backings)
// is kept as one opaque picture. Drawn off-screen by the software renderer at 2x, the screen
// must look as it does with the backdrop drawn layer by layer, to within the rounding of
// blending once more: through the entrance (the panels sliding in over it, the ring picture
// dissolving to its blurred one) and in the round while camera flashes come and go between
// the ring picture and the dimmer, which must not make the picture again.
#include <gtest/gtest.h>

#include "fightscreens/FightScreenFixture.h"
#include "platform/ui/sdl/OffscreenRenderer.h"
#include "platform/ui/sdl/SdlBackend.h"
#include "ui_sdl/TestPixels.h"

namespace velmora::test {
namespace {

namespace ui = platform::ui;

class FightBackdropRenderTest : public FightScreenTest {
protected:
    void SetUp() override {
        FightScreenTest::SetUp();
        ui::SdlBackend::install();
        settings().setFightAuto(true);
        showBout(1, 600);
        backdrop = view("viewBackdrop");
        ringPicture = view("imgBackground");
    }
    void TearDown() override {
        window->setRootViewController(nullptr);
        ui::SdlBackend::uninstall();
        FightScreenTest::TearDown();
    }

    ui::View* view(const char* outlet) { return screen().view().viewWithOutlet(outlet); }

    // The window drawn with the backdrop as it is kept, and drawn layer by layer.
    int differenceFromLayers(ui::OffscreenRenderer& kept) {
        const auto pixels = ui::drawnPixels(kept, *window);
        ui::OffscreenRenderer direct(2);
        const ui::PicturesOff layers(*backdrop);
        return ui::largestDifference(pixels, ui::drawnPixels(direct, *window));
    }

    ui::View* backdrop = nullptr;
    ui::View* ringPicture = nullptr;
};

TEST_F(FightBackdropRenderTest, TheEntranceLooksTheSameOverTheKeptBackdrop) {
    ASSERT_TRUE(backdrop && backdrop->shouldRasterize());
    ASSERT_TRUE(ringPicture);
    // Only the backdrop is a picture here, so the count below is its own.
    const ui::PicturesOff faces(*view("viewFighterLeft")), otherFaces(*view("viewFighterRight"));
    ui::OffscreenRenderer kept(2);
    // From the start over the panels sliding in and the ring picture dissolving, to the end.
    for (const double t : {0.0, 0.6, 0.75, 0.9, 1.2, 1.8}) {
        SCOPED_TRACE(t);
        platform::RunLoop::main().advance(t - platform::RunLoop::main().now());
        EXPECT_LE(differenceFromLayers(kept), 2);
    }
    const uint64_t settled = kept.picturesMade();
    EXPECT_GE(settled, 1u);
    differenceFromLayers(kept);
    EXPECT_EQ(kept.picturesMade(), settled) << "once the entrance is over the picture stays";
}

TEST_F(FightBackdropRenderTest, CameraFlashesAreDrawnBetweenTheRingAndTheDimmerOverTheKeptPicture) {
    const ui::PicturesOff faces(*view("viewFighterLeft")), otherFaces(*view("viewFighterRight"));
    platform::RunLoop::main().advance(4);  // into the round: the flashes have started
    ui::OffscreenRenderer kept(2);
    ui::drawnPixels(kept, *window);
    const uint64_t made = kept.picturesMade();
    // Only frames with a flash are drawn (a picture is kept from one drawn frame to the next).
    int flashFrames = 0;
    for (int step = 0; step < 600 && flashFrames < 4; ++step) {
        platform::RunLoop::main().advance(1.0 / 30);
        if (ringPicture->subviews().empty()) continue;
        ++flashFrames;
        EXPECT_LE(differenceFromLayers(kept), 2);
    }
    EXPECT_EQ(flashFrames, 4);
    EXPECT_EQ(kept.picturesMade(), made);
}

}  // namespace
}  // namespace velmora::test

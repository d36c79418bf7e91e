// A portrait kept as pictures (the face's layers, each glove, the whole round portrait) shows
// what drawing every layer shows, to within the rounding of blending the layers once more, at
// both pixel scales the game draws at; it is made again when the face, its damage mark or its
// size changes, and not while it stands still or only moves.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "career/AvatarBuilder.h"
#include "career/AvatarContainer.h"
#include "platform/runloop/RunLoop.h"
#include "platform/ui/sdl/OffscreenRenderer.h"
#include "platform/ui/sdl/SdlBackend.h"
#include "shell/controls/RKAvatarView.h"
#include "ui_sdl/TestPixels.h"

namespace velmora {
namespace {

namespace ui = platform::ui;
using platform::Colour;
using platform::Rect;

// A panel colour behind the portrait on one half and a bright one on the other, so that a
// layer blended twice or not at all shows against both.
struct PortraitOnPanel {
    std::shared_ptr<ui::View> root = std::make_shared<ui::View>(Rect{{0, 0}, {150, 140}});
    std::shared_ptr<RKAvatarView> avatar;

    explicit PortraitOnPanel(const AvatarContainer& face, double side = 116)
        : avatar(std::make_shared<RKAvatarView>(Rect{{17, 12}, {side, side}})) {
        root->setBackgroundColour(Colour::rgba(0.07, 0.07, 0.09));
        auto bright = std::make_shared<ui::View>(Rect{{75, 0}, {75, 140}});
        bright->setBackgroundColour(Colour::rgba(0.95, 0.85, 0.3));
        root->addSubview(bright);
        avatar->showAvatar(face);
        // as the fight screen frames it
        avatar->layoutIfNeeded();
        avatar->setCornerRadius(side / 2);
        avatar->setClipsToBounds(true);
        root->addSubview(avatar);
    }
};

std::shared_ptr<AvatarContainer> face(int k) {
    const auto colour = [](int v) { return static_cast<uint64_t>(v % AvatarBuilder::kColourCount); };
    return AvatarBuilder::buildAvatarFace(k % 6, (k + 2) % 6, k % 9, colour(k), k % 2, colour(k + 1), k % 8,
                                          colour(k + 2), k % 10, k % 3);
}

class AvatarPictureTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("VELMORA_RESOURCES", VELMORA_SOURCE_DIR "/resources", 0);
        platform::RunLoop::resetMain();
        ui::SdlBackend::install();
    }
    void TearDown() override {
        ui::SdlBackend::uninstall();
        platform::RunLoop::resetMain();
    }
};

TEST_F(AvatarPictureTest, AKeptPortraitShowsWhatItsLayersShow) {
    for (const double scale : {1.0, 2.0}) {
        for (const int k : {0, 7, 23}) {
            SCOPED_TRACE(testing::Message() << "scale " << scale << ", face " << k);
            PortraitOnPanel scene(*face(k));
            EXPECT_LE(ui::differenceFromDirect(*scene.root, scale), 2);
            // a damage mark half faded in: one more see-through layer
            scene.avatar->handleDamageBasedOnHealthPercentRemaining(0.05);
            EXPECT_TRUE(scene.avatar->isDamageShown());
            EXPECT_LE(ui::differenceFromDirect(*scene.root, scale), 2);
        }
    }
}

TEST_F(AvatarPictureTest, AKeptPortraitShowsWhatItsLayersShowOnTheWindowRenderer) {
    if (!ui::windowRendererAvailable()) GTEST_SKIP() << "no window renderer here";
    // A GPU places a picture at parts of a pixel, where a kept one goes to the whole pixel: at
    // this size the gloves (pushed down by half and six tenths of it) fall on whole pixels.
    PortraitOnPanel scene(*face(7), 115);
    scene.avatar->handleDamageBasedOnHealthPercentRemaining(0.05);
    EXPECT_LE(ui::differenceFromDirect(*scene.root, 2, ui::OffscreenRenderer::Backend::WindowDefault), 2);
}

TEST_F(AvatarPictureTest, APortraitIsMadeAgainWhenItsFaceOrSizeChanges) {
    PortraitOnPanel scene(*face(3));
    ui::OffscreenRenderer renderer(2);
    ui::drawnPixels(renderer, *scene.root);
    // the head and the two gloves
    const uint64_t made = renderer.picturesMade();
    EXPECT_EQ(made, 3u);
    ui::drawnPixels(renderer, *scene.root);
    scene.avatar->setCenter({scene.avatar->center().x - 4, scene.avatar->center().y + 2});
    ui::drawnPixels(renderer, *scene.root);
    EXPECT_EQ(renderer.picturesMade(), made) << "standing still or moving keeps the pictures";

    scene.avatar->showAvatar(*face(8));
    const auto changed = ui::drawnPixels(renderer, *scene.root);
    EXPECT_EQ(renderer.picturesMade(), made + 3) << "a new head and new gloves";
    {
        ui::OffscreenRenderer direct(2);
        const ui::PicturesOff off(*scene.root);
        EXPECT_LE(ui::largestDifference(changed, ui::drawnPixels(direct, *scene.root)), 2);
    }

    scene.avatar->handleDamageBasedOnHealthPercentRemaining(0.1);
    ui::drawnPixels(renderer, *scene.root);
    EXPECT_EQ(renderer.picturesMade(), made + 4) << "a damage mark changes the head alone";

    scene.avatar->setBounds({{0, 0}, {100, 100}});
    scene.avatar->setCornerRadius(50);
    ui::drawnPixels(renderer, *scene.root);
    EXPECT_EQ(renderer.picturesMade(), made + 7);
    EXPECT_LE(ui::differenceFromDirect(*scene.root, 2), 2);
}

}  // namespace
}  // namespace velmora

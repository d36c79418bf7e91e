// Faces drawn off-screen from the real layer images: a sample that between them uses every
// face, eyes, hair, eyebrow, facial-hair and glove choice in every colour composes into
// pictures that are not blank, show skin and gloves, and sit inside their frames (nothing of
// the head cut off at the sides or the top).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "career/AvatarBuilder.h"
#include "career/AvatarContainer.h"
#include "platform/runloop/RunLoop.h"
#include "platform/ui/Window.h"
#include "platform/ui/sdl/OffscreenRenderer.h"
#include "platform/ui/sdl/SdlBackend.h"
#include "shell/controls/RKAvatarView.h"
#include "support/TestSupport.h"

namespace velmora {
namespace {

namespace ui = platform::ui;
using platform::Colour;
using platform::Rect;

constexpr int kColumns = 5;
constexpr double kCell = 72;
constexpr double kGap = 2;
constexpr int kSamples = 45;  // lcm of the part counts (9 hair, 5 colours) covers every pairing used below
const Colour kBackdrop = Colour::rgba(0, 0, 255, 255);

// Sample k: every index of every part comes round, each hair style in every colour.
std::shared_ptr<AvatarContainer> sample(int k) {
    const auto colour = [](int v) { return static_cast<uint64_t>(v % AvatarBuilder::kColourCount); };
    return AvatarBuilder::buildAvatarFace(k % 6, (k / 6) % 6, k % 9, colour(k / 9), k % 2, colour(k + 1),
                                          k % 8, colour(k + 2), k % 10, 0);
}

Rect cellFrame(int k) {
    return {{kGap + (k % kColumns) * (kCell + kGap), kGap + (k / kColumns) * (kCell + kGap)}, {kCell, kCell}};
}

bool isBackdrop(const ui::OffscreenRenderer::Pixel& p) {
    return p.r < 8 && p.g < 8 && p.b > 247;
}

struct Coverage {
    int drawn = 0, total = 0;
    bool touchesLeft = false, touchesRight = false, touchesTop = false;
};

Coverage coverageOf(const ui::OffscreenRenderer& renderer, const Rect& cell) {
    Coverage c;
    const int x0 = static_cast<int>(cell.origin.x), y0 = static_cast<int>(cell.origin.y);
    const int size = static_cast<int>(kCell);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            ++c.total;
            if (isBackdrop(renderer.pixelAt(x0 + x, y0 + y))) continue;
            ++c.drawn;
            c.touchesLeft |= x == 0;
            c.touchesRight |= x == size - 1;
            c.touchesTop |= y == 0;
        }
    return c;
}

TEST(AvatarRenderTest, SampleFacesComposeInsideTheirFrames) {
    setenv("VELMORA_RESOURCES", VELMORA_SOURCE_DIR "/resources", 0);
    platform::RunLoop::resetMain();
    ui::SdlBackend::install();
    {
        const int rows = (kSamples + kColumns - 1) / kColumns;
        auto window = std::make_shared<ui::Window>(
            platform::Size{kGap + kColumns * (kCell + kGap), kGap + rows * (kCell + kGap)});
        auto root = std::make_shared<ui::View>(Rect{{0, 0}, window->bounds().size});
        root->setBackgroundColour(kBackdrop);
        window->addSubview(root);
        for (int k = 0; k < kSamples; ++k) {
            // Portraits clip their avatar, as every screen's frame does.
            auto frame = std::make_shared<ui::View>(cellFrame(k));
            frame->setClipsToBounds(true);
            auto avatar = std::make_shared<RKAvatarView>(Rect{{0, 0}, {kCell, kCell}});
            avatar->showAvatar(*sample(k));
            frame->addSubview(avatar);
            root->addSubview(frame);
        }
        platform::RunLoop::main().advance(0.1);

        test::TempDir dir;
        ui::OffscreenRenderer renderer(1);
        ASSERT_TRUE(renderer.renderToPng(*window, dir.path() / "faces.png"));
        for (int k = 0; k < kSamples; ++k) {
            SCOPED_TRACE("sample " + std::to_string(k) + ": " + sample(k)->toSaveString());
            const Coverage c = coverageOf(renderer, cellFrame(k));
            // a head, a torso and two gloves fill much of the frame; a missing layer image
            // or a misplaced layer leaves it mostly empty
            EXPECT_GT(c.drawn * 100, c.total * 35);
            EXPECT_FALSE(c.touchesLeft);
            EXPECT_FALSE(c.touchesRight);
            EXPECT_FALSE(c.touchesTop);
            // skin of the neck under the chin, between the gloves
            const auto neck = renderer.pixelAtPoint(
                {cellFrame(k).origin.x + kCell / 2, cellFrame(k).origin.y + kCell * 0.66});
            EXPECT_FALSE(isBackdrop(neck));
        }
        if (const char* keep = std::getenv("VELMORA_FACES_PNG"))
            std::filesystem::copy_file(dir.path() / "faces.png", keep,
                                       std::filesystem::copy_options::overwrite_existing);
    }
    ui::SdlBackend::uninstall();
    platform::RunLoop::resetMain();
}

}  // namespace
}  // namespace velmora

// The controls gallery drawn off-screen to a PNG: the picture is written and shows the
// controls (not one flat colour).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>

#include "platform/random/RandomSource.h"
#include "platform/runloop/RunLoop.h"
#include "platform/ui/Window.h"
#include "platform/ui/sdl/OffscreenRenderer.h"
#include "platform/ui/sdl/SdlBackend.h"
#include "platform/ui/sdl/SdlFontLibrary.h"
#include "shell/gallery/GalleryViewController.h"
#include "support/TestSupport.h"

namespace velmora {
namespace {

namespace ui = platform::ui;

// Starts the gallery's effects in a window, lets the run loop advance 0.4 seconds and renders one
// frame, then judges it by file size, number of distinct colours and one known spot. The random
// seed is fixed, and the shared fonts and run loop are reset before the window is built and again
// at the end, so that state from other tests does not carry over.
TEST(GalleryRenderTest, DrawsTheGalleryToAPictureThatIsNotBlank) {
    // The last argument, 0, leaves a value already set in the environment in force.
    setenv("VELMORA_RESOURCES", VELMORA_SOURCE_DIR "/resources", 0);
    platform::RunLoop::resetMain();
    platform::RandomSource::cosmetic().seed(21);
    ui::SdlFontLibrary::shared().reset();
    ui::SdlBackend::install();
    {
        // The inner scope destroys the renderer, window and controller before the backend is
        // uninstalled below.
        auto controller = std::make_shared<GalleryViewController>();
        auto window = std::make_shared<ui::Window>(platform::Size{375, 667});
        window->setRootViewController(controller);
        controller->startEffects();
        platform::RunLoop::main().advance(0.4);

        test::TempDir dir;
        const std::filesystem::path file = dir.path() / "gallery.png";
        ui::OffscreenRenderer renderer(1);
        ASSERT_TRUE(renderer.renderToPng(*window, file));
        ASSERT_TRUE(std::filesystem::exists(file));
        EXPECT_GT(std::filesystem::file_size(file), 2000u);
        EXPECT_EQ(renderer.pixelWidth(), 375);

        std::set<uint32_t> colours;
        // Every seventh pixel each way is enough: a width of 375 gives 54 samples a row, from 0 to
        // 371.
        for (int y = 0; y < renderer.pixelHeight(); y += 7)
            for (int x = 0; x < renderer.pixelWidth(); x += 7) {
                const auto p = renderer.pixelAt(x, y);
                // Packs the four channels into one number, so two pixels count as one colour only
                // when all four agree.
                colours.insert(uint32_t{p.r} << 24 | uint32_t{p.g} << 16 | uint32_t{p.b} << 8 | p.a);
            }
        EXPECT_GT(colours.size(), 30u);
        // The left energy bar's red value fill.
        const auto energy = renderer.pixelAtPoint({20, 88});
        EXPECT_GT(energy.r, 200);
        EXPECT_LT(energy.g, 60);
        if (const char* keep = std::getenv("VELMORA_GALLERY_PNG"))
            std::filesystem::copy_file(file, keep, std::filesystem::copy_options::overwrite_existing);
    }
    ui::SdlBackend::uninstall();
    ui::SdlFontLibrary::shared().reset();
    platform::RunLoop::resetMain();
}

}  // namespace
}  // namespace velmora

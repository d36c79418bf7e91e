// The controls gallery: built by name, every control present, effects running headless.
#include <gtest/gtest.h>

#include "ShellUiFixture.h"
#include "platform/ui/ControllerRegistry.h"
#include "platform/ui/HeadlessRenderer.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Window.h"
#include "shell/controls/RKAvatarView.h"
#include "shell/controls/RKButton.h"
#include "shell/controls/RKEnergyBar.h"
#include "shell/controls/RKPunchProgressButton.h"
#include "shell/controls/RKShardProgressBar.h"
#include "shell/effects/KRConfettiView.h"
#include "shell/gallery/GalleryViewController.h"

namespace velmora {
namespace {

namespace ui = platform::ui;

// Creates the gallery screen through the controller registry, puts it in a window and counts its
// controls by walking the view tree. It then starts the effects, moves the clock by hand and draws
// one frame into a headless renderer. The order matters: the class is registered before it is
// created by name, and the effects have run for a while before their state and the drawn frame are
// checked.
class GalleryTest : public test::ShellUiTest {};

template <class T>
size_t countOf(ui::View& root) {
    // The cast also matches classes derived from T, so a count for a base class includes its
    // subclasses. The root itself is counted too.
    size_t n = dynamic_cast<T*>(&root) ? 1 : 0;
    for (const auto& child : root.subviews()) n += countOf<T>(*child);
    return n;
}

TEST_F(GalleryTest, ShowsEveryControlAndRunsItsEffects) {
    GalleryViewController::registerClass();
    auto controller = std::dynamic_pointer_cast<GalleryViewController>(
        ui::ControllerRegistry::create(GalleryViewController::kClassName));
    // Covers both a failed creation and a screen of another class, since the cast gives null for
    // either. The lines below would dereference it.
    ASSERT_NE(controller, nullptr);
    auto window = std::make_shared<ui::Window>(platform::Size{375, 667});
    window->setRootViewController(controller);
    ui::View& root = controller->view();
    EXPECT_EQ(countOf<RKProgressBar>(root),
              7u);  // plain, image, two in the maxed bar, underlay, two shard bars
    EXPECT_EQ(countOf<RKShardProgressBar>(root), 2u);
    EXPECT_EQ(countOf<RKEnergyBar>(root), 2u);
    EXPECT_EQ(countOf<RKButton>(root), 1u);
    EXPECT_EQ(countOf<RKPunchProgressButton>(root), 1u);
    EXPECT_EQ(countOf<RKAvatarView>(root), 1u);
    EXPECT_EQ(countOf<KRConfettiView>(root), 1u);

    controller->startEffects();
    // Thirty frames of 1/60 s make half a second, long enough for the bars to drain while the
    // confetti and flashes are still running.
    for (int frame = 0; frame < 30; ++frame) {
        controller->stepEnergyBars();
        advance(1.0 / 60);
    }
    EXPECT_LT(controller->leftEnergy()->getCurrentPercent(), 0.4);
    // The underlay trails the bar as it falls, so midway it must still show more.
    EXPECT_GT(controller->leftEnergy()->getCurrentUnderlayPercent(),
              controller->leftEnergy()->getCurrentPercent());
    EXPECT_GT(controller->confetti()->emitter()->pieceCount(), 0u);
    EXPECT_TRUE(controller->flashes()->isFlashing());
    EXPECT_TRUE(controller->avatar()->headView().layer().hasAnimations());

    ui::HeadlessRenderer renderer;
    window->frameStep(&renderer);
    EXPECT_EQ(renderer.frames(), 1u);
    EXPECT_GT(renderer.lastFrame().images, 20u);  // face layers, gloves, particles, flashes
    EXPECT_GT(renderer.lastFrame().texts, 5u);
}

}  // namespace
}  // namespace velmora

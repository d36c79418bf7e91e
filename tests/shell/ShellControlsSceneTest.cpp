// The controls made from scene descriptions build the same parts as those made in code, with
// the scene's own subviews arriving after creation.
#include <gtest/gtest.h>

#include <algorithm>

#include "ShellUiFixture.h"
#include "platform/ui/SceneLoader.h"
#include "shell/controls/RKAvatarView.h"
#include "shell/controls/RKButton.h"
#include "shell/controls/RKProgressUnderlayBar.h"
#include "shell/controls/RKPunchProgressButton.h"
#include "shell/controls/ShellControls.h"
#include "shell/effects/KRConfettiView.h"

namespace velmora {
namespace {

namespace ui = platform::ui;

// Adds to the shell's UI fixture a way to build one control from scene JSON. The controls are
// registered in SetUp(), before any test calls build(), because the scenes name them by type.
class ShellControlsSceneTest : public test::ShellUiTest {
protected:
    void SetUp() override {
        ShellUiTest::SetUp();
        ShellControls::registerAll();
    }
    std::shared_ptr<ui::View> build(const std::string& json) {
        std::vector<std::string> problems;
        auto view = ui::SceneLoader::buildFromText(json, nullptr, problems);
        // A reported problem fails the test but does not stop it, and the view is returned as it
        // is. Callers therefore cast it and assert that the result is not null.
        EXPECT_TRUE(problems.empty()) << (problems.empty() ? "" : problems.front());
        return view;
    }
};

TEST_F(ShellControlsSceneTest, SceneButtonGetsItsOverlayOnTopAndAColour) {
    auto view = build(R"({"type": "RKButton", "frame": [0, 0, 120, 40], "subviews": [
        {"type": "View", "tag": 5001, "frame": [4, 4, 32, 32], "backgroundColor": "black"},
        {"type": "ImageView", "tag": 5002, "frame": [8, 8, 24, 24]},
        {"type": "Label", "tag": 5003, "frame": [40, 0, 80, 40], "text": "GO"}]})");
    auto* button = dynamic_cast<RKButton*>(view.get());
    ASSERT_NE(button, nullptr);
    // The overlay must come after the three subviews from the scene, or they would be drawn over
    // it.
    EXPECT_EQ(button->subviews().back().get(), &button->getOverlay());
    const auto& colours = RKButton::randomColours();
    // The colour is picked at random, so the test asks only that it is one of the set.
    EXPECT_NE(std::find(colours.begin(), colours.end(), button->getIconView()->backgroundColour()),
              colours.end());
    button->layoutIfNeeded();
    EXPECT_EQ(button->getOverlay().frame(), (platform::Rect{{0, 0}, {120, 40}}));
}

TEST_F(ShellControlsSceneTest, ScenePunchButtonKeepsItsOverlayAtIndexTen) {
    std::string subviews;
    // Every piece ends in a comma and the closing piece below has none, which keeps the array
    // valid JSON.
    for (int tag = 1000; tag <= 1007; ++tag)
        subviews += R"({"type": ")" + std::string(tag == 1000 ? "View" : "Label") + R"(", "tag": )" +
                    std::to_string(tag) + "},";
    subviews += R"({"type": "View", "tag": 1}, {"type": "View", "tag": 2}, {"type": "View", "tag": 3})";
    auto view = build(R"({"type": "RKPunchProgressButton", "frame": [0, 0, 100, 80], "subviews": [)" +
                      subviews + "]}");
    auto* button = dynamic_cast<RKPunchProgressButton*>(view.get());
    ASSERT_NE(button, nullptr);
    // Tags 1000 to 1007 and 1 to 3 make eleven scene subviews, and the overlay is the twelfth. At
    // index 10 it has one view left above it.
    ASSERT_EQ(button->subviews().size(), 12u);
    EXPECT_EQ(button->subviews()[10].get(), &button->overlay());
    button->layoutIfNeeded();
    EXPECT_EQ(button->overlay().frame(), (platform::Rect{{0, 0}, {100, 80}}));  // covers the whole button
    button->setPercent(0.5);
    // At 0.5 the overlay's top moves down by half of the 80 points, leaving the lower 40 covered.
    EXPECT_EQ(button->overlay().frame(), (platform::Rect{{0, 40}, {100, 40}}));
}

TEST_F(ShellControlsSceneTest, SceneUnderlayBarStartsFullAndEachFillFollowsTheBarsSize) {
    auto bar = std::dynamic_pointer_cast<RKProgressUnderlayBar>(
        build(R"({"type": "RKProgressUnderlayBar", "frame": [0, 0, 102, 12]})"));
    ASSERT_NE(bar, nullptr);
    bar->layoutIfNeeded();
    // The full fill is 4 points smaller than the bar each way: 102 gives 98 and 12 gives 8.
    EXPECT_EQ(bar->fill().frame(), (platform::Rect{{1, 1}, {98, 8}}));
    EXPECT_EQ(bar->underlay().frame(), (platform::Rect{{1, 1}, {98, 8}}));
    bar->setProgressBar(0.5);
    // The bar grows after the progress was set, so the layout has to work from the kept value. The
    // widths fit (width - 2) * progress - 2: 200 * 0.5 - 2 = 98 for the fill and 200 - 2 = 198 for
    // the underlay. A fill left at the old size would be 48 wide.
    bar->setFrame({{0, 0}, {202, 12}});
    bar->layoutIfNeeded();
    EXPECT_DOUBLE_EQ(bar->fill().frame().size.width, 98);       // set: half of the new track
    EXPECT_DOUBLE_EQ(bar->underlay().frame().size.width, 198);  // not yet set: still full
}

TEST_F(ShellControlsSceneTest, SceneAvatarAndConfetti) {
    auto avatar = std::dynamic_pointer_cast<RKAvatarView>(
        build(R"({"type": "RKAvatarView", "frame": [0, 0, 80, 120]})"));
    ASSERT_NE(avatar, nullptr);
    avatar->layoutIfNeeded();
    // The glove has the avatar's full size but starts halfway down, at 60 of 120, so it reaches
    // past the lower edge.
    EXPECT_EQ(avatar->leftGlove().frame(), (platform::Rect{{0, 60}, {80, 120}}));
    EXPECT_EQ(avatar->layerView(RKAvatarView::Face).frame(), (platform::Rect{{0, 0}, {80, 120}}));
    // A scene giving nothing but the type must still build, with no colours set.
    auto confetti = std::dynamic_pointer_cast<KRConfettiView>(build(R"({"type": "KRConfettiView"})"));
    ASSERT_NE(confetti, nullptr);
    EXPECT_TRUE(confetti->colours.empty());
}

}  // namespace
}  // namespace velmora

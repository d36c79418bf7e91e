// The face avatar: layers and images, the idle bob, knockdown and get-up, hit words and
// damage marks.
#include <gtest/gtest.h>

#include "ShellUiFixture.h"
#include "career/AvatarContainer.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "shell/controls/RKAvatarView.h"

namespace velmora {
namespace {

namespace ui = platform::ui;
using platform::Rect;

// The view is 100 x 200, so 1% is 1 point across and 2 points down; the limits in the tests below
// come from these shares. Homes are centres, the resting places that the idle bob, the knockdown
// and the get-up are measured from. The tests read center() for the model and shownCentre() for
// what is on screen.
class RKAvatarViewTest : public test::ShellUiTest {
protected:
    std::shared_ptr<RKAvatarView> avatar = std::make_shared<RKAvatarView>(Rect{{0, 0}, {100, 200}});
    // Gives an empty name for a view without an image, so a missing picture fails the comparison
    // instead of dereferencing null.
    static std::string imageName(const ui::ImageView& v) { return v.image() ? v.image()->name() : ""; }
};

TEST_F(RKAvatarViewTest, BuildsHeadLayersBehindTheGloves) {
    ASSERT_EQ(avatar->subviews().size(), 2u);
    EXPECT_EQ(avatar->subviews()[0].get(), &avatar->headView());
    EXPECT_EQ(avatar->subviews()[1].get(), &avatar->frontView());
    const auto& layers = avatar->headView().subviews();
    // The Layer values double as positions in the head view's subviews, so the order of the enum
    // is the stacking order from back to front. Reordering one without the other breaks this loop.
    ASSERT_EQ(layers.size(), 7u);
    for (int i = 0; i < RKAvatarView::LayerCount; ++i) {
        EXPECT_EQ(layers[static_cast<size_t>(i)].get(),
                  &avatar->layerView(static_cast<RKAvatarView::Layer>(i)));
        EXPECT_EQ(avatar->layerView(static_cast<RKAvatarView::Layer>(i)).contentMode(),
                  ui::ContentMode::AspectFit);
        EXPECT_EQ(layers[static_cast<size_t>(i)]->frame(), (Rect{{0, 0}, {100, 200}}));
    }
    EXPECT_FALSE(avatar->headView().isUserInteractionEnabled());
    // The gloves are as large as the view but start halfway down it, at 100, and the right one
    // sits another 10% of the height lower, at 120.
    EXPECT_EQ(avatar->leftGlove().frame(), (Rect{{0, 100}, {100, 200}}));
    EXPECT_EQ(avatar->rightGlove().frame(), (Rect{{0, 120}, {100, 200}}));
    // The left glove's centre is 100 + 200 / 2 = 200.
    EXPECT_EQ(avatar->leftGloveHome(), (platform::Point{50, 200}));
    // The offset is a share of the height, 0.1 x 200 = 20, and has to move the homes as well as
    // the frames: the right glove's centre goes from 220 to 240. Otherwise the next animation
    // would return the gloves to their old place.
    avatar->addGlovesYOffsetPercent(0.1);
    EXPECT_EQ(avatar->leftGlove().frame(), (Rect{{0, 120}, {100, 200}}));
    EXPECT_EQ(avatar->rightGloveHome(), (platform::Point{50, 240}));
    // Each face has its own strongest mark and its own health level at which marks begin, so tests
    // can rely on these ranges but not on exact values.
    EXPECT_GE(avatar->damageMaxAlpha(), 0.25);
    EXPECT_LT(avatar->damageMaxAlpha(), 0.75);
    EXPECT_GT(avatar->damageStart(), 0.4);
    EXPECT_LE(avatar->damageStart(), 0.8);
}

TEST_F(RKAvatarViewTest, ShowsEveryPartOfTheFace) {
    // 0.1 lies below the lowest possible starting level, which is above 0.4, so marks appear on
    // whatever face was made.
    avatar->handleDamageBasedOnHealthPercentRemaining(0.1);
    ASSERT_TRUE(avatar->isDamageShown());
    // Hair, eyebrows and facial hair take a style and a colour each: 3 and 3 give HairRed3, 1 and
    // 2 give EyeBrowLightBrown1, 4 and 4 give FacialHairBlonde4. The 9 serves both gloves.
    avatar->showAvatar(AvatarContainer(1, 2, 3, 3, 1, 2, 4, 4, 9, 0));
    EXPECT_EQ(imageName(avatar->layerView(RKAvatarView::Face)), "Face1.png");
    EXPECT_EQ(imageName(avatar->layerView(RKAvatarView::Eyes)), "Eyes2.png");
    EXPECT_EQ(imageName(avatar->layerView(RKAvatarView::Hair)), "HairRed3.png");
    EXPECT_EQ(imageName(avatar->layerView(RKAvatarView::Eyebrow)), "EyeBrowLightBrown1.png");
    EXPECT_EQ(imageName(avatar->layerView(RKAvatarView::FacialHair)), "FacialHairBlonde4.png");
    EXPECT_EQ(imageName(avatar->layerView(RKAvatarView::Tattoo)), "Tattoo0.png");
    EXPECT_EQ(imageName(avatar->leftGlove()), "GlovesLeft9.png");
    EXPECT_EQ(imageName(avatar->rightGlove()), "GlovesRight9.png");
    EXPECT_FALSE(avatar->isDamageShown());  // a new face starts unmarked
    EXPECT_EQ(avatar->layerView(RKAvatarView::Damage).image(), nullptr);
    avatar->showAvatar(AvatarContainer(42, 0, 0, 9, 0, 0, 0, 0, 0, 0));  // unknown index and colour
    // The layers held pictures from the face before, so null here means that an unknown part
    // clears its layer and does not leave the old picture behind.
    EXPECT_EQ(avatar->layerView(RKAvatarView::Face).image(), nullptr);
    EXPECT_EQ(avatar->layerView(RKAvatarView::Hair).image(), nullptr);
}

TEST_F(RKAvatarViewTest, DamageMarksStartAtTheFacesOwnLevelAndNeverFade) {
    const double start = avatar->damageStart();
    // The comparison is strict: health exactly at the starting level shows nothing, and the
    // slightest amount below it does.
    avatar->handleDamageBasedOnHealthPercentRemaining(start);
    EXPECT_FALSE(avatar->isDamageShown());
    avatar->handleDamageBasedOnHealthPercentRemaining(start - 0.001);
    ASSERT_TRUE(avatar->isDamageShown());
    const std::string& name = avatar->damageImageName();
    EXPECT_TRUE(name == "Damage0" || name == "Damage1" || name == "Damage2" || name == "Damage3") << name;
    ui::ImageView& damage = avatar->layerView(RKAvatarView::Damage);
    // Marks fade in from nothing. Just 0.001 below the level, the alpha is at most 0.75 x 0.001 /
    // 0.4, about 0.002.
    EXPECT_LT(damage.alpha(), 0.01);

    // Alpha grows in a straight line from 0 at the starting level to the maximum at zero health.
    // With a level of 0.6 and a maximum of 0.5, health 0.3 gives 0.5 x (1 - 0.3 / 0.6) = 0.25.
    const double at = [&](double h) { return avatar->damageMaxAlpha() * (1 - h / start); }(0.3);
    avatar->handleDamageBasedOnHealthPercentRemaining(0.3);
    EXPECT_NEAR(damage.alpha(), at, 1e-6);
    avatar->handleDamageBasedOnHealthPercentRemaining(0.6);  // health back up: marks stay
    EXPECT_NEAR(damage.alpha(), at, 1e-6);
    // Going below the lowest health so far, 0.3, strengthens the marks again.
    avatar->handleDamageBasedOnHealthPercentRemaining(0.2);
    EXPECT_GT(damage.alpha(), at);
    EXPECT_EQ(avatar->damageImageName(), name);  // one mark per face
    avatar->handleDamageBasedOnHealthPercentRemaining(0);
    EXPECT_NEAR(damage.alpha(), avatar->damageMaxAlpha(), 1e-6);
}

TEST_F(RKAvatarViewTest, IdleBobSwaysHeadAndGlovesWithoutEnd) {
    // The home is read before the bob starts, because starting it moves the model centre at once.
    const platform::Point head = avatar->headHome();
    avatar->startBodyAnim();
    avatar->startGloveAnim();
    const platform::Point moved = avatar->headView().center();
    // The head may sway up to 2% of the width to either side, 2 points, and sinks between 0.5% and
    // 1% of the height, 1 to 2 points.
    EXPECT_LE(std::abs(moved.x - head.x), 100 * 0.02 + 1e-9);
    EXPECT_GE(moved.y - head.y, 200 * 0.005 - 1e-9);  // always downward
    EXPECT_LE(moved.y - head.y, 200 * 0.01 + 1e-9);
    EXPECT_NEAR(avatar->leftGlove().transform().a, RKAvatarView::kGloveIdleScale, 1e-12);
    // Two minutes is far longer than one bob, so animations that are still present must be
    // repeating.
    advance(120);
    EXPECT_TRUE(avatar->headView().layer().hasAnimations());
    EXPECT_TRUE(avatar->leftGlove().layer().hasAnimations());
    EXPECT_TRUE(avatar->rightGlove().layer().hasAnimations());
    const double y1 = shownCentre(avatar->headView()).y;
    advance(0.6);
    EXPECT_NE(shownCentre(avatar->headView()).y, y1);
}

TEST_F(RKAvatarViewTest, KnockdownDropsTheGlovesAndGetUpBringsThemHome) {
    avatar->startBodyAnim();
    avatar->startGloveAnim();
    advance(3);
    avatar->knockdownAnim();
    // The head stops at once, with no time passed, whereas the gloves may wait before they fall.
    EXPECT_FALSE(avatar->headView().layer().hasAnimations());
    advance(1.0);  // at most 0.5 s of delay and 0.5 s of fall
    for (ui::ImageView* glove : {&avatar->leftGlove(), &avatar->rightGlove()}) {
        const platform::Point home =
            glove == &avatar->leftGlove() ? avatar->leftGloveHome() : avatar->rightGloveHome();
        // The fall is half the view's height, 100 points, plus up to 1% of the height, 2 points.
        EXPECT_GE(shownCentre(*glove).y, home.y + 100);
        EXPECT_LE(shownCentre(*glove).y, home.y + 100 + 2 + 1e-9);
        EXPECT_FALSE(glove->layer().hasAnimations());
    }
    avatar->getUpAnim();
    advance(1.0);
    // The get-up has to end by starting the bob again; without that the face would stay still
    // after the first knockdown.
    EXPECT_TRUE(avatar->leftGlove().layer().hasAnimations());  // bobbing again
    EXPECT_TRUE(avatar->headView().layer().hasAnimations());
    // The model centre may be off its home by the bob's own 2 points but no more, so nothing of
    // the fall is left over.
    EXPECT_LE(std::abs(avatar->leftGlove().center().y - avatar->leftGloveHome().y), 2 + 1e-9);
    EXPECT_LE(std::abs(avatar->headView().center().y - avatar->headHome().y), 2 + 1e-9);
}

TEST_F(RKAvatarViewTest, AKnockdownDuringTheGetUpKeepsTheGlovesDown) {
    avatar->knockdownAnim();
    advance(1.0);
    avatar->getUpAnim();
    advance(0.1);
    // Only 0.1 s into the get-up, its return home and the bob that follows are still to come. The
    // second knockdown must cancel both.
    avatar->knockdownAnim();
    // 1.5 s covers the longest delay and fall, and is also long enough for a get-up that was not
    // cancelled to have started the bob and been caught here.
    advance(1.5);
    EXPECT_FALSE(avatar->leftGlove().layer().hasAnimations());
    EXPECT_FALSE(avatar->headView().layer().hasAnimations());
    EXPECT_GE(avatar->leftGlove().center().y, avatar->leftGloveHome().y + 100 - 1e-9);
}

TEST_F(RKAvatarViewTest, GetUpWithoutAKnockdownReturnsHomeAndBobs) {
    // No state from an earlier knockdown is needed: the gloves are at home already and the call
    // still ends in the bob.
    avatar->getUpAnim();
    advance(1.0);
    EXPECT_TRUE(avatar->headView().layer().hasAnimations());
    EXPECT_TRUE(avatar->rightGlove().layer().hasAnimations());
}

TEST_F(RKAvatarViewTest, HitWordsShowTheMessageOverTheDamage) {
    // A damage of 0 leaves out the number line, so the label reads just MISS.
    avatar->hitAnimationMsg("MISS", 0, platform::colours::red, platform::colours::white,
                            platform::colours::black, 0.75);
    // The first colour is the number's and the second the message's, as the style checks below
    // show: red for 12,345 and yellow for HIT.
    avatar->hitAnimationMsg("HIT", 12345, platform::colours::red, platform::colours::yellow,
                            platform::colours::black, 0.75);
    const auto& front = avatar->frontView().subviews();
    ASSERT_EQ(front.size(), 4u);  // the gloves, then the words above them
    auto* miss = dynamic_cast<ui::Label*>(front[2].get());
    auto* hit = dynamic_cast<ui::Label*>(front[3].get());
    ASSERT_TRUE(miss && hit);
    EXPECT_EQ(miss->text(), "MISS");
    EXPECT_EQ(hit->text(), "HIT\n12,345");
    EXPECT_EQ(hit->frame(), (Rect{{0, 0}, {100, 200}}));
    // 0 means no limit on lines; with a limit of one the number after the line break would not be
    // shown.
    EXPECT_EQ(hit->numberOfLines(), 0);
    EXPECT_DOUBLE_EQ(shownAlpha(*hit), 0.8);
    const auto messageStyle = hit->styledText().attributesAt(0);
    EXPECT_EQ(messageStyle.font, (platform::Font{"BigNoodleTitling", 20}));
    EXPECT_EQ(messageStyle.foreground, platform::colours::yellow);
    // HIT and the line break take positions 0 to 3, so position 5 is inside the number.
    const auto damageStyle = hit->styledText().attributesAt(5);
    EXPECT_EQ(damageStyle.font, (platform::Font{"AvenirNextCondensed-DemiBold", 30}));
    EXPECT_EQ(damageStyle.foreground, platform::colours::red);
    advance(0.8);
    // Both labels remove themselves after their 0.75 s, which leaves the two gloves. The raw label
    // pointers above must not be used from here on.
    EXPECT_EQ(avatar->frontView().subviews().size(), 2u);
}

}  // namespace
}  // namespace velmora

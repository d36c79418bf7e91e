// The achievements screen: the grid's three states and its repeating trophies, a claim that
// pays once with its sounds and particles and is still claimed after the career is saved and
// continued, and the reputation sent to the local leaderboard.
#include "HubScreenFixture.h"
#include "career/AbilityLevel.h"
#include "career/Achievement.h"
#include "career/BoxingAbilities.h"
#include "career/UserAchievements.h"
#include "career/UserBoxer.h"
#include "careerscreens/AchievementViewController.h"
#include "platform/leaderboard/LocalLeaderboard.h"
#include "shell/effects/GfxHelper.h"

namespace velmora::test {

// Earns achievements directly in the career, then checks the grid's cells and claims rewards by
// tapping them. Achievement ids start at 1 and grid items at 0, so id 23 is item 22. Cells are
// read through numeric view tags, which must match the ones the screen gives its cells. The later
// tests follow a claim through payment, saving and loading, and a score from the abilities to the
// leaderboard entry.
class AchievementsScreenTest : public HubScreenTest {
protected:
    AchievementViewController* openAchievements() {
        return showAlone<AchievementViewController>(GameViewFactory::achievementView());
    }
    UserAchievements& all() { return *career().userAchievements(); }
    static platform::ui::ImageView* trophy(platform::ui::View* cell) {
        return dynamic_cast<platform::ui::ImageView*>(cell->viewWithTag(102));
    }
    // A view counts as spinning while its layer holds an animation under the rotation key, so no
    // time has to pass. The tag must exist in the cell, as the view is used without a null check.
    static bool spinning(platform::ui::View* cell, int tag) {
        return cell->viewWithTag(tag)->layer().animationForKey(GfxHelper::kRotationKey) != nullptr;
    }
};

TEST_F(AchievementsScreenTest, TheGridShowsEachStateAndTrophiesRepeatEveryTwentyTwo) {
    all().achievementGained(23);  // the 23rd item, grid index 22
    auto* screen = openAchievements();
    ASSERT_EQ(screen->achievements().size(), 60u);
    EXPECT_EQ(labelText(outletOfTop("lblCount")), "1/60");

    auto* waiting = itemCell("collAchievements", 22);
    ASSERT_NE(waiting, nullptr);
    // The images repeat after 22 items: item 22 gives 22 % 22 = 0, the same first trophy as item
    // 0.
    EXPECT_EQ(trophy(waiting)->image()->name(), "Trophy01");
    EXPECT_EQ(text(waiting, 101), LanguageHelper::get("Achieve_TapHere"));
    EXPECT_TRUE(spinning(waiting, 103));
    EXPECT_TRUE(spinning(waiting, 104));
    EXPECT_FALSE(waiting->viewWithTag(103)->isHidden());

    // Item 1 is id 2, which has not been earned, so it shows its title in place of the invitation
    // to tap.
    auto* locked = itemCell("collAchievements", 1);
    EXPECT_EQ(text(locked, 101), UserAchievements::getTitle(2));
    EXPECT_TRUE(locked->viewWithTag(103)->isHidden());
    // Hiding the view is not enough: a locked cell must not carry the animation either.
    EXPECT_FALSE(spinning(locked, 103));
    EXPECT_FALSE(locked->viewWithTag(106)->isHidden());
}

TEST_F(AchievementsScreenTest, AClaimPaysOncePlaysItsSoundsBurstsAndIsKeptAfterContinuing) {
    // This reference serves up to the reload. After it the achievement is looked up again, so the
    // check reads the loaded career.
    const Achievement& medals = *all().getFromType(23);
    // The payout is measured in medals, so the test needs an achievement that rewards them.
    ASSERT_EQ(medals.rewardType(), ACHIEVEMENT_REWARD_MEDALS);
    all().achievementGained(23);
    const int32_t before = career().userBoxer()->medals();
    openAchievements();
    // The count is taken after the screen opens, so sounds from opening it are not counted with
    // the tap's two.
    const size_t effects = effectsPlayed();
    ASSERT_TRUE(tapItem("collAchievements", 22));
    EXPECT_EQ(effectsPlayed(), effects + 2);  // the click, then the claim
    EXPECT_TRUE(lastEffectIs(SoundEffect::LevelUp1));
    EXPECT_EQ(career().userBoxer()->medals(), before + medals.reward());
    auto* screen = topAs<AchievementViewController>();
    // A particle view may exist without being on show, so at least one must have a parent view and
    // be visible.
    EXPECT_TRUE(std::any_of(screen->particles().begin(), screen->particles().end(),
                            [](const auto& p) { return p->superview() != nullptr && !p->isHidden(); }));
    auto* claimed = itemCell("collAchievements", 22);
    EXPECT_EQ(trophy(claimed)->image()->name(), "Trophy01bw");
    EXPECT_EQ(text(claimed, 101), LanguageHelper::get("Achieve_Claimed"));
    EXPECT_TRUE(claimed->viewWithTag(105)->isHidden());

    ASSERT_TRUE(tapItem("collAchievements", 22));  // a second tap explains, and pays nothing
    EXPECT_EQ(dialogText(), UserAchievements::getDesc(23));
    // The total is compared with the one before the first claim, so a second payment would show as
    // twice the reward.
    EXPECT_EQ(career().userBoxer()->medals(), before + medals.reward());

    // The order matters. Saving has to come before the close, and both loads before the career
    // continues, so that the claim checked below comes from the saved data and not from memory.
    ASSERT_TRUE(host.root().saveAll());
    host.close();
    host.dataManager().loadData();
    host.root().loadAll();
    career().continueGame();
    EXPECT_TRUE(all().getFromType(23)->claimed());
    openAchievements();
    EXPECT_EQ(text(itemCell("collAchievements", 22), 101), LanguageHelper::get("Achieve_Claimed"));
}

TEST_F(AchievementsScreenTest, AnUnearnedAchievementIsExplainedNotPaid) {
    openAchievements();
    ASSERT_TRUE(tapItem("collAchievements", 0));
    EXPECT_EQ(dialogText(), UserAchievements::getDesc(1));
    EXPECT_FALSE(all().getFromType(1)->claimed());
    // A null entry is stronger than a zero total: no achievement money has been booked in this
    // career.
    EXPECT_EQ(career().userFinance()->getEntry(FINANCE_ACHIEVEMENT), nullptr);
}

TEST_F(AchievementsScreenTest, AReputationOfZeroGoesToTheLeaderboardAsTenUnderTheBoxersName) {
    platform::LocalLeaderboard::shared().reload();
    // The reputation comes from the ability levels, so putting them all at 0 brings it to zero.
    for (const std::string& key : BoxingAbilities::listOfAbilities(false))
        career().userBoxer()->abilities()->getAbility(key)->setCurrentLevel(0);
    openAchievements();
    // The signed-out case runs first, because signing in below would end it. Its dialog has to be
    // dismissed before the button can be tapped again.
    GameCenterHelper::sharedInstance().setGameCenterEnabled(false);
    ASSERT_TRUE(tapOutlet("btnGameCenter"));  // not signed in: explained, nothing sent
    EXPECT_EQ(dialogText(), LanguageHelper::get("Achieve_GameCentreProbDesc"));
    dismissDialog();

    GameCenterHelper::sharedInstance().authenticateLocalUser(nullptr);
    ASSERT_TRUE(tapOutlet("btnGameCenter"));
    // Both the identifier and the entry are optional values, so each is asserted before it is
    // read.
    const auto id = GameCenterHelper::sharedInstance().leaderboardIdentifier();
    ASSERT_TRUE(id);
    const auto entry = platform::LocalLeaderboard::shared().localPlayerEntry(*id);
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->value, 10);
    EXPECT_EQ(entry->alias, career().userBoxer()->getName());  // the boxer stands for the player
}

}  // namespace velmora::test

// The 60 achievements as a grid of trophies: not yet earned (its title and reward), earned
// and waiting to be claimed (two spinning decorations behind the trophy), or claimed (a grey
// trophy). A tap explains an achievement or claims its reward, once; the leaderboard button
// sends the boxer's reputation to the leaderboard.
#pragma once
#include <memory>
#include <vector>

#include "career/Achievement.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "shell/RKViewController.h"
#include "shell/controls/RKButton.h"
#include "shell/effects/ParticleFactory.h"

namespace velmora {

class UserAchievements;

class AchievementViewController : public RKViewController,
                                  public platform::ui::CollectionViewDataSource,
                                  public platform::ui::CollectionViewDelegate {
public:
    static constexpr uint32_t kTapHereColour = 0xFF5147;
    static constexpr double kInnerSpinSeconds = 10, kOuterSpinSeconds = 20;

    AchievementViewController();

    void viewDidLoad() override;
    void languageSetup() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;

    const std::vector<std::shared_ptr<Achievement>>& achievements() const { return achievements_; }
    const ParticleFactory::Particles& particles() const { return particles_; }

    // Draws a reward of that kind and amount into the icon and label; an unknown kind
    // leaves both as they are, but for the colour.
    static void showUserReward(int32_t rewardType, int32_t reward, platform::ui::ImageView* icon,
                               platform::ui::Label* label, const platform::Colour& textColour);
    void gameCenterPressed();
    void btnBackPressed();

    int numberOfItems(platform::ui::CollectionView& view, int section) override;
    std::shared_ptr<platform::ui::CollectionViewCell> cellForItem(platform::ui::CollectionView& view,
                                                                  platform::ui::IndexPath path) override;
    void didSelectItem(platform::ui::CollectionView& view, platform::ui::IndexPath path) override;

private:
    UserAchievements& achievementsOfCareer() const;
    void claim(const Achievement& achievement, platform::ui::IndexPath path);

    std::vector<std::shared_ptr<Achievement>> achievements_;
    ParticleFactory::Particles particles_;
    platform::ui::Outlet<platform::ui::CollectionView> collAchievements_;
    platform::ui::Outlet<platform::ui::Label> lblTitle_;
    platform::ui::Outlet<platform::ui::Label> lblCount_;
    platform::ui::Outlet<RKButton> btnBack_;
    platform::ui::Outlet<RKButton> btnGameCenter_;
};

}  // namespace velmora

// The opponent list of one fight configuration as cards on a carousel: rank, flag, name,
// stars, reputation, face and, for opponents, what a win would pay (with the hired manager's
// bonus). Pro fights browse the ladder's classes; events show their one roster. Tapping an
// opponent fixes the fight (opponent left, player right) and opens the comparison.
#pragma once
#include <memory>
#include <vector>

#include "career/BoxingPerson.h"
#include "fight/FightConfig.h"
#include "platform/ui/CarouselView.h"
#include "platform/ui/Label.h"
#include "shell/RKViewController.h"
#include "shell/controls/RKButton.h"
#include "shell/controls/RKPanel.h"

namespace velmora {

class StaffManager;

class OpponentViewController : public RKViewController,
                               public platform::ui::CarouselDataSource,
                               public platform::ui::CarouselDelegate {
public:
    static constexpr double kMinCard = 300, kMaxCard = 500, kCardShare = 0.7;
    static constexpr double kScrollSeconds = 1.0;
    static constexpr double kZeroAlpha = 0.25;
    static constexpr int kRankTag = 101, kFlagTag = 102, kNameTag = 103, kStarTag = 104, kRepTag = 105,
                         kAvatarTag = 106, kMoneyTag = 107, kShardOffTag = 108, kShardDefTag = 109,
                         kShardFitTag = 110, kMedalTag = 111, kInjuryTextTag = 107, kInjuryIconTag = 108;

    OpponentViewController();
    ~OpponentViewController() override;

    void setFightConfig(std::shared_ptr<FightConfig> config) override { fightConfig_ = std::move(config); }
    const std::shared_ptr<FightConfig>& fightConfig() const { return fightConfig_; }
    const std::vector<std::shared_ptr<BoxingPerson>>& opponents() const { return opponents_; }

    void viewDidLoad() override;
    void languageSetup() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;

    // The side of every card for a screen: 0.7 of its shorter side, kept within 300 to 500.
    static double getCarouselViewSize(platform::Size screen);
    // Lists the browsed class (or the event roster): `locate` finds the player's card,
    // `animate` scrolls there instead of jumping.
    void viewClassification(bool locate, bool animate);
    // The win purse of an opponent with the manager's bonus; an opponent who pays nothing
    // (not in the list browsed) gives nullptr.
    std::shared_ptr<FightReward> purseFor(const BoxingPerson& opponent) const;
    // Forgets that the list was shown in this run (the first showing scrolls to the player).
    static void resetFirstShow();

    // Carousel.
    int numberOfItemsInCarousel(platform::ui::CarouselView& carousel) override;
    std::shared_ptr<platform::ui::View> carouselViewForItem(
        platform::ui::CarouselView& carousel, int index,
        std::shared_ptr<platform::ui::View> reusing) override;
    double carouselValueForOption(platform::ui::CarouselView& carousel, platform::ui::CarouselOption option,
                                  double defaultValue) override;
    void carouselDidSelectItem(platform::ui::CarouselView& carousel, int index) override;

    void btnNavLeftPressed();
    void btnNavRightPressed();
    void btnNavHomePressed();
    void btnBoxingClassUpPressed();
    void btnBoxingClassDownPressed();
    void btnStaffManagerPressed();

private:
    void refreshManager();
    void changeClass(bool up);
    std::shared_ptr<platform::ui::View> buildCard(const std::shared_ptr<BoxingPerson>& boxer, int index);
    void fillOpponentRewards(platform::ui::View& card, const BoxingPerson& boxer);
    void fillInjury(platform::ui::View& card);

    std::shared_ptr<FightConfig> fightConfig_;
    std::vector<std::shared_ptr<BoxingPerson>> opponents_;
    double carouselViewSize_ = kMinCard;
    const StaffManager* staffManager_ = nullptr;

    platform::ui::Outlet<platform::ui::Label> lblClassificationTitle_, lblCompleted_;
    platform::ui::Outlet<RKButton> btnNavUp_, btnNavDown_, btnStaffManager_;
    platform::ui::Outlet<platform::ui::CarouselView> opponentCarousel_;
    platform::ui::Outlet<platform::ui::View> viewCompleted_;
};

}  // namespace velmora

// The last screen of a fight night: the result, the purse counted up panel by panel, the
// champion badge after beating the head of the roster, and Continue back to where the night
// began (the boxing hub after an event fight, the inbox after a pro fight). It changes
// nothing in the career; the fight was settled before it opened.
#pragma once
#include <array>
#include <memory>

#include "fight/FightConfig.h"
#include "platform/ui/Control.h"
#include "platform/ui/CountingLabel.h"
#include "platform/ui/ImageView.h"
#include "shell/RKViewController.h"
#include "shell/effects/ParticleFactory.h"

namespace velmora {

class PurseViewController : public RKViewController {
public:
    static constexpr double kPopSeconds = 0.5;
    static constexpr double kCountSeconds = 0.5;
    static constexpr double kMoneyAt = 0.05, kShardsAt = 0.15, kMedalsAt = 0.35, kContinueAt = 0.5;
    static constexpr double kReturnDelay = 0.5;
    static constexpr double kPopFromScale = 0.6;

    PurseViewController();

    void setFightConfig(std::shared_ptr<FightConfig> config) override { fightConfig_ = std::move(config); }
    void setShowChamp(bool showChamp) override { showChamp_ = showChamp; }
    void setIsEvent(bool isEvent) override { isEvent_ = isEvent; }
    bool showChamp() const { return showChamp_; }
    bool isEvent() const { return isEvent_; }

    void viewDidLoad() override;
    void languageSetup() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;

    void btnContinuePressed();
    // The view starts small and clear and grows to its size over `seconds`.
    static void popinReward(platform::ui::View* view, double seconds);
    void showSunRays(bool show, double duration);
    // The player's purse as settled; a missing one reads as empty.
    FightReward rewards() const;
    // The screen Continue returns to.
    const char* returnTarget() const;

private:
    void setResultText();
    void introInit();
    void doIntro();
    void doOutro();
    void goBack();
    void countIn(platform::ui::CountingLabel* label, platform::ui::View* panel, int64_t amount);
    template <class Step>
    void later(double seconds, Step step);

    std::shared_ptr<FightConfig> fightConfig_;
    bool showChamp_ = false;
    bool isEvent_ = false;
    bool continued_ = false;
    ParticleFactory::Particles particles_;

    platform::ui::Outlet<platform::ui::ImageView> imgSunray1_, imgSunray2_, imgChamp_;
    platform::ui::Outlet<platform::ui::Label> lblResult_;
    platform::ui::Outlet<platform::ui::View> moneyPanel_, shardOffPanel_, shardDefPanel_, shardFitPanel_,
        shardMedlaPanel_;
    platform::ui::Outlet<platform::ui::CountingLabel> lblMoney_, lblShardOff_, lblShardDef_, lblShardFit_,
        lblShardMedal_;
    platform::ui::Outlet<platform::ui::Control> btnContinue_;
};

}  // namespace velmora

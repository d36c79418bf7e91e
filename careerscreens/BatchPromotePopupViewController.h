// The batch promotion popup: a slider from an ability's level up to the highest level the
// boxer's money and shards of its kind can pay for, what is available and what the chosen
// level costs; Yes pays and promotes level by level, No pays nothing. The money and shards
// shown are those of the moment it came on screen.
#pragma once
#include <cstdint>
#include <string>

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Slider.h"
#include "platform/ui/ViewController.h"
#include "shell/ScreenCareer.h"
#include "shell/ScreenInputs.h"
#include "shell/controls/RKButton.h"

namespace velmora {

class AbilityLevel;

class BatchPromotePopupViewController : public platform::ui::ViewController,
                                        public ScreenInputs,
                                        public ScreenCareer {
public:
    static constexpr uint32_t kShortColour = 0xFF6666;
    static constexpr double kTrackCap = 4, kTrackHeight = 8;
    static constexpr double kDisabledIconAlpha = 0.25;

    BatchPromotePopupViewController();

    void setAbilityKey(const std::string& key) override { abilityKey_ = key; }
    void setYesBlock(Block block) override { yesBlock_ = std::move(block); }
    void setNoBlock(Block block) override { noBlock_ = std::move(block); }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    void initAvailable();
    void initCost();
    void initSlider();
    void refreshSliderValues();
    void sliderChanged();
    // The chosen level: the slider's value rounded, halves away from zero.
    int32_t chosenLevel() const;
    bool canAffordMoney() const;
    bool canAffordShards() const;
    void btnYesPressed();
    void btnNoPressed();
    void doPromotion();

    int64_t avMoney() const { return avMoney_; }
    int32_t avShards() const { return avShards_; }

private:
    int32_t shardType() const;
    // The boxer's ability of the key, looked up at each use; nullptr for an unknown key.
    AbilityLevel* ability() const;
    void close(const Block& block);

    std::string abilityKey_;
    Block yesBlock_, noBlock_;
    int64_t avMoney_ = 0;
    int32_t avShards_ = 0;
    bool closing_ = false;

    platform::ui::Outlet<platform::ui::Label> lblTitle_, lblAvailableTitle_, lblAvailableMoney_,
        lblAvailableShards_, lblCostTitle_, lblCostMoney_, lblCostShards_, lvlLevelCurrent_, lvlLevelNew_;
    platform::ui::Outlet<platform::ui::ImageView> imgAvailableShards_, imgCostShards_;
    platform::ui::Outlet<platform::ui::Slider> sliderLevel_;
    platform::ui::Outlet<RKButton> btnNo_, btnYes_;
};

}  // namespace velmora

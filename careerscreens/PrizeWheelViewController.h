// The daily or hourly reward wheel: eight prizes from a shuffled list on a wheel that turns
// four to eight times and ticks past each section. The prize is fixed, credited and the next
// reward time stored the moment the wheel is spun, so closing the app while it turns (or
// after it stops) neither loses the prize nor lets the player spin again; the claim button
// shows the prize and closes the screen.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "careerscreens/PrizeContainer.h"
#include "platform/ui/DisplayLink.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "shell/RKViewController.h"
#include "shell/controls/RKButton.h"
#include "shell/effects/ParticleFactory.h"

namespace velmora {

class PrizeWheelViewController : public RKViewController {
public:
    static constexpr int kSections = 8;
    static constexpr int kSectionImageTag = 1001;
    static constexpr int32_t kMinTurn = 1440, kMaxTurn = 2880;  // degrees, the upper bound excluded
    static constexpr double kDegreesPerSecond = 360;
    static constexpr int32_t kDaySeconds = 86400, kHourSeconds = 3600;
    static constexpr const char* kRotationKey = "rotationAnimation";
    static constexpr const char* kOverlayKey = "overlayBlink";

    PrizeWheelViewController();

    void setDaily(bool daily) override { daily_ = daily; }
    void setReputation(int32_t reputation) override { reputation_ = reputation; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    void resetWheel();
    void btnSpinPressed();
    void btnClaim();
    void refresh(double seconds);
    void animationDidStop(bool finished);

    // The section under the pointer for a wheel turned by `degrees` (negative: clockwise).
    static int sectionForRotation(double degrees);
    // The section where a spin of `turn` degrees stops, and how long it turns.
    static int sectionForTurn(int32_t turn) { return sectionForRotation(-static_cast<double>(turn)); }
    static double spinSeconds(int32_t turn) { return turn / kDegreesPerSecond; }
    // The section under the pointer now.
    int getSection() const;

    const std::vector<PrizeContainer>& prizes() const { return prizes_; }
    const std::optional<PrizeContainer>& prizeWon() const { return prizeWon_; }
    bool isSpinning() const { return displayLink_ != nullptr; }

private:
    void addRewardsToWheel();
    void scheduleNextReward();
    void showClaim();
    void animateOverlayPreSpin();
    void animateOverlaySpin();

    bool daily_ = true;
    int32_t reputation_ = 0;
    std::vector<PrizeContainer> prizes_;
    std::optional<PrizeContainer> prizeWon_;
    int32_t turn_ = 0;
    int lastSectionTime_ = 0;
    bool claimed_ = false;
    bool claimShown_ = false;
    ParticleFactory::Particles particles_;
    std::unique_ptr<platform::ui::DisplayLink> displayLink_;
    platform::ui::Outlet<platform::ui::Label> lblTitle_;
    platform::ui::Outlet<platform::ui::ImageView> imgPrizeBackground_, imgPrizePointer_, imgPrizeOverlay_;
    platform::ui::Outlet<platform::ui::View> viewWheel_;
    std::vector<platform::ui::Outlet<platform::ui::View>> sections_;
    platform::ui::Outlet<RKButton> btnSpin_, btnClaim_;
};

}  // namespace velmora

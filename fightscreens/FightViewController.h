// The fight screen: the bout between the configuration's left and right fighter, shown and
// driven for its FightSession. The screen holds no fight rules: it feeds the loop the frames
// of its display link and the presses of the player's buttons, and carries out every cue
// the loop gives through FightSessionDelegate. Around the bout it runs the entrance, at most
// one help panel, the round pictures, the knockdown counts and the stoppage fade; each of
// these ends its block exactly once, also when cut short, and the screen going away stops the
// display link, the flashes and everything it scheduled.
#pragma once
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "fight/FightConfig.h"
#include "fight/FightSession.h"
#include "fight/FightSessionDelegate.h"
#include "fight/FrameDriver.h"
#include "platform/ui/CircularProgressView.h"
#include "platform/ui/Control.h"
#include "platform/ui/CountingLabel.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "shell/RKViewController.h"
#include "shell/controls/RKAvatarView.h"
#include "shell/controls/RKEnergyBar.h"
#include "shell/controls/RKPunchProgressButton.h"
#include "shell/effects/CameraFlashHandler.h"

namespace velmora {

class UserSettings;

class FightRoundImage;
class KnockoutCountdown;

class FightViewController : public RKViewController, public FightSessionDelegate {
public:
    static constexpr int kSpecialSlotCount = 6;
    static constexpr int kFirstSpecialTag = 800;
    static constexpr int kSpecialIconTag = 101;
    static constexpr int kSpecialTextTag = 102;
    static constexpr int kFastestSpeed = 32;
    // The three setting buttons.
    static constexpr int kSpeedButtonTag = 901, kAutoButtonTag = 902, kVibrateButtonTag = 903;

    static constexpr double kHealthSeconds = 0.75;
    static constexpr double kResultSeconds = 0.75;
    static constexpr double kSlotFlyOutSeconds = 0.75;
    static constexpr double kSlotFlyOutDistance = 150;
    static constexpr double kAutoWarningSeconds = 0.25;
    static constexpr double kFadeOutSeconds = 1.0;
    static constexpr double kFadeOutScale = 0.7;

    // The entrance: when each part starts (from the screen's appearing) and how long it lasts.
    static constexpr double kIntroFaceSeconds = 1.0;
    static constexpr double kIntroSlotSeconds = 1.0 / 3;
    static constexpr double kIntroBackgroundDelay = 0.5, kIntroBackgroundSeconds = 1.0;
    static constexpr double kIntroPanelDelay = 0.5, kIntroPanelSeconds = 0.5;
    static constexpr double kIntroChargeSeconds = 1.0;
    static constexpr double kIntroCenterBarDelay = 0.6, kIntroRoundLabelSeconds = 0.25;
    static constexpr double kIntroVsDelay = 1.1;

    static constexpr uint32_t kRed = 0xFF0000, kYellow = 0xFFFF00, kWhite = 0xFFFFFF;
    static constexpr uint32_t kSlotInUse = 0xFF6666, kSlotAvailable = 0x2EB82E;

    static constexpr const char* kHelpFight = "HELP_POPUP_FIGHT";
    static constexpr const char* kHelpFightAuto = "HELP_POPUP_FIGHT_AUTO";
    static constexpr const char* kHelpFightSpecial = "HELP_POPUP_FIGHT_SPECIAL";

    using FrameDriverFactory = std::function<std::shared_ptr<FrameDriver>()>;

    FightViewController();
    ~FightViewController() override;

    // --- Inputs ---
    void setFightConfig(std::shared_ptr<FightConfig> config) override { fightConfig_ = std::move(config); }
    const std::shared_ptr<FightConfig>& fightConfig() const { return fightConfig_; }
    // Where the bout's frames come from (the display link unless replaced, e.g. to record them).
    void setFrameDriverFactory(FrameDriverFactory factory) { frameDriverFactory_ = std::move(factory); }

    // --- Screen lifecycle ---
    void viewDidLoad() override;
    void languageSetup() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    const std::shared_ptr<FightSession>& session() const { return session_; }

    // --- Actions ---
    void punchPressed(FightSide side, PunchType punch);
    void btnSpecialPressed(platform::ui::Control& slot);
    void btnGameSpeedPressed();
    void btnAutoPressed();
    void btnVibratePressed();
    // The next speed of the speed button: a stored value off the list counts as the nearest
    // speed below it first.
    static int nextFightSpeed(int stored);

    // --- The entrance and the help panel ---
    void introInit();
    void doIntroAnimation();
    void startTheFightWithHelpMessages();
    // The first help panel of the fight the player has not hidden: the fight, auto-play, then
    // (only with specials) the specials panel; none when all are hidden.
    static std::optional<std::string> helpKeyToShow(const std::function<bool(const std::string&)>& hidden,
                                                    size_t playerSpecials);

    // --- FightSessionDelegate ---
    void setFightButtonsEnabled(bool enabled) override;
    void startDisplayLink() override {}
    void stopDisplayLink() override {}
    void refreshLeftDetails(const Fighter& fighter) override;
    void refreshRightDetails(const Fighter& fighter) override;
    void refreshRoundDetails() override;
    void refreshGameSpeedButton() override;
    void refreshAutoButton() override;
    void refreshVibrateButton() override;
    void refreshPunchButtons(const Fighter& left, const Fighter& right) override;
    void refreshAllSpecials(bool initial) override;
    void animateRoundImage(int round, FightBlock completion) override;
    void highlightLabel(FightSide energyLabelSide, float duration, float delay) override;
    void refreshLeftDamageBar() override;
    void refreshRightDamageBar() override;
    void showAvatarAction(PunchResultType result, float damage, float remainingDamagePercent,
                          FightSide avatarSide) override;
    void showButtonAction(PunchResultType result, FightSide side, PunchType punch, bool fullSize) override;
    void vibrateIfEnabled(int strength) override;
    void refreshEnergyBars() override;
    void playFightSound(FightSound sound) override;
    void startNormalFlashes() override;
    void startKnockdownFlashes() override;
    void stopFlashes() override;
    void showKnockdownCount(const Fighter& fighter, int count, float durationPerCount,
                            FightBlock completion) override;
    void fadeOutLoser(const Fighter& fighter, FightBlock completion) override;
    void showScorecardScreen() override;
    void showFightStatsScreen() override;
    void flashAutoPlayWarning() override;
    void showPunchUnavailable(const Fighter& fighter, const FighterPunch& punch) override;
    void flashPunchButton(const Fighter& fighter, const FighterPunch& punch) override;
    void showKnockdown(const Fighter& fighter) override;
    void showGetUp(const Fighter& fighter) override;

    // --- The screen's views by fighter ---
    // nullptr for a fighter of another bout, a punch not of the fighter or a missing outlet.
    RKAvatarView* getFighterAvatar(const Fighter& fighter);
    RKPunchProgressButton* getPunchButton(const Fighter& fighter, const FighterPunch& punch);
    RKPunchProgressButton* getPunchButton(FightSide side, PunchType punch);
    // The six slots of a side, by tag 800 to 805 (nullptr where one is missing).
    std::array<platform::ui::Control*, kSpecialSlotCount> getSpecialViews(FightSide side);
    platform::ui::View* faceContainer(FightSide side);
    platform::ui::Label* energyFlashLabel(FightSide side);

    // What the screen is running on the bout's behalf (for tests).
    const std::shared_ptr<KnockoutCountdown>& countdown() const { return countdown_; }
    const std::shared_ptr<FightRoundImage>& roundImage() const { return roundImage_; }
    CameraFlashHandler* flashHandler() const { return flashes_.get(); }

private:
    UserSettings* settings() const;
    // One half of the screen.
    struct SidePanel {
        platform::ui::Outlet<platform::ui::View> viewFighter;
        // The panel's translucent backing, part of the still backdrop kept as one picture;
        // it slides in with the panel.
        platform::ui::Outlet<platform::ui::View> backing;
        platform::ui::Outlet<platform::ui::ImageView> imgFlag;
        platform::ui::Outlet<platform::ui::Label> lblName;
        platform::ui::Outlet<platform::ui::View> viewAvatar;
        platform::ui::Outlet<RKAvatarView> avatar;
        platform::ui::Outlet<platform::ui::CircularProgressView> circleDamage;
        platform::ui::Outlet<platform::ui::CircularProgressView> circleUnderlay;
        platform::ui::Outlet<platform::ui::CountingLabel> lblDmgCounter;
        platform::ui::Outlet<platform::ui::Label> lblEnergyTitle;
        platform::ui::Outlet<platform::ui::Label> lblEnergyTitleFlash;
        platform::ui::Outlet<RKEnergyBar> barEnergy;
        std::array<platform::ui::Outlet<RKPunchProgressButton>, kPunchTypeCount> buttons;
        platform::ui::Outlet<platform::ui::View> viewSpecialParent;
    };

    void declareSide(SidePanel& panel, const std::string& side);
    // The panel and its backing, which slide in together.
    std::array<platform::ui::View*, 2> slidingParts(FightSide side);
    SidePanel& panel(FightSide side) { return side == FightSide::Left ? left_ : right_; }
    std::optional<FightSide> sideOf(const Fighter& fighter) const;
    Fighter* fighter(FightSide side) const;
    void createSession();
    void musicIn();
    void musicOut();
    // Stops everything the bout runs on the screen; cut-short animations end their blocks.
    void teardown();

    void refreshDetails(FightSide side, const Fighter& fighter);
    void refreshDamageBar(FightSide side);
    void refreshPunchButtons(FightSide side, const Fighter& fighter);
    void refreshSpecials(FightSide side, Fighter& fighter, bool initial);
    void refreshSpecialView(platform::ui::Control& slot, FighterSpecial& special, bool initial,
                            FightSide side, bool user);
    void flySlotOut(platform::ui::Control& slot, FightSide side);
    void refreshEnergy(FightSide side);
    void refreshToggle(platform::ui::Label* value, bool on);
    void initCircleBars(platform::ui::CircularProgressView* ring,
                        platform::ui::CircularProgressView* underlay);
    static void setDamageBars(platform::ui::CircularProgressView* ring,
                              platform::ui::CircularProgressView* underlay, double fraction, double duration);

    // The ring picture of the bout's environment, sharp or blurred; none off the two rings.
    platform::ui::ImagePtr backgroundImage(bool blurred) const;
    void introAvatars();
    void introSpecials();
    void introBackground();
    void introFighterBars();
    void introPunchButtonPercents();
    void introCenterBar();
    void introVs();
    void startRoundOne();

    std::shared_ptr<FightConfig> fightConfig_;
    std::shared_ptr<FightSession> session_;
    std::unique_ptr<CameraFlashHandler> flashes_;
    std::shared_ptr<KnockoutCountdown> countdown_;
    std::shared_ptr<FightRoundImage> roundImage_;
    FightBlock fadeCompletion_;
    FrameDriverFactory frameDriverFactory_;
    bool introStarted_ = false;
    bool fightStarted_ = false;
    // Bumped when the screen goes, so a block it scheduled earlier does nothing.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);

    platform::ui::Outlet<platform::ui::ImageView> imgBackground_;
    platform::ui::Outlet<platform::ui::ImageView> imgVs_;
    platform::ui::Outlet<platform::ui::Label> lblRoundTime_;
    platform::ui::Outlet<platform::ui::Label> lblRoundNo_;
    platform::ui::Outlet<platform::ui::Label> lblGameSpeedTitle_;
    platform::ui::Outlet<platform::ui::Label> lblGameSpeedValue_;
    platform::ui::Outlet<platform::ui::Label> lblAutoTitle_;
    platform::ui::Outlet<platform::ui::Label> lblAutoValue_;
    platform::ui::Outlet<platform::ui::Label> lblVibrateTitle_;
    platform::ui::Outlet<platform::ui::Label> lblVibrateValue_;
    platform::ui::Outlet<platform::ui::ImageView> imgCenterBar_;
    SidePanel left_;
    SidePanel right_;
};

}  // namespace velmora

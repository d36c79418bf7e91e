// What the fight screen does for the fight loop: everything shown, heard or felt during a
// bout. FightSession calls these on the main thread, at the moments its rules say. Where a cue
// lands on one of the screen's views (a portrait, a punch button, an energy label) the loop
// names it by side and punch; which view that is stays the screen's business.
#pragma once
#include <functional>

#include "fight/FightTypes.h"

namespace velmora {

class Fighter;
class FighterPunch;

using FightBlock = std::function<void()>;

class FightSessionDelegate {
public:
    virtual ~FightSessionDelegate() = default;

    // Enables or disables the ten punch buttons and the visible special slots.
    virtual void setFightButtonsEnabled(bool enabled) = 0;
    // The fight clock started / stopped. The session drives itself through its
    // FrameDriver (one at a time); a screen that gave it one needs no display link of its own.
    virtual void startDisplayLink() = 0;
    virtual void stopDisplayLink() = 0;
    // Name and flag of the side.
    virtual void refreshLeftDetails(const Fighter& fighter) = 0;
    virtual void refreshRightDetails(const Fighter& fighter) = 0;
    // Round clock and round number.
    virtual void refreshRoundDetails() = 0;
    // The speed, auto-play and vibration settings.
    virtual void refreshGameSpeedButton() = 0;
    virtual void refreshAutoButton() = 0;
    virtual void refreshVibrateButton() = 0;
    // Refills all ten punch buttons.
    virtual void refreshPunchButtons(const Fighter& left, const Fighter& right) = 0;
    // Both sides' special slots; `initial` on the first pass.
    virtual void refreshAllSpecials(bool initial) = 0;
    // The round picture, then the block.
    virtual void animateRoundImage(int round, FightBlock completion) = 0;
    // Shows that side's energy refusal label, then fades it out over `duration` after `delay`.
    virtual void highlightLabel(FightSide energyLabelSide, float duration, float delay) = 0;
    // A side's health ring follows its fighter's health.
    virtual void refreshLeftDamageBar() = 0;
    virtual void refreshRightDamageBar() = 0;
    // The result word and damage on the portrait of the struck fighter's side.
    virtual void showAvatarAction(PunchResultType result, float damage, float remainingDamagePercent,
                                  FightSide avatarSide) = 0;
    // The result word over the button of that side's punch.
    virtual void showButtonAction(PunchResultType result, FightSide side, PunchType punch, bool fullSize) = 0;
    // A haptic impact when vibration is on: 0 light, 1 medium, 2 heavy.
    virtual void vibrateIfEnabled(int strength) = 0;
    // One easing step of both energy bars.
    virtual void refreshEnergyBars() = 0;
    // A sound effect.
    virtual void playFightSound(FightSound sound) = 0;
    // The crowd's camera flashes.
    virtual void startNormalFlashes() = 0;
    virtual void startKnockdownFlashes() = 0;
    virtual void stopFlashes() = 0;
    // The count over the fallen fighter, then the block.
    virtual void showKnockdownCount(const Fighter& fighter, int count, float durationPerCount,
                                    FightBlock completion) = 0;
    // The beaten fighter's portrait fades out, then the block.
    virtual void fadeOutLoser(const Fighter& fighter, FightBlock completion) = 0;
    // The decision and the stoppage endings.
    virtual void showScorecardScreen() = 0;
    virtual void showFightStatsScreen() = 0;
    // A press refused because auto-play is on.
    virtual void flashAutoPlayWarning() = 0;

    // The four cues the loop asks for on the screen's portraits and buttons, which it
    // cannot animate itself:
    // a press refused because the punch is not charged;
    virtual void showPunchUnavailable(const Fighter& fighter, const FighterPunch& punch) = 0;
    // a counter made that punch ready;
    virtual void flashPunchButton(const Fighter& fighter, const FighterPunch& punch) = 0;
    // the fighter went down (the portrait's knockdown animation);
    virtual void showKnockdown(const Fighter& fighter) = 0;
    // the fighter beat the count (the portrait's get-up animation).
    virtual void showGetUp(const Fighter& fighter) = 0;
};

}  // namespace velmora

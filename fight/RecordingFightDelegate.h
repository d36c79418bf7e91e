// A screen-free FightSessionDelegate: it counts and digests every call, completes the round
// pictures, counts and fades in virtual time on the main run loop (as long as the screen's
// animations would take), and notes how the bout ended. Headless bouts, tests and the
// benchmark use it; with logging on it also keeps a readable line per call.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "fight/FightSessionDelegate.h"

namespace velmora {

class RecordingFightDelegate : public FightSessionDelegate {
public:
    // Every operation, for the per-operation counts.
    enum Op : int {
        SetFightButtonsEnabled,
        StartDisplayLink,
        StopDisplayLink,
        RefreshLeftDetails,
        RefreshRightDetails,
        RefreshRoundDetails,
        RefreshGameSpeedButton,
        RefreshAutoButton,
        RefreshVibrateButton,
        RefreshPunchButtons,
        RefreshAllSpecials,
        AnimateRoundImage,
        HighlightLabel,
        RefreshLeftDamageBar,
        RefreshRightDamageBar,
        ShowAvatarAction,
        ShowButtonAction,
        VibrateIfEnabled,
        RefreshEnergyBars,
        PlayFightSound,
        StartNormalFlashes,
        StartKnockdownFlashes,
        StopFlashes,
        ShowKnockdownCount,
        FadeOutLoser,
        ShowScorecardScreen,
        ShowFightStatsScreen,
        FlashAutoPlayWarning,
        ShowPunchUnavailable,
        FlashPunchButton,
        ShowKnockdown,
        ShowGetUp,
        OpCount
    };

    // How long the screen's animations take, in real seconds.
    static constexpr double kRoundPictureSeconds = 1.4;
    static constexpr double kCountEndSeconds = 0.8;
    static constexpr double kFadeSeconds = 1.0;

    explicit RecordingFightDelegate(bool keepLog = false) : keepLog_(keepLog) {}

    void setFightButtonsEnabled(bool enabled) override;
    void startDisplayLink() override;
    void stopDisplayLink() override;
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

    // A digest of every call and its arguments, in order.
    uint64_t digest() const { return digest_; }
    int count(Op op) const { return counts_[static_cast<size_t>(op)]; }
    int soundCount(FightSound sound) const;
    const std::vector<std::string>& log() const { return log_; }
    // The bout reached the scorecard or the statistics screen.
    bool ended() const { return scorecardShown_ || fightStatsShown_; }
    bool scorecardShown() const { return scorecardShown_; }
    bool fightStatsShown() const { return fightStatsShown_; }
    // The counts shown, in order.
    const std::vector<int>& countsShown() const { return countsShown_; }

private:
    bool keepLog_;
    uint64_t digest_ = 14695981039346656037ull;
    std::array<int, OpCount> counts_{};
    std::array<int, 32> sounds_{};
    std::vector<std::string> log_;
    std::vector<int> countsShown_;
    bool scorecardShown_ = false;
    bool fightStatsShown_ = false;
    const Fighter* left_ = nullptr;
    const Fighter* right_ = nullptr;

    void record(Op op);
    void mix(uint64_t value);
    void mixFloat(float value);
    int sideOf(const Fighter& fighter) const;
    void note(Op op, const std::string& text);
    // A call that carries nothing worth logging but its name.
    void recordPlain(Op op);
};

}  // namespace velmora

// A recording, screen-free delegate of the fight loop.
#include "fight/RecordingFightDelegate.h"

#include <cstring>

#include "fight/Fighter.h"
#include "platform/runloop/RunLoop.h"

namespace velmora {

namespace {

constexpr const char* kOpNames[] = {"setFightButtonsEnabled",
                                    "startDisplayLink",
                                    "stopDisplayLink",
                                    "refreshLeftDetails",
                                    "refreshRightDetails",
                                    "refreshRoundDetails",
                                    "refreshGameSpeedButton",
                                    "refreshAutoButton",
                                    "refreshVibrateButton",
                                    "refreshPunchButtons",
                                    "refreshAllSpecials",
                                    "animateRoundImage",
                                    "highlightLabel",
                                    "refreshLeftDamageBar",
                                    "refreshRightDamageBar",
                                    "showAvatarAction",
                                    "showButtonAction",
                                    "vibrateIfEnabled",
                                    "refreshEnergyBars",
                                    "playFightSound",
                                    "startNormalFlashes",
                                    "startKnockdownFlashes",
                                    "stopFlashes",
                                    "showKnockdownCount",
                                    "fadeOutLoser",
                                    "showScorecardScreen",
                                    "showFightStatsScreen",
                                    "flashAutoPlayWarning",
                                    "showPunchUnavailable",
                                    "flashPunchButton",
                                    "showKnockdown",
                                    "showGetUp"};
static_assert(sizeof(kOpNames) / sizeof(kOpNames[0]) == RecordingFightDelegate::OpCount);

void runLater(double seconds, FightBlock block) {
    if (block) platform::RunLoop::main().dispatchAfter(seconds, std::move(block));
}

}  // namespace

void RecordingFightDelegate::mix(uint64_t value) {
    for (int i = 0; i < 8; ++i) {
        digest_ ^= (value >> (i * 8)) & 0xFF;
        digest_ *= 1099511628211ull;
    }
}

void RecordingFightDelegate::mixFloat(float value) {
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    mix(bits);
}

void RecordingFightDelegate::record(Op op) {
    ++counts_[static_cast<size_t>(op)];
    mix(static_cast<uint64_t>(op));
}

void RecordingFightDelegate::note(Op op, const std::string& text) {
    if (keepLog_) log_.push_back(std::string(kOpNames[op]) + (text.empty() ? "" : " " + text));
}

void RecordingFightDelegate::recordPlain(Op op) {
    record(op);
    note(op, "");
}

int RecordingFightDelegate::sideOf(const Fighter& fighter) const {
    return &fighter == left_ ? 0 : 1;
}

int RecordingFightDelegate::soundCount(FightSound sound) const {
    const auto index = static_cast<size_t>(sound);
    return index < sounds_.size() ? sounds_[index] : 0;
}

void RecordingFightDelegate::setFightButtonsEnabled(bool enabled) {
    record(SetFightButtonsEnabled);
    mix(enabled);
    note(SetFightButtonsEnabled, enabled ? "YES" : "NO");
}

void RecordingFightDelegate::startDisplayLink() {
    recordPlain(StartDisplayLink);
}

void RecordingFightDelegate::stopDisplayLink() {
    recordPlain(StopDisplayLink);
}

void RecordingFightDelegate::refreshLeftDetails(const Fighter& fighter) {
    left_ = &fighter;
    record(RefreshLeftDetails);
    note(RefreshLeftDetails, fighter.nameInitial());
}

void RecordingFightDelegate::refreshRightDetails(const Fighter& fighter) {
    right_ = &fighter;
    record(RefreshRightDetails);
    note(RefreshRightDetails, fighter.nameInitial());
}

void RecordingFightDelegate::refreshRoundDetails() {
    record(RefreshRoundDetails);
}

void RecordingFightDelegate::refreshGameSpeedButton() {
    recordPlain(RefreshGameSpeedButton);
}

void RecordingFightDelegate::refreshAutoButton() {
    recordPlain(RefreshAutoButton);
}

void RecordingFightDelegate::refreshVibrateButton() {
    recordPlain(RefreshVibrateButton);
}

void RecordingFightDelegate::refreshPunchButtons(const Fighter& left, const Fighter& right) {
    record(RefreshPunchButtons);
    for (const Fighter* f : {&left, &right})
        for (const auto& punch : f->punches()) mixFloat(punch.getAvailablePercent());
}

void RecordingFightDelegate::refreshAllSpecials(bool initial) {
    record(RefreshAllSpecials);
    mix(initial);
    if (initial) note(RefreshAllSpecials, "YES");
}

void RecordingFightDelegate::animateRoundImage(int round, FightBlock completion) {
    record(AnimateRoundImage);
    mix(static_cast<uint64_t>(round));
    note(AnimateRoundImage, std::to_string(round));
    runLater(kRoundPictureSeconds, std::move(completion));
}

void RecordingFightDelegate::highlightLabel(FightSide energyLabelSide, float duration, float delay) {
    record(HighlightLabel);
    mix(static_cast<uint64_t>(energyLabelSide));
    mixFloat(duration);
    mixFloat(delay);
    note(HighlightLabel, "");
}

void RecordingFightDelegate::refreshLeftDamageBar() {
    record(RefreshLeftDamageBar);
    if (left_) mixFloat(left_->getDamagePercent());
}

void RecordingFightDelegate::refreshRightDamageBar() {
    record(RefreshRightDamageBar);
    if (right_) mixFloat(right_->getDamagePercent());
}

void RecordingFightDelegate::showAvatarAction(PunchResultType result, float damage, float remaining,
                                              FightSide avatarSide) {
    record(ShowAvatarAction);
    mix(static_cast<uint64_t>(result));
    mixFloat(damage);
    mixFloat(remaining);
    mix(static_cast<uint64_t>(avatarSide));
    if (keepLog_)
        note(ShowAvatarAction,
             std::to_string(static_cast<int>(result)) + " " + std::to_string(static_cast<int>(damage)));
}

void RecordingFightDelegate::showButtonAction(PunchResultType result, FightSide side, PunchType punch,
                                              bool fullSize) {
    record(ShowButtonAction);
    mix(static_cast<uint64_t>(result));
    mix(static_cast<uint64_t>(side));
    mix(static_cast<uint64_t>(punch));
    mix(fullSize);
}

void RecordingFightDelegate::vibrateIfEnabled(int strength) {
    record(VibrateIfEnabled);
    mix(static_cast<uint64_t>(strength));
    note(VibrateIfEnabled, std::to_string(strength));
}

void RecordingFightDelegate::refreshEnergyBars() {
    record(RefreshEnergyBars);
    for (const Fighter* f : {left_, right_})
        if (f) {
            mixFloat(f->energy().total());
            mixFloat(f->defense().currentDamage());
        }
}

void RecordingFightDelegate::playFightSound(FightSound sound) {
    record(PlayFightSound);
    const auto index = static_cast<size_t>(sound);
    mix(index);
    if (index < sounds_.size()) ++sounds_[index];
    note(PlayFightSound, std::to_string(index));
}

void RecordingFightDelegate::startNormalFlashes() {
    recordPlain(StartNormalFlashes);
}

void RecordingFightDelegate::startKnockdownFlashes() {
    recordPlain(StartKnockdownFlashes);
}

void RecordingFightDelegate::stopFlashes() {
    recordPlain(StopFlashes);
}

void RecordingFightDelegate::showKnockdownCount(const Fighter& fighter, int count, float durationPerCount,
                                                FightBlock completion) {
    record(ShowKnockdownCount);
    mix(static_cast<uint64_t>(sideOf(fighter)));
    mix(static_cast<uint64_t>(count));
    mixFloat(durationPerCount);
    countsShown_.push_back(count);
    note(ShowKnockdownCount, std::to_string(count));
    runLater(count * static_cast<double>(durationPerCount) + kCountEndSeconds, std::move(completion));
}

void RecordingFightDelegate::fadeOutLoser(const Fighter& fighter, FightBlock completion) {
    record(FadeOutLoser);
    mix(static_cast<uint64_t>(sideOf(fighter)));
    note(FadeOutLoser, fighter.nameInitial());
    runLater(kFadeSeconds, std::move(completion));
}

void RecordingFightDelegate::showScorecardScreen() {
    record(ShowScorecardScreen);
    scorecardShown_ = true;
    note(ShowScorecardScreen, "");
}

void RecordingFightDelegate::showFightStatsScreen() {
    record(ShowFightStatsScreen);
    fightStatsShown_ = true;
    note(ShowFightStatsScreen, "");
}

void RecordingFightDelegate::flashAutoPlayWarning() {
    recordPlain(FlashAutoPlayWarning);
}

void RecordingFightDelegate::showPunchUnavailable(const Fighter& fighter, const FighterPunch& punch) {
    record(ShowPunchUnavailable);
    mix(static_cast<uint64_t>(sideOf(fighter)));
    mix(static_cast<uint64_t>(punch.punchType()));
    note(ShowPunchUnavailable, "");
}

void RecordingFightDelegate::flashPunchButton(const Fighter& fighter, const FighterPunch& punch) {
    record(FlashPunchButton);
    mix(static_cast<uint64_t>(sideOf(fighter)));
    mix(static_cast<uint64_t>(punch.punchType()));
    note(FlashPunchButton, "");
}

void RecordingFightDelegate::showKnockdown(const Fighter& fighter) {
    record(ShowKnockdown);
    mix(static_cast<uint64_t>(sideOf(fighter)));
    note(ShowKnockdown, fighter.nameInitial());
}

void RecordingFightDelegate::showGetUp(const Fighter& fighter) {
    record(ShowGetUp);
    mix(static_cast<uint64_t>(sideOf(fighter)));
    note(ShowGetUp, fighter.nameInitial());
}

}  // namespace velmora

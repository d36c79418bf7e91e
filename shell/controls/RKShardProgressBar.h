// The shard bar of the ability cells: a progress bar with a counting "current/max" label,
// and a max state (red fill, sweeping chevron) from a set with current >= max until a set
// with current < max.
#pragma once
#include <memory>
#include <string>

#include "platform/ui/CountingLabel.h"
#include "shell/controls/RKProgressBar.h"

namespace velmora {

class RKShardProgressBar : public RKProgressBar {
public:
    static constexpr uint32_t kMaxedFill = 0xCC0000;
    static constexpr uint32_t kNormalFill = 0x0059B3;
    static constexpr uint32_t kStateRim = 0x404040;

    RKShardProgressBar();
    explicit RKShardProgressBar(const Rect& frame);
    const char* typeName() const override { return "RKShardProgressBar"; }

    void setShardsCurrent(int current, int max, bool fullyMaxed);
    void setShardsCurrentWithAnim(int current, int max, bool fullyMaxed, double seconds);
    // Counts and fills to current over half the time, then empties the fill over the other half.
    void maxAndResetWithAnim(int current, int max, bool fullyMaxed, double seconds);

    // current / max clamped to 0..1; not a number gives 0.
    static double getShardsAsPercentage(int current, int max);
    // The "MiscMaxShort" text when fully maxed, else "value/max".
    static std::string getShardString(int value, int max, bool fullyMaxed);

    void handleMax(bool maxed);
    void stopMaxAnimation();
    bool isMaxed() const { return maxed_; }
    platform::ui::CountingLabel& label() { return *label_; }
    void layoutSubviews() override;

private:
    void build();
    void setLabelFormat(int max, bool fullyMaxed);
    std::shared_ptr<platform::ui::CountingLabel> label_;
    bool maxed_ = false;
};

}  // namespace velmora

// A rimmed bar with two fills of one geometry: the value fill in front of an underlay fill,
// both full until the first set. Its animated set moves them one after the other: on a rise
// the underlay leads and the value follows, on a fall the value drops first and the
// underlay trails.
#pragma once
#include <functional>
#include <memory>

#include "shell/controls/RKProgressBar.h"

namespace velmora {

class RKProgressUnderlayBar : public RKProgressBar {
public:
    RKProgressUnderlayBar();
    explicit RKProgressUnderlayBar(const Rect& frame);
    const char* typeName() const override { return "RKProgressUnderlayBar"; }

    void setProgressUndelayBar(double p);
    void setProgressUndelaySync();
    double getCurrentPercent() const { return fillFraction(); }
    // Two phases of half the duration each; the block runs when the second has finished.
    void setProgressBarWithAnim(double p, double seconds, std::function<void()> completion = {});
    void setBarUnderlayColour(const Colour& c) { underlay_->setBackgroundColour(c); }
    View& underlay() { return *underlay_; }
    double underlayFraction() const;
    void layoutSubviews() override;

private:
    void build();
    static void animateFill(std::function<void()> set, double seconds, double delay,
                            std::function<void()> completion);
    std::shared_ptr<View> underlay_;
    // Like the value fill, the underlay is laid out from its fraction on every size change.
    double underlayFraction_ = 1;
};

}  // namespace velmora

// A fighter's energy bar: a light grey rounded bar with a red value fill in front of a
// faded red underlay fill, filling from the left edge or from the right. The fight screen
// eases both fills towards the fighter's energy on every frame: the value closes a tenth of
// the gap a frame, the underlay a twenty-fifth, so a falling bar leaves a fading trail.
//
// The bar keeps each fill's fraction itself and lays the fills out from it, so easing a bar
// that has no width yet (before its first layout) is well defined and resizing keeps what
// it shows.
#pragma once
#include <memory>

#include "platform/ui/View.h"

namespace velmora {

class RKEnergyBar : public platform::ui::View {
public:
    static constexpr double kCutoff = 0.0001;
    static constexpr double kValueEase = 10;
    static constexpr double kUnderlayEase = 25;

    RKEnergyBar();
    explicit RKEnergyBar(const platform::Rect& frame);
    const char* typeName() const override { return "RKEnergyBar"; }

    void setPercent(double p, bool leftToRight);
    void setUnderlayPercent(double p, bool leftToRight);
    void setPercentWithUnderlay(double p, bool leftToRight);
    // Ease-out after the delay; a running animation of that fill is replaced.
    void setPercentAnimated(double p, bool leftToRight, double seconds, double delay);
    void setUnderlayPercentAnimated(double p, bool leftToRight, double seconds, double delay);
    // The value over half the duration, the underlay over the whole.
    void setPercentWithUnderlayAnimated(double p, bool leftToRight, double seconds, double delay);

    // One easing step of both fills towards the target (a target that is not a finite
    // number is ignored).
    void setDisplayLinkPercent(double target, bool leftToRight);
    void setDesiredPercent(double target, bool leftToRight);
    void setDesiredUnderlayPercent(double target, bool leftToRight);

    // The shown value fraction.
    double getCurrentPercent() const { return value_; }
    double getCurrentUnderlayPercent() const { return underlay_; }
    static bool isFloatWithinCutoff(double a, double b);

    View& valueFill() { return *valueFill_; }
    View& underlayFill() { return *underlayFill_; }
    void layoutSubviews() override;

private:
    void build();
    platform::Rect fillFrame(double p, bool leftToRight) const;
    void place(View& fill, double p, bool leftToRight);
    void animate(View& fill, double& fraction, double p, bool leftToRight, double seconds, double delay);
    // One step of `fraction` towards `target` by 1/`ease` of the gap, snapping when close.
    static double easeStep(double fraction, double target, double ease);

    std::shared_ptr<View> valueFill_;
    std::shared_ptr<View> underlayFill_;
    double value_ = 0;
    double underlay_ = 0;
    bool leftToRight_ = true;
};

}  // namespace velmora

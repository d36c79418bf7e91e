// The rimmed bar that shows a fraction (loading screen, please-wait popup, reputation, fan
// and lifestyle bars): the bar's own background is the rim, a black track inset by one
// point, the fill inside the track, a white shine over the top half and a hidden chevron
// that can sweep across a full bar. 0 is empty and 1 full; a fraction above 1 overflows the
// track, which clips it.
#pragma once
#include <functional>
#include <memory>

#include "platform/ui/ImageView.h"
#include "platform/ui/View.h"

namespace velmora {

class RKProgressBar : public platform::ui::View {
public:
    using View = platform::ui::View;
    using Colour = platform::Colour;
    using Rect = platform::Rect;
    using Point = platform::Point;

    static constexpr double kMaxSweepSeconds = 1.8;

    RKProgressBar();
    explicit RKProgressBar(const Rect& frame);
    const char* typeName() const override { return "RKProgressBar"; }

    // The fill at once: track width x p - 2 wide, never below 0.
    virtual void setProgressBar(double p);
    void setProgressBarWithAnim(double p, double seconds);
    // Replaces a running animated set; the block runs only when the animation finished.
    void setProgressBarWithAnim(double p, double seconds, std::function<void()> completion);

    void setRimColour(const Colour& c) { setBackgroundColour(c); }
    void setBarColour(const Colour& c) { fill_->setBackgroundColour(c); }
    void setUnderlayColor(const Colour& c) { track_->setBackgroundColour(c); }

    // The chevron sweeps from the left edge to beyond the right one, fading to 0.6, without end.
    void startMaxAnimation(double seconds);
    void animateMaxed() { startMaxAnimation(kMaxSweepSeconds); }
    Point animateMaxStartPoint() const;
    Point animateMaxEndPoint() const;

    View& track() { return *track_; }
    View& fill() { return *fill_; }
    View& shine() { return *shine_; }
    platform::ui::ImageView& chevron() { return *chevron_; }
    double trackWidth() const { return track_->bounds().size.width; }
    // Fill width / track width (0 for an empty track).
    double fillFraction() const;

    void layoutSubviews() override;

protected:
    // Width of a fill for a fraction by the fill-width rule.
    double fillWidthFor(double p) const;
    Rect fillFrameFor(double p) const;
    void removeChevronAnimations();
    // Puts `view` into the track, just below the fill.
    void insertBelowFill(std::shared_ptr<View> view);
    // Puts `view` between the track and the shine.
    void insertBelowShine(std::shared_ptr<View> view);

private:
    void build();
    std::shared_ptr<View> track_;
    std::shared_ptr<View> fill_;
    std::shared_ptr<View> shine_;
    std::shared_ptr<platform::ui::ImageView> chevron_;
};

}  // namespace velmora

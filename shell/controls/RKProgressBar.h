// The rimmed bar that shows a fraction (loading screen, please-wait popup, reputation, fan
// and lifestyle bars): the bar's own background is the rim, a black track inset by one
// point, the fill inside the track, a white shine over the top half and a hidden chevron
// that can sweep across a full bar. 0 is empty and 1 full; a fraction above 1 overflows the
// track, which clips it. The bar keeps the fraction it was given and lays the fill (and a
// running sweep) out again from it whenever its size changes, so a bar set before it has its
// final size, as in a cell filled in before its table places it, still shows what it holds.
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
    // The fraction last set.
    double fraction() const { return fraction_; }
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
    // Stops the sweep where the chevron is (it stays as shown).
    void removeChevronAnimations();
    // Puts `view` into the track, just below the fill.
    void insertBelowFill(std::shared_ptr<View> view);
    // Puts `view` between the track and the shine.
    void insertBelowShine(std::shared_ptr<View> view);

private:
    void build();
    bool isSweeping() const { return sweepSeconds_ > 0; }
    std::shared_ptr<View> track_;
    std::shared_ptr<View> fill_;
    std::shared_ptr<View> shine_;
    std::shared_ptr<platform::ui::ImageView> chevron_;
    double fraction_ = 0;
    // The running sweep's duration (0: none) and the bar size it was started for.
    double sweepSeconds_ = 0;
    platform::Size sweepSize_{};
};

}  // namespace velmora

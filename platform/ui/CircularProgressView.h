// A ring showing a fraction: a full track circle and, over it, an arc from the top
// (clockwise by default) for the progress. The progress can be animated.
#pragma once
#include <functional>

#include "platform/ui/View.h"

namespace velmora::platform::ui {

class CircularProgressView : public View {
public:
    CircularProgressView();
    explicit CircularProgressView(const Rect& frame);
    const char* typeName() const override { return "CircularProgressView"; }

    double progress() const { return animatableValue("progress"); }
    // Clamped to 0..1.
    void setProgress(double progress);
    void setProgress(double progress, bool animated, double duration = 0.25,
                     std::function<void(bool)> completion = {});
    // The progress on screen (mid-animation).
    double shownProgress() const;
    Colour trackColour{1, 1, 1, 0.2};
    Colour progressColour{1, 1, 1, 1};
    double lineWidth = 4;
    bool clockwise = true;
    bool roundCaps = true;
    double startAngle = -1.5707963267948966;  // the top

    void draw(DrawContext& context, const PresentationState& shown) const override;
};

}  // namespace velmora::platform::ui

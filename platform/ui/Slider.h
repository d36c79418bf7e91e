// A horizontal slider: a value between a minimum and a maximum, a thumb dragged along a
// track (the part before the thumb and the part after it may have images or colours of
// their own), value-changed events while dragging (or only at the end when not continuous).
// A drag starts on the thumb (with a few points to spare).
#pragma once
#include "platform/ui/Control.h"
#include "platform/ui/Image.h"

namespace velmora::platform::ui {

class Slider : public Control {
public:
    Slider();
    explicit Slider(const Rect& frame);
    const char* typeName() const override { return "Slider"; }

    double value() const { return value_; }
    // Clamped to the range; sends nothing.
    void setValue(double value, bool animated = false);
    double minimumValue() const { return min_; }
    double maximumValue() const { return max_; }
    void setRange(double min, double max);
    bool continuous = true;

    ImagePtr minimumTrackImage, maximumTrackImage, thumbImage;
    // Left and right caps of the minimum-track image that keep their width when it stretches.
    double minimumTrackCapLeft = 0, minimumTrackCapRight = 0;
    Colour minimumTrackColour{0, 0.48, 1, 1};
    Colour maximumTrackColour{0.7, 0.7, 0.7, 1};
    Colour thumbColour{1, 1, 1, 1};
    double trackHeight = 4;

    Rect trackRect() const;
    Rect thumbRect() const;
    // The value for an x position in bounds coordinates.
    double valueAtX(double x) const;
    void draw(DrawContext& context, const PresentationState& shown) const override;

protected:
    bool beginTracking(const Touch& touch) override;
    bool continueTracking(const Touch& touch) override;
    void endTracking(const Touch& touch) override;

private:
    Size thumbSize() const;
    double value_ = 0;
    double min_ = 0, max_ = 1;
    double grabOffset_ = 0;
    bool changedWhileTracking_ = false;
};

}  // namespace velmora::platform::ui

// A pie chart: slices with values and colours, each taking its share of the circle from the
// top, clockwise. Slices with no value (or a negative one) take no room.
#pragma once
#include <utility>
#include <vector>

#include "platform/ui/View.h"

namespace velmora::platform::ui {

struct PieSlice {
    double value = 0;
    Colour colour;
};

class PieChartView : public View {
public:
    PieChartView() = default;
    explicit PieChartView(const Rect& frame) : View(frame) {}
    const char* typeName() const override { return "PieChartView"; }

    void setSlices(std::vector<PieSlice> slices) { slices_ = std::move(slices); }
    const std::vector<PieSlice>& slices() const { return slices_; }
    double startAngle = -1.5707963267948966;
    // Start and end angle of each slice (radians).
    std::vector<std::pair<double, double>> sliceAngles() const;
    void draw(DrawContext& context, const PresentationState& shown) const override;

private:
    std::vector<PieSlice> slices_;
};

}  // namespace velmora::platform::ui

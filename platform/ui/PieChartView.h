// A pie chart: slices with values and colours, each taking its share of the circle from the
// start angle, clockwise. Slices with no value (or a negative one) take no room. A data
// source may supply the slices with a text each (drawn at the label radius, centred on the
// slice's middle); reloading from it grows the slices from nothing over the animation time.
// A selected slice stands out from the centre.
#pragma once
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/text/StyledText.h"
#include "platform/ui/View.h"

namespace velmora::platform::ui {

struct PieSlice {
    double value = 0;
    Colour colour;
};

class PieChartView;

class PieChartDataSource {
public:
    virtual ~PieChartDataSource() = default;
    virtual int numberOfSlices(PieChartView& chart) = 0;
    virtual double valueForSlice(PieChartView& chart, int index) = 0;
    virtual Colour colourForSlice(PieChartView& chart, int index) = 0;
    virtual std::string textForSlice(PieChartView&, int) { return {}; }
};

class PieChartView : public View {
public:
    static constexpr const char* kGrowKey = "grow";

    PieChartView();
    explicit PieChartView(const Rect& frame);
    const char* typeName() const override { return "PieChartView"; }

    // Slices without texts.
    void setSlices(std::vector<PieSlice> slices) {
        slices_ = std::move(slices);
        texts_.assign(slices_.size(), {});
    }
    const std::vector<PieSlice>& slices() const { return slices_; }
    const std::vector<std::string>& texts() const { return texts_; }
    double startAngle = -1.5707963267948966;
    // Start and end angle of each slice (radians), fully grown.
    std::vector<std::pair<double, double>> sliceAngles() const;

    void setDataSource(PieChartDataSource* source) { dataSource_ = source; }
    // Reads the slices from the data source, clears the selection and grows the chart.
    void reloadData();
    // Distance of slice texts from the centre; 0 puts them half way out.
    double labelRadius = 0;
    platform::Font labelFont{"AvenirNextCondensed-DemiBold", 14};
    Colour labelColour{1, 1, 1, 1};
    std::optional<Colour> labelShadowColour;
    double animationTime = 0.5;
    // How far a selected slice moves out from the centre.
    double selectedOffset = 10;

    void setSliceSelected(int index);
    std::optional<int> selectedSlice() const { return selected_; }
    // How far grown the chart is on screen (0..1).
    double shownGrowth() const;

    void draw(DrawContext& context, const PresentationState& shown) const override;

private:
    void drawText(DrawContext& ctx, const std::string& text, Point centre) const;
    std::vector<PieSlice> slices_;
    std::vector<std::string> texts_;
    PieChartDataSource* dataSource_ = nullptr;
    std::optional<int> selected_;
};

}  // namespace velmora::platform::ui

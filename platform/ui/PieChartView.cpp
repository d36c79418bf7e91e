// Slice angles and drawing.
#include "platform/ui/PieChartView.h"

#include <algorithm>
#include <numbers>

#include "platform/ui/DrawContext.h"
#include "platform/ui/GeometryOps.h"

namespace velmora::platform::ui {

std::vector<std::pair<double, double>> PieChartView::sliceAngles() const {
    double total = 0;
    for (const auto& s : slices_) total += std::max(0.0, s.value);
    std::vector<std::pair<double, double>> out;
    double at = startAngle;
    for (const auto& s : slices_) {
        const double sweep = total > 0 ? 2 * std::numbers::pi * std::max(0.0, s.value) / total : 0;
        out.emplace_back(at, at + sweep);
        at += sweep;
    }
    return out;
}

void PieChartView::draw(DrawContext& ctx, const PresentationState& shown) const {
    const Rect& b = shown.bounds;
    const double radius = std::min(b.size.width, b.size.height) / 2;
    const auto angles = sliceAngles();
    for (size_t i = 0; i < slices_.size(); ++i)
        if (angles[i].second > angles[i].first) ctx.fillPie(centreOf(b), radius, angles[i].first, angles[i].second, slices_[i].colour);
}

}  // namespace velmora::platform::ui

// Slice angles, growth, selection and drawing.
#include "platform/ui/PieChartView.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/ui/DrawContext.h"
#include "platform/ui/FontMetrics.h"
#include "platform/ui/GeometryOps.h"
#include "platform/ui/ViewAnimator.h"

namespace velmora::platform::ui {

PieChartView::PieChartView() {
    setAnimatableValue(kGrowKey, 1);
}

PieChartView::PieChartView(const Rect& frame) : PieChartView() {
    setFrame(frame);
}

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

void PieChartView::reloadData() {
    selected_.reset();
    if (!dataSource_) return;
    slices_.clear();
    texts_.clear();
    const int count = std::max(0, dataSource_->numberOfSlices(*this));
    for (int i = 0; i < count; ++i) {
        slices_.push_back({dataSource_->valueForSlice(*this, i), dataSource_->colourForSlice(*this, i)});
        texts_.push_back(dataSource_->textForSlice(*this, i));
    }
    ViewAnimator::performWithoutAnimation([&] { setAnimatableValue(kGrowKey, 0); });
    ViewAnimator::animate(animationTime, 0, kAnimationCurveEaseOut | kAnimationAllowUserInteraction,
                          [&] { setAnimatableValue(kGrowKey, 1); });
}

void PieChartView::setSliceSelected(int index) {
    if (index < 0 || index >= static_cast<int>(slices_.size())) return;
    selected_ = index;
}

double PieChartView::shownGrowth() const {
    return std::clamp(presentation().customValue(kGrowKey, 1), 0.0, 1.0);
}

void PieChartView::draw(DrawContext& ctx, const PresentationState& shown) const {
    const Rect& b = shown.bounds;
    const double radius = std::min(b.size.width, b.size.height) / 2 - (selected_ ? selectedOffset : 0);
    if (radius <= 0) return;
    const double grow = std::clamp(shown.customValue(kGrowKey, 1), 0.0, 1.0);
    const Point c = centreOf(b);
    const auto angles = sliceAngles();
    for (size_t i = 0; i < slices_.size(); ++i) {
        const double from = startAngle + (angles[i].first - startAngle) * grow;
        const double to = startAngle + (angles[i].second - startAngle) * grow;
        if (to <= from) continue;
        const double middle = (from + to) / 2;
        const double out = selected_ == static_cast<int>(i) ? selectedOffset : 0;
        const Point centre{c.x + std::cos(middle) * out, c.y + std::sin(middle) * out};
        ctx.fillPie(centre, radius, from, to, slices_[i].colour);
        if (grow >= 1 && i < texts_.size() && !texts_[i].empty()) {
            const double r = (labelRadius > 0 ? labelRadius : radius / 2) + out;
            drawText(ctx, texts_[i], {c.x + std::cos(middle) * r, c.y + std::sin(middle) * r});
        }
    }
}

void PieChartView::drawText(DrawContext& ctx, const std::string& text, Point centre) const {
    const auto& metrics = FontMetrics::current();
    const double width = metrics.textWidth(text, labelFont);
    const Point origin{centre.x - width / 2,
                       centre.y - metrics.lineHeight(labelFont) / 2 + metrics.ascent(labelFont)};
    if (labelShadowColour) ctx.drawText(text, labelFont, *labelShadowColour, {origin.x + 1, origin.y + 1});
    ctx.drawText(text, labelFont, labelColour, origin);
}

}  // namespace velmora::platform::ui

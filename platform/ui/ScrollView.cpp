// Content offset clamping, dragging, wheel and paging.
#include "platform/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/ViewAnimator.h"

namespace velmora::platform::ui {

ScrollView::ScrollView() : pan_(std::make_shared<PanGestureRecognizer>()) {
    setClipsToBounds(true);
    pan_->addAction([this](GestureRecognizer&) { panned(); });
    addGestureRecognizer(pan_);
}

ScrollView::ScrollView(const Rect& frame) : ScrollView() {
    setFrame(frame);
}

void ScrollView::setContentSize(Size size) {
    contentSize_ = size;
    clampOffset();
}

void ScrollView::setScrollEnabled(bool enabled) {
    scrollEnabled_ = enabled;
    pan_->setEnabled(enabled);
}

Point ScrollView::maxContentOffset() const {
    return {std::max(0.0, contentSize_.width - bounds().size.width),
            std::max(0.0, contentSize_.height - bounds().size.height)};
}

Point ScrollView::clamped(Point p) const {
    const Point max = maxContentOffset();
    return {std::clamp(p.x, 0.0, max.x), std::clamp(p.y, 0.0, max.y)};
}

void ScrollView::clampOffset() {
    const Point c = clamped(contentOffset());
    if (c != contentOffset()) setContentOffset(c);
}

void ScrollView::setContentOffset(Point offset, bool animated) {
    const Point target = clamped(offset);
    const Rect b{target, bounds().size};
    if (animated)
        ViewAnimator::animate(kScrollAnimationDuration, [&] { setBounds(b); });
    else
        ViewAnimator::performWithoutAnimation([&] { setBounds(b); });
    didScroll();
    if (onScroll) onScroll(*this);
}

void ScrollView::scrollRectToVisible(const Rect& r, bool animated) {
    Point o = contentOffset();
    const Size s = bounds().size;
    if (r.origin.x < o.x)
        o.x = r.origin.x;
    else if (r.origin.x + r.size.width > o.x + s.width)
        o.x = r.origin.x + r.size.width - s.width;
    if (r.origin.y < o.y)
        o.y = r.origin.y;
    else if (r.origin.y + r.size.height > o.y + s.height)
        o.y = r.origin.y + r.size.height - s.height;
    setContentOffset(o, animated);
}

void ScrollView::scrollWheel(Point, double dx, double dy) {
    if (!scrollEnabled_) return;
    const Point before = contentOffset();
    setContentOffset({before.x + dx, before.y + dy});
}

void ScrollView::panned() {
    switch (pan_->state()) {
        case GestureState::Began:
            dragging_ = true;
            dragStartOffset_ = contentOffset();
            [[fallthrough]];
        case GestureState::Changed: {
            const Point t = pan_->translation();
            setContentOffset({dragStartOffset_.x - t.x, dragStartOffset_.y - t.y});
            break;
        }
        case GestureState::Ended:
        case GestureState::Cancelled: {
            dragging_ = false;
            if (paging_) {
                const Size page = bounds().size;
                const Point o = contentOffset();
                const double px = page.width > 0 ? std::round(o.x / page.width) * page.width : 0;
                const double py = page.height > 0 ? std::round(o.y / page.height) * page.height : 0;
                setContentOffset({px, py}, true);
            }
            break;
        }
        default:
            break;
    }
}

}  // namespace velmora::platform::ui

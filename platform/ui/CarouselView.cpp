// The carousel's position, look, gestures and snapping.
#include "platform/ui/CarouselView.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/TapGestureRecognizer.h"

namespace velmora::platform::ui {

namespace {

constexpr double kLinearSpacing = 1.05;
// The inverted cylinder: the angle between neighbouring cards, the share of a card the side
// cards are drawn larger, and how much each step away from the middle fades.
constexpr double kCylinderStep = std::numbers::pi / 7;
constexpr double kCylinderGrowth = 0.25;
constexpr double kCylinderFade = 0.25;
constexpr double kFrameSeconds = 1.0 / 60.0;

// Ease in and out over 0..1.
double eased(double t) {
    return t < 0.5 ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2) / 2;
}

}  // namespace

CarouselView::CarouselView()
    : pan_(std::make_shared<PanGestureRecognizer>()), tap_(std::make_shared<TapGestureRecognizer>()) {
    setClipsToBounds(true);
    pan_->addAction([this](GestureRecognizer&) { panned(); });
    tap_->addAction([this](GestureRecognizer&) { tapped(); });
    addGestureRecognizer(pan_);
    addGestureRecognizer(tap_);
}

CarouselView::CarouselView(const Rect& frame) : CarouselView() {
    setFrame(frame);
}

CarouselView::~CarouselView() {
    stopAnimation();
}

void CarouselView::setType(CarouselType type) {
    type_ = type;
    setNeedsLayout();
}

std::shared_ptr<View> CarouselView::makeItemView(const std::string& name) const {
    auto it = factories_.find(name);
    return it == factories_.end() || !it->second ? nullptr : it->second();
}

void CarouselView::reloadData() {
    stopAnimation();
    std::vector<std::shared_ptr<View>> old = std::move(items_);
    items_.clear();
    for (const auto& item : old) item->removeFromSuperview();
    const int count = dataSource_ ? std::max(0, dataSource_->numberOfItemsInCarousel(*this)) : 0;
    for (int i = 0; i < count; ++i) {
        std::shared_ptr<View> reusing =
            i < static_cast<int>(old.size()) ? old[static_cast<size_t>(i)] : nullptr;
        auto item = dataSource_->carouselViewForItem(*this, i, reusing);
        if (!item) item = std::make_shared<View>();
        addSubview(item);
        items_.push_back(std::move(item));
    }
    scrollOffset_ = clampedOffset(std::round(scrollOffset_));
    lastIndex_ = currentItemIndex();
    setNeedsLayout();
    layoutIfNeeded();
}

View* CarouselView::itemViewAtIndex(int index) const {
    return index >= 0 && index < numberOfItems() ? items_[static_cast<size_t>(index)].get() : nullptr;
}

bool CarouselView::wraps() const {
    const double fallback = type_ == CarouselType::InvertedCylinder ? 1 : 0;
    auto* self = const_cast<CarouselView*>(this);
    return delegate_ && numberOfItems() > 1
               ? delegate_->carouselValueForOption(*self, CarouselOption::Wrap, fallback) != 0
               : (numberOfItems() > 1 && fallback != 0);
}

double CarouselView::itemSpacing() const {
    const double width = items_.empty() ? bounds().size.width : items_.front()->bounds().size.width;
    auto* self = const_cast<CarouselView*>(this);
    const double factor =
        delegate_ ? delegate_->carouselValueForOption(*self, CarouselOption::Spacing, kLinearSpacing)
                  : kLinearSpacing;
    return std::max(1.0, width * factor);
}

int CarouselView::currentItemIndex() const {
    const int n = numberOfItems();
    if (n == 0) return 0;
    const int i = static_cast<int>(std::lround(scrollOffset_));
    return ((i % n) + n) % n;
}

double CarouselView::clampedOffset(double offset) const {
    const int n = numberOfItems();
    if (n == 0) return 0;
    if (wraps()) return std::fmod(std::fmod(offset, n) + n, n);
    return std::clamp(offset, 0.0, static_cast<double>(n - 1));
}

void CarouselView::setScrollOffset(double offset) {
    scrollOffset_ = clampedOffset(offset);
    setNeedsLayout();
    layoutIfNeeded();
    noteIndexChange();
}

void CarouselView::noteIndexChange() {
    const int now = currentItemIndex();
    if (now == lastIndex_) return;
    lastIndex_ = now;
    if (delegate_) delegate_->carouselCurrentItemIndexDidChange(*this);
}

void CarouselView::setCurrentItemIndex(int index) {
    stopAnimation();
    if (numberOfItems() == 0) return;
    setScrollOffset(index);
}

void CarouselView::scrollToItemAtIndex(int index, double duration) {
    const int n = numberOfItems();
    if (n == 0) return;
    stopAnimation();
    double target = wraps() ? index : std::clamp(index, 0, n - 1);
    if (wraps()) {
        // The shorter way round.
        double delta = std::fmod(target - scrollOffset_, n);
        if (delta > n / 2.0) delta -= n;
        if (delta < -n / 2.0) delta += n;
        target = scrollOffset_ + delta;
    }
    if (duration <= 0 || target == scrollOffset_) {
        setScrollOffset(target);
        return;
    }
    animation_ =
        std::make_unique<Animation>(Animation{scrollOffset_, target, RunLoop::main().now(), duration});
    timer_ = RunLoop::main().scheduleTimer(kFrameSeconds, true, [this](Timer&) { stepAnimation(); });
}

void CarouselView::stepAnimation() {
    if (!animation_) return;
    const double t = std::clamp((RunLoop::main().now() - animation_->start) / animation_->duration, 0.0, 1.0);
    const double from = animation_->from, to = animation_->to;
    if (t >= 1) stopAnimation();
    // Unclamped while moving (a wrapped path may pass the ends); kept in range on arrival.
    scrollOffset_ = from + (to - from) * eased(t);
    setScrollOffset(scrollOffset_);
}

void CarouselView::stopAnimation() {
    animation_.reset();
    if (timer_) timer_->invalidate();
    timer_.reset();
}

double CarouselView::distanceOf(int index) const {
    double d = index - scrollOffset_;
    const int n = numberOfItems();
    if (wraps() && n > 0) {
        d = std::fmod(d, n);
        if (d > n / 2.0) d -= n;
        if (d < -n / 2.0) d += n;
    }
    return d;
}

void CarouselView::layOutItem(View& item, double d) const {
    const Rect b = bounds();
    const Point middle{b.origin.x + b.size.width / 2, b.origin.y + b.size.height / 2};
    const bool shown = std::abs(d) <= kVisibleReach;
    item.setHidden(!shown);
    if (!shown) return;
    if (type_ == CarouselType::Linear) {
        item.setCenter({middle.x + d * itemSpacing(), middle.y});
        item.setTransform(AffineTransform());
        item.setAlpha(1);
        return;
    }
    // Inside the cylinder: cards turn away round the viewer, the side ones nearer and larger.
    const double angle = std::clamp(d * kCylinderStep, -std::numbers::pi / 2, std::numbers::pi / 2);
    const double radius = itemSpacing() / (2 * std::sin(kCylinderStep / 2));
    const double scale = 1 - kCylinderGrowth + kCylinderGrowth * (1 - std::cos(angle)) * 2;
    item.setCenter({middle.x + radius * std::sin(angle) * (1 - kCylinderGrowth), middle.y});
    item.setTransform(AffineTransform::makeScale(std::min(scale, 1.0), std::min(scale, 1.0)));
    item.setAlpha(std::max(0.0, 1 - std::abs(d) * kCylinderFade));
}

void CarouselView::layoutSubviews() {
    std::vector<std::pair<double, View*>> order;
    for (int i = 0; i < numberOfItems(); ++i) {
        const double d = distanceOf(i);
        layOutItem(*items_[static_cast<size_t>(i)], d);
        order.emplace_back(std::abs(d), items_[static_cast<size_t>(i)].get());
    }
    // The card nearest the middle is drawn last, in front of its neighbours.
    std::sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    for (const auto& [d, item] : order) bringSubviewToFront(item);
}

void CarouselView::panned() {
    switch (pan_->state()) {
        case GestureState::Began:
            stopAnimation();
            dragStartOffset_ = scrollOffset_;
            [[fallthrough]];
        case GestureState::Changed:
            setScrollOffset(dragStartOffset_ - pan_->translation().x / itemSpacing());
            break;
        case GestureState::Ended:
        case GestureState::Cancelled:
            scrollToItemAtIndex(static_cast<int>(std::lround(scrollOffset_)), kSnapSeconds);
            break;
        default:
            break;
    }
}

void CarouselView::tapped() {
    const Point p = tap_->locationInView(this);
    // The front-most card under the finger: subviews are in drawing order.
    for (auto it = subviews().rbegin(); it != subviews().rend(); ++it) {
        View* item = it->get();
        const Rect f = item->frame();
        const bool inside = p.x >= f.origin.x && p.x < f.origin.x + f.size.width && p.y >= f.origin.y &&
                            p.y < f.origin.y + f.size.height;
        if (item->isHidden() || !inside) continue;
        for (int i = 0; i < numberOfItems(); ++i)
            if (items_[static_cast<size_t>(i)].get() == item) {
                if (delegate_) delegate_->carouselDidSelectItem(*this, i);
                return;
            }
    }
}

void CarouselView::scrollWheel(Point, double dx, double dy) {
    const double delta = std::abs(dx) > std::abs(dy) ? dx : dy;
    if (delta == 0 || numberOfItems() == 0) return;
    const int from = animation_ ? static_cast<int>(std::lround(animation_->to))
                                : static_cast<int>(std::lround(scrollOffset_));
    scrollToItemAtIndex(from + (delta > 0 ? 1 : -1), kSnapSeconds);
}

}  // namespace velmora::platform::ui

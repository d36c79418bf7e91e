// A view whose bounds origin is the content offset: content larger than the view is moved
// by dragging (a pan that takes the touch from the view under the finger), by the wheel
// (deltas in points of content) or from code, always within the content size; with paging
// a drag settles on the nearest page.
#pragma once
#include <functional>
#include <memory>

#include "platform/ui/View.h"

namespace velmora::platform::ui {

class PanGestureRecognizer;

class ScrollView : public View {
public:
    static constexpr double kScrollAnimationDuration = 0.3;

    ScrollView();
    explicit ScrollView(const Rect& frame);
    const char* typeName() const override { return "ScrollView"; }

    Size contentSize() const { return contentSize_; }
    void setContentSize(Size size);
    Point contentOffset() const { return bounds().origin; }
    // Kept within 0 .. content size - view size.
    void setContentOffset(Point offset, bool animated = false);
    Point maxContentOffset() const;
    void scrollRectToVisible(const Rect& rect, bool animated);
    bool isScrollEnabled() const { return scrollEnabled_; }
    void setScrollEnabled(bool enabled);
    bool isPagingEnabled() const { return paging_; }
    void setPagingEnabled(bool paging) { paging_ = paging; }
    bool isDragging() const { return dragging_; }
    // Called after every change of the offset.
    std::function<void(ScrollView&)> onScroll;

    void scrollWheel(Point p, double dx, double dy) override;

protected:
    virtual void didScroll() {}
    void clampOffset();

private:
    void panned();
    Point clamped(Point p) const;
    Size contentSize_{};
    bool scrollEnabled_ = true;
    bool paging_ = false;
    bool dragging_ = false;
    Point dragStartOffset_{};
    std::shared_ptr<PanGestureRecognizer> pan_;
};

}  // namespace velmora::platform::ui

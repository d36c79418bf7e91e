// The tree walk of a frame.
#include "platform/ui/ViewPainter.h"

#include <deque>

#include "platform/ui/DisplayList.h"
#include "platform/ui/Layer.h"
#include "platform/ui/View.h"

namespace velmora::platform::ui {

namespace {

constexpr double kInvisible = 0.001;

// The presentation of each view on the branch being painted, one per depth, kept from frame
// to frame so painting the same tree again allocates nothing. A deque keeps the states of
// the views above in place while deeper ones are added.
thread_local std::deque<PresentationState> shownByDepth;
thread_local size_t paintDepth = 0;

struct Deeper {
    Deeper() { ++paintDepth; }
    ~Deeper() { --paintDepth; }
    Deeper(const Deeper&) = delete;
    Deeper& operator=(const Deeper&) = delete;
};

PresentationState& shownAtCurrentDepth() {
    while (shownByDepth.size() <= paintDepth) shownByDepth.emplace_back();
    return shownByDepth[paintDepth];
}

void paintInside(const View& view, const PresentationState& shown, DrawContext& ctx) {
    const Rect local{shown.bounds.origin, shown.bounds.size};
    if (shown.backgroundColour.alpha > 0) {
        if (shown.cornerRadius > 0)
            ctx.fillRoundedRect(local, shown.cornerRadius, shown.backgroundColour);
        else
            ctx.fillRect(local, shown.backgroundColour);
    }
    view.draw(ctx, shown);
    const bool clips = view.clipsToBounds();
    if (clips) {
        ctx.save();
        ctx.clip(local, shown.cornerRadius);
    }
    for (const auto& child : view.subviews()) ViewPainter::paint(*child, ctx);
    if (clips) ctx.restore();
    if (shown.borderWidth > 0 && shown.borderColour.alpha > 0)
        ctx.strokeRoundedRect(local, shown.cornerRadius, shown.borderWidth, shown.borderColour);
}

}  // namespace

void ViewPainter::paint(const View& view, DrawContext& ctx) {
    // Asked before this depth's state is taken: a context may draw the view elsewhere first.
    if (view.isHidden() || ctx.leavesOut(view)) return;
    PresentationState& shown = shownAtCurrentDepth();
    view.presentationInto(shown);
    if (shown.opacity <= kInvisible) return;
    const Deeper deeper;
    const Point mid{shown.bounds.origin.x + shown.bounds.size.width * 0.5,
                    shown.bounds.origin.y + shown.bounds.size.height * 0.5};
    // Bounds coordinates -> about the middle -> transformed -> placed at the centre.
    const AffineTransform toSuper =
        AffineTransform::makeTranslation(-mid.x, -mid.y)
            .concat(shown.transform)
            .concat(AffineTransform::makeTranslation(shown.position.x, shown.position.y));
    ctx.save();
    ctx.concat(toSuper);
    ctx.multiplyAlpha(shown.opacity);
    double progress = 1;
    if (const DisplayList* snapshot = view.layer().transitionSnapshot(progress)) {
        snapshot->replay(ctx, 1 - progress);
        ctx.multiplyAlpha(progress);
    }
    if (view.shouldRasterize())
        ctx.drawRasterized(view, shown);
    else
        paintInside(view, shown, ctx);
    ctx.restore();
}

void ViewPainter::paintContent(const View& view, DrawContext& ctx) {
    PresentationState& shown = shownAtCurrentDepth();
    view.presentationInto(shown);
    const Deeper deeper;
    ctx.save();
    paintInside(view, shown, ctx);
    ctx.restore();
}

}  // namespace velmora::platform::ui

// Walks a view tree and draws it into a DrawContext: each visible view with its presentation
// values (position, bounds, transform, opacity, background, corner radius, border), its own
// content, its subviews (clipped when it clips), and a running cross-dissolve's snapshot. A
// view kept as a picture goes to the context's drawRasterized; a view the context leaves out
// is skipped.
#pragma once
#include "platform/ui/DrawContext.h"

namespace velmora::platform::ui {

class View;

class ViewPainter {
public:
    // Draws `view` as its superview sees it (with its own position, transform and alpha).
    static void paint(const View& view, DrawContext& context);
    // Draws what is inside `view` (background, content, subviews, border) in its bounds
    // coordinates, without its own position, transform or alpha.
    static void paintContent(const View& view, DrawContext& context);
};

}  // namespace velmora::platform::ui

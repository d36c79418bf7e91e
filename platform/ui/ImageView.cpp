// Image placement by content mode.
#include "platform/ui/ImageView.h"

#include <algorithm>

#include "platform/ui/DrawContext.h"

namespace velmora::platform::ui {

ImageView::ImageView() {
    setUserInteractionEnabled(false);
}

ImageView::ImageView(const Rect& frame) : ImageView() {
    setFrame(frame);
}

Rect ImageView::imageRect(Size img, const Rect& b, ContentMode mode) {
    const double bw = b.size.width, bh = b.size.height;
    auto placed = [&](double w, double h, double fx, double fy) {
        return Rect{{b.origin.x + (bw - w) * fx, b.origin.y + (bh - h) * fy}, {w, h}};
    };
    switch (mode) {
        case ContentMode::ScaleToFill:
            return b;
        case ContentMode::AspectFit:
        case ContentMode::AspectFill: {
            if (img.width <= 0 || img.height <= 0) return b;
            const double sx = bw / img.width, sy = bh / img.height;
            const double s = mode == ContentMode::AspectFit ? std::min(sx, sy) : std::max(sx, sy);
            return placed(img.width * s, img.height * s, 0.5, 0.5);
        }
        case ContentMode::Center:
            return placed(img.width, img.height, 0.5, 0.5);
        case ContentMode::Top:
            return placed(img.width, img.height, 0.5, 0);
        case ContentMode::Bottom:
            return placed(img.width, img.height, 0.5, 1);
        case ContentMode::Left:
            return placed(img.width, img.height, 0, 0.5);
        case ContentMode::Right:
            return placed(img.width, img.height, 1, 0.5);
    }
    return b;
}

Size ImageView::sizeThatFits(Size size) const {
    return image_ ? image_->size() : size;
}

void ImageView::draw(DrawContext& ctx, const PresentationState& shown) const {
    if (!image_) return;
    ctx.drawImage(*image_, imageRect(image_->size(), shown.bounds, contentMode_));
}

}  // namespace velmora::platform::ui

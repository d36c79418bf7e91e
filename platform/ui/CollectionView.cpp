// Flow layout, tiling and item selection.
#include "platform/ui/CollectionView.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/GeometryOps.h"

namespace velmora::platform::ui {

CollectionView::CollectionView() = default;

CollectionView::CollectionView(const Rect& frame) : CollectionView() {
    setFrame(frame);
}

int CollectionView::numberOfItems(int section) const {
    if (section < 0 || section >= numberOfSections()) return 0;
    return static_cast<int>(frames_[static_cast<size_t>(section)].size());
}

void CollectionView::computeGeometry() {
    frames_.clear();
    headerFrames_.clear();
    const FlowLayout& L = layout;
    const Size box = bounds().size;
    // Along: the direction items fill a line; across: the direction lines stack.
    const double lineLength =
        L.horizontal ? box.height - L.insetTop - L.insetBottom : box.width - L.insetLeft - L.insetRight;
    const double itemAlong = L.horizontal ? L.itemSize.height : L.itemSize.width;
    const double itemAcross = L.horizontal ? L.itemSize.width : L.itemSize.height;
    const int perLine = std::max(1, static_cast<int>(std::floor((lineLength + L.interitemSpacing) /
                                                                (itemAlong + L.interitemSpacing))));
    double across = L.horizontal ? 0 : 0;
    if (dataSource_) {
        const int sections = std::max(0, dataSource_->numberOfSections(*this));
        for (int s = 0; s < sections; ++s) {
            headerFrames_.push_back(L.horizontal ? Rect{{across, 0}, {L.headerHeight, box.height}}
                                                 : Rect{{0, across}, {box.width, L.headerHeight}});
            across += L.headerHeight;
            across += L.horizontal ? L.insetLeft : L.insetTop;
            const int count = std::max(0, dataSource_->numberOfItems(*this, s));
            std::vector<Rect> rects;
            for (int i = 0; i < count; ++i) {
                const int line = i / perLine, pos = i % perLine;
                const double a =
                    (L.horizontal ? L.insetTop : L.insetLeft) + pos * (itemAlong + L.interitemSpacing);
                const double c = across + line * (itemAcross + L.lineSpacing);
                rects.push_back(L.horizontal ? Rect{{c, a}, L.itemSize} : Rect{{a, c}, L.itemSize});
            }
            const int lines = (count + perLine - 1) / perLine;
            across += lines * itemAcross + std::max(0, lines - 1) * L.lineSpacing;
            across += L.horizontal ? L.insetRight : L.insetBottom;
            frames_.push_back(std::move(rects));
        }
    }
    setContentSize(L.horizontal ? Size{across, box.height} : Size{box.width, across});
}

Rect CollectionView::rectForItem(IndexPath p) const {
    if (p.row < 0 || p.row >= numberOfItems(p.section)) return {};
    return frames_[static_cast<size_t>(p.section)][static_cast<size_t>(p.row)];
}

Rect CollectionView::rectForHeader(int section) const {
    if (section < 0 || section >= static_cast<int>(headerFrames_.size())) return {};
    return headerFrames_[static_cast<size_t>(section)];
}

View* CollectionView::headerForSection(int section) const {
    if (section < 0 || section >= static_cast<int>(headers_.size())) return nullptr;
    return headers_[static_cast<size_t>(section)].get();
}

void CollectionView::rebuildHeaders() {
    for (const auto& header : headers_)
        if (header) header->removeFromSuperview();
    headers_.clear();
    if (!dataSource_ || layout.headerHeight <= 0) return;
    for (size_t s = 0; s < headerFrames_.size(); ++s) {
        auto header = dataSource_->viewForHeader(*this, static_cast<int>(s));
        if (header) {
            header->setFrame(headerFrames_[s]);
            addSubview(header);
        }
        headers_.push_back(std::move(header));
    }
}

std::optional<IndexPath> CollectionView::indexPathForItemAtPoint(Point p) const {
    for (size_t s = 0; s < frames_.size(); ++s)
        for (size_t i = 0; i < frames_[s].size(); ++i)
            if (contains(frames_[s][i], p)) return IndexPath{static_cast<int>(s), static_cast<int>(i)};
    return std::nullopt;
}

void CollectionView::reloadData() {
    loaded_ = true;
    cells_.recycleAll();
    computeGeometry();
    rebuildHeaders();
    clampOffset();
    tile();
}

void CollectionView::tile() {
    if (!loaded_) return;
    const Rect view{contentOffset(), bounds().size};
    cells_.recycleUnless([&](IndexPath path) { return intersects(rectForItem(path), view); });
    if (!dataSource_) return;
    for (size_t s = 0; s < frames_.size(); ++s) {
        for (size_t i = 0; i < frames_[s].size(); ++i) {
            const IndexPath path{static_cast<int>(s), static_cast<int>(i)};
            if (!intersects(frames_[s][i], view) || cells_.visible().count(path)) continue;
            auto cell = cells_.cellFor(path, [&] { return dataSource_->cellForItem(*this, path); });
            if (!cell) continue;
            cell->setIndexPath(path);
            cell->setFrame(frames_[s][i]);
            insertSubview(cell, 0);
            cells_.visible()[path] = cell;
        }
    }
}

void CollectionView::layoutSubviews() {
    if (!loaded_)
        reloadData();
    else
        tile();
}

void CollectionView::scrollToItem(IndexPath path, ScrollPosition position, bool animated) {
    const Rect r = rectForItem(path);
    if (position == ScrollPosition::None) {
        scrollRectToVisible(r, animated);
        return;
    }
    const Size s = bounds().size;
    Point o = contentOffset();
    const double f = position == ScrollPosition::Top ? 0 : (position == ScrollPosition::Middle ? 0.5 : 1);
    if (layout.horizontal)
        o.x = r.origin.x + r.size.width * f - s.width * f;
    else
        o.y = r.origin.y + r.size.height * f - s.height * f;
    setContentOffset(o, animated);
}

void CollectionView::touchesBegan(const TouchList& touches) {
    if (!touches.empty()) touched_ = indexPathForItemAtPoint(touches.front()->locationIn(this));
}

void CollectionView::touchesEnded(const TouchList& touches) {
    if (!touched_ || touches.empty()) return;
    const IndexPath pressed = *touched_;
    touched_.reset();
    if (indexPathForItemAtPoint(touches.front()->locationIn(this)) == pressed && delegate_)
        delegate_->didSelectItem(*this, pressed);
}

void CollectionView::touchesCancelled(const TouchList&) {
    touched_.reset();
}

}  // namespace velmora::platform::ui

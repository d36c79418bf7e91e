// Table geometry, cell tiling and reuse, selection and row moves.
#include "platform/ui/TableView.h"

#include <algorithm>

#include "platform/ui/GeometryOps.h"
#include "platform/ui/Layer.h"
#include "platform/ui/ViewAnimator.h"

namespace velmora::platform::ui {

TableView::TableView() = default;

TableView::TableView(const Rect& frame) : TableView() {
    setFrame(frame);
}

int TableView::numberOfRows(int section) const {
    if (section < 0 || section >= numberOfSections()) return 0;
    return static_cast<int>(sections_[static_cast<size_t>(section)].rowY.size());
}

void TableView::computeGeometry() {
    sections_.clear();
    double y = 0;
    if (dataSource_) {
        const int count = std::max(0, dataSource_->numberOfSections(*this));
        for (int s = 0; s < count; ++s) {
            Section sec;
            sec.headerY = y;
            sec.headerHeight = delegate_ ? std::max(0.0, delegate_->heightForHeader(*this, s)) : 0;
            y += sec.headerHeight;
            const int rows = std::max(0, dataSource_->numberOfRows(*this, s));
            for (int r = 0; r < rows; ++r) {
                double h = delegate_ ? delegate_->heightForRow(*this, {s, r}) : -1;
                if (h < 0) h = rowHeight;
                sec.rowY.push_back(y);
                sec.rowHeight.push_back(h);
                y += h;
            }
            sections_.push_back(std::move(sec));
        }
    }
    setContentSize({bounds().size.width, y});
}

Rect TableView::rectForRow(IndexPath p) const {
    if (p.section < 0 || p.section >= numberOfSections() || p.row < 0 || p.row >= numberOfRows(p.section))
        return {};
    const Section& s = sections_[static_cast<size_t>(p.section)];
    return {{0, s.rowY[static_cast<size_t>(p.row)]},
            {bounds().size.width, s.rowHeight[static_cast<size_t>(p.row)]}};
}

Rect TableView::rectForHeader(int section) const {
    if (section < 0 || section >= numberOfSections()) return {};
    const Section& s = sections_[static_cast<size_t>(section)];
    return {{0, s.headerY}, {bounds().size.width, s.headerHeight}};
}

std::optional<IndexPath> TableView::indexPathForRowAtPoint(Point p) const {
    if (p.x < 0 || p.x >= bounds().size.width) return std::nullopt;
    for (size_t s = 0; s < sections_.size(); ++s) {
        const Section& sec = sections_[s];
        auto it = std::upper_bound(sec.rowY.begin(), sec.rowY.end(), p.y);
        if (it == sec.rowY.begin()) continue;
        const size_t r = static_cast<size_t>(it - sec.rowY.begin()) - 1;
        if (p.y < sec.rowY[r] + sec.rowHeight[r]) return IndexPath{static_cast<int>(s), static_cast<int>(r)};
    }
    return std::nullopt;
}

void TableView::reloadData() {
    loaded_ = true;
    cells_.recycleAll();
    for (auto& [section, header] : headers_) header->removeFromSuperview();
    headers_.clear();
    computeGeometry();
    clampOffset();
    tile();
}

void TableView::tile() {
    if (!loaded_ || moving_) return;
    const Rect view{contentOffset(), bounds().size};
    // Cells scrolled out go back to the pool.
    cells_.recycleUnless([&](IndexPath path) { return intersects(rectForRow(path), view); });
    for (int s = 0; s < numberOfSections(); ++s) {
        const Rect header = rectForHeader(s);
        if (header.size.height > 0 && intersects(header, view) && !headers_.count(s) && delegate_) {
            if (auto h = delegate_->viewForHeader(*this, s)) {
                h->setFrame(header);
                addSubview(h);
                headers_[s] = h;
            }
        }
        const Section& sec = sections_[static_cast<size_t>(s)];
        auto first = std::upper_bound(sec.rowY.begin(), sec.rowY.end(), view.origin.y);
        size_t r = first == sec.rowY.begin() ? 0 : static_cast<size_t>(first - sec.rowY.begin()) - 1;
        for (; r < sec.rowY.size() && sec.rowY[r] < maxY(view); ++r) {
            const IndexPath path{s, static_cast<int>(r)};
            const Rect rowRect = rectForRow(path);
            if (!intersects(rowRect, view)) continue;
            if (auto it = cells_.visible().find(path); it != cells_.visible().end()) {
                it->second->setFrame(rowRect);
                continue;
            }
            if (!dataSource_) continue;
            auto cell = cells_.cellFor(path, [&] { return dataSource_->cellForRow(*this, path); });
            if (!cell) continue;
            cell->setIndexPath(path);
            cell->setFrame(rowRect);
            cell->setSelected(selected_ == path);
            insertSubview(cell, 0);
            cells_.visible()[path] = cell;
        }
    }
}

void TableView::layoutSubviews() {
    if (!loaded_) {
        reloadData();
        return;
    }
    setContentSize({bounds().size.width, contentSize().height});
    tile();
}

void TableView::scrollToRow(IndexPath path, ScrollPosition position, bool animated) {
    const Rect r = rectForRow(path);
    const double h = bounds().size.height;
    double y = contentOffset().y;
    switch (position) {
        case ScrollPosition::Top:
            y = r.origin.y;
            break;
        case ScrollPosition::Middle:
            y = r.origin.y + r.size.height * 0.5 - h * 0.5;
            break;
        case ScrollPosition::Bottom:
            y = r.origin.y + r.size.height - h;
            break;
        case ScrollPosition::None:
            scrollRectToVisible(r, animated);
            return;
    }
    setContentOffset({contentOffset().x, y}, animated);
}

void TableView::selectRow(std::optional<IndexPath> path) {
    if (selected_)
        if (auto* c = cellForRow(*selected_)) c->setSelected(false);
    selected_ = path;
    if (selected_)
        if (auto* c = cellForRow(*selected_)) c->setSelected(true);
}

void TableView::deselectRow(IndexPath path) {
    if (selected_ == path) selectRow(std::nullopt);
}

void TableView::touchesBegan(const TouchList& touches) {
    if (touches.empty()) return;
    touchedRow_ = indexPathForRowAtPoint(touches.front()->locationIn(this));
    if (touchedRow_)
        if (auto* c = cellForRow(*touchedRow_)) c->setHighlighted(true);
}

void TableView::touchesEnded(const TouchList& touches) {
    if (!touchedRow_ || touches.empty()) return;
    const IndexPath pressed = *touchedRow_;
    touchedRow_.reset();
    if (auto* c = cellForRow(pressed)) c->setHighlighted(false);
    if (indexPathForRowAtPoint(touches.front()->locationIn(this)) != pressed) return;
    selectRow(pressed);
    if (delegate_) delegate_->didSelectRow(*this, pressed);
}

void TableView::touchesCancelled(const TouchList&) {
    if (touchedRow_)
        if (auto* c = cellForRow(*touchedRow_)) c->setHighlighted(false);
    touchedRow_.reset();
}

void TableView::deleteRows(const std::vector<IndexPath>& paths, RowAnimation animation) {
    if (animation == RowAnimation::None || !loaded_) {
        reloadData();
        return;
    }
    std::map<IndexPath, std::shared_ptr<TableViewCell>> staying;
    std::vector<std::shared_ptr<TableViewCell>> leaving;
    for (auto& [path, cell] : cells_.visible()) {
        if (std::find(paths.begin(), paths.end(), path) != paths.end()) {
            leaving.push_back(cell);
            continue;
        }
        IndexPath to = path;
        for (const IndexPath& gone : paths)
            if (gone.section == path.section && gone.row < path.row) --to.row;
        staying[to] = cell;
    }
    animateEdit(std::move(staying), std::move(leaving), animation);
}

void TableView::insertRows(const std::vector<IndexPath>& paths, RowAnimation animation) {
    if (animation == RowAnimation::None || !loaded_) {
        reloadData();
        return;
    }
    std::vector<IndexPath> sorted = paths;
    std::sort(sorted.begin(), sorted.end());
    std::map<IndexPath, std::shared_ptr<TableViewCell>> staying;
    for (auto& [path, cell] : cells_.visible()) {
        IndexPath to = path;
        for (const IndexPath& added : sorted)
            if (added.section == path.section && added.row <= to.row) ++to.row;
        staying[to] = cell;
    }
    animateEdit(std::move(staying), {}, animation);
}

void TableView::reloadSections(const std::vector<int>&, RowAnimation animation) {
    if (animation != RowAnimation::None && loaded_)
        layer().addCrossDissolve(kRowAnimationDuration, TimingFunction::easeInEaseOut());
    reloadData();
}

void TableView::animateEdit(std::map<IndexPath, std::shared_ptr<TableViewCell>> staying,
                            std::vector<std::shared_ptr<TableViewCell>> leaving, RowAnimation animation) {
    computeGeometry();
    cells_.visible() = std::move(staying);
    for (auto& [path, cell] : cells_.visible()) cell->setIndexPath(path);
    moving_ = true;
    const double width = bounds().size.width;
    std::weak_ptr<View> weak = weak_from_this();
    ViewAnimator::animate(
        kRowAnimationDuration,
        [&] {
            for (auto& [path, cell] : cells_.visible()) cell->setFrame(rectForRow(path));
            for (auto& cell : leaving) {
                Rect f = cell->frame();
                if (animation == RowAnimation::Right)
                    f.origin.x += width;
                else if (animation == RowAnimation::Left)
                    f.origin.x -= width;
                else
                    cell->setAlpha(0);
                cell->setFrame(f);
            }
        },
        [this, weak, leaving](bool) {
            for (auto& cell : leaving) {
                ViewAnimator::performWithoutAnimation([&] { cell->setAlpha(1); });
                if (!weak.expired())
                    cells_.recycle(cell);
                else
                    cell->removeFromSuperview();
            }
            if (weak.expired()) return;
            moving_ = false;
            reloadData();
        });
}

void TableView::animateRowMoves(const std::vector<RowMove>& moves, double duration, double delay,
                                unsigned options, std::function<void()> completion) {
    // The counts may have changed with the data; the geometry follows the new order.
    computeGeometry();
    std::map<IndexPath, std::shared_ptr<TableViewCell>> moved;
    for (auto& [path, cell] : cells_.visible()) {
        IndexPath to = path;
        if (path.section == 0) {
            for (const RowMove& m : moves)
                if (m.from == path.row) to.row = m.to;
        }
        moved[to] = cell;
        cell->setIndexPath(to);
    }
    cells_.visible() = std::move(moved);
    moving_ = true;
    std::weak_ptr<View> weak = weak_from_this();
    ViewAnimator::animate(
        AnimationSpec{duration, delay, options, 0},
        [&] {
            for (auto& [path, cell] : cells_.visible()) cell->setFrame(rectForRow(path));
        },
        [this, weak, completion](bool) {
            if (!weak.expired()) {
                moving_ = false;
                reloadData();
            }
            if (completion) completion();
        });
}

}  // namespace velmora::platform::ui

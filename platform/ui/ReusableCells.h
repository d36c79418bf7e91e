// The cells of a table or collection view: factories by reuse identifier, the pool of cells
// waiting to be reused and the cells in view by index path.
#pragma once
#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/IndexPath.h"

namespace velmora::platform::ui {

template <class Cell>
class ReusableCells {
public:
    using Factory = std::function<std::shared_ptr<Cell>()>;
    using Visible = std::map<IndexPath, std::shared_ptr<Cell>>;

    // With resetState, a cell going back to the pool loses its selection and highlight, and
    // one coming out is shown again: table rows carry that state, grid items do not.
    explicit ReusableCells(bool resetState) : resetState_(resetState) {}

    void registerCell(const std::string& identifier, Factory factory) {
        factories_[identifier] = std::move(factory);
    }
    bool hasIdentifier(const std::string& identifier) const { return factories_.count(identifier) > 0; }

    // A pooled cell of that identifier, or a new one; nullptr for an identifier never registered.
    // While the view asks for the cell at a path (cellFor), the pooled cell that last showed
    // that path comes first.
    std::shared_ptr<Cell> dequeue(const std::string& identifier) {
        auto& pooled = pool_[identifier];
        if (!pooled.empty()) {
            auto it = pooled.end() - 1;
            if (asking_)
                if (auto own = std::find_if(pooled.begin(), pooled.end(),
                                            [&](const auto& c) { return c->indexPath() == *asking_; });
                    own != pooled.end())
                    it = own;
            auto cell = *it;
            pooled.erase(it);
            if (resetState_) cell->setHidden(false);
            cell->prepareForReuse();
            return cell;
        }
        auto it = factories_.find(identifier);
        if (it == factories_.end() || !it->second) return nullptr;
        auto cell = it->second();
        if (cell) cell->setReuseIdentifier(identifier);
        return cell;
    }

    // The data source's cell for a path (`make` asks it). A reload thus gives every row in view
    // its own cell back, so what a cell shows before it is filled in again, where an animated
    // set starts, is that row's.
    template <class Make>
    std::shared_ptr<Cell> cellFor(IndexPath path, Make make) {
        asking_ = path;
        auto cell = make();
        asking_.reset();
        return cell;
    }

    // Takes a cell out of its view and keeps it for reuse; a cell made without an identifier
    // can never be asked for again, so it is let go.
    void recycle(const std::shared_ptr<Cell>& cell) {
        cell->removeFromSuperview();
        if (resetState_) {
            cell->setSelected(false);
            cell->setHighlighted(false);
        }
        if (!cell->reuseIdentifier().empty()) pool_[cell->reuseIdentifier()].push_back(cell);
    }

    size_t pooledCount() const {
        size_t n = 0;
        for (const auto& [id, cells] : pool_) n += cells.size();
        return n;
    }

    Visible& visible() { return visible_; }
    const Visible& visible() const { return visible_; }

    // The cell in view at a path (nullptr when that path is out of view).
    Cell* visibleCell(IndexPath path) const {
        auto it = visible_.find(path);
        return it == visible_.end() ? nullptr : it->second.get();
    }

    std::vector<IndexPath> visiblePaths() const {
        std::vector<IndexPath> out;
        for (const auto& [path, cell] : visible_) out.push_back(path);
        return out;
    }

    // Every cell in view goes back to the pool.
    void recycleAll() {
        for (auto& [path, cell] : visible_) recycle(cell);
        visible_.clear();
    }

    // The cells whose paths no longer meet the view go back to the pool.
    template <class Shown>
    void recycleUnless(Shown shown) {
        for (auto it = visible_.begin(); it != visible_.end();) {
            if (!shown(it->first)) {
                recycle(it->second);
                it = visible_.erase(it);
            } else {
                ++it;
            }
        }
    }

private:
    bool resetState_;
    std::optional<IndexPath> asking_;
    std::map<std::string, Factory> factories_;
    std::map<std::string, std::vector<std::shared_ptr<Cell>>> pool_;
    Visible visible_;
};

}  // namespace velmora::platform::ui

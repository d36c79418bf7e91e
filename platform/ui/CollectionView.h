// A grid of items in sections with reusable cells, laid out by a flow layout: items of one
// size in rows (vertical scrolling) or columns (horizontal), with spacing and insets, and
// optionally a header view before each section.
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/IndexPath.h"
#include "platform/ui/ReusableCells.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"

namespace velmora::platform::ui {

class CollectionView;

class CollectionViewDataSource {
public:
    virtual ~CollectionViewDataSource() = default;
    virtual int numberOfSections(CollectionView&) { return 1; }
    virtual int numberOfItems(CollectionView& view, int section) = 0;
    virtual std::shared_ptr<CollectionViewCell> cellForItem(CollectionView& view, IndexPath path) = 0;
    // The view above a section's items when the layout has a header height (none: a gap).
    virtual std::shared_ptr<View> viewForHeader(CollectionView&, int) { return nullptr; }
};

class CollectionViewDelegate {
public:
    virtual ~CollectionViewDelegate() = default;
    virtual void didSelectItem(CollectionView&, IndexPath) {}
};

struct FlowLayout {
    Size itemSize{50, 50};
    double interitemSpacing = 10;
    double lineSpacing = 10;
    double insetTop = 0, insetLeft = 0, insetBottom = 0, insetRight = 0;
    bool horizontal = false;
    // Room for a header before each section, across the whole width (height when horizontal).
    double headerHeight = 0;
};

class CollectionView : public ScrollView {
public:
    using CellFactory = ReusableCells<CollectionViewCell>::Factory;

    CollectionView();
    explicit CollectionView(const Rect& frame);
    const char* typeName() const override { return "CollectionView"; }

    void setDataSource(CollectionViewDataSource* source) { dataSource_ = source; }
    void setDelegate(CollectionViewDelegate* delegate) { delegate_ = delegate; }
    FlowLayout layout;

    void registerCell(const std::string& identifier, CellFactory factory) {
        cells_.registerCell(identifier, std::move(factory));
    }
    bool hasCellIdentifier(const std::string& identifier) const { return cells_.hasIdentifier(identifier); }
    std::shared_ptr<CollectionViewCell> dequeueReusableCell(const std::string& identifier) {
        return cells_.dequeue(identifier);
    }

    void reloadData();
    int numberOfSections() const { return static_cast<int>(frames_.size()); }
    int numberOfItems(int section) const;
    Rect rectForItem(IndexPath path) const;
    Rect rectForHeader(int section) const;
    View* headerForSection(int section) const;
    std::optional<IndexPath> indexPathForItemAtPoint(Point p) const;
    CollectionViewCell* cellForItem(IndexPath path) const { return cells_.visibleCell(path); }
    std::vector<IndexPath> indexPathsForVisibleItems() const { return cells_.visiblePaths(); }
    void scrollToItem(IndexPath path, ScrollPosition position, bool animated);

    void layoutSubviews() override;
    void touchesBegan(const TouchList& touches) override;
    void touchesEnded(const TouchList& touches) override;
    void touchesCancelled(const TouchList& touches) override;

protected:
    void didScroll() override { tile(); }

private:
    void computeGeometry();
    void tile();
    void rebuildHeaders();
    CollectionViewDataSource* dataSource_ = nullptr;
    CollectionViewDelegate* delegate_ = nullptr;
    ReusableCells<CollectionViewCell> cells_{false};
    std::vector<std::vector<Rect>> frames_;
    std::vector<Rect> headerFrames_;
    std::vector<std::shared_ptr<View>> headers_;
    std::optional<IndexPath> touched_;
    bool loaded_ = false;
};

}  // namespace velmora::platform::ui

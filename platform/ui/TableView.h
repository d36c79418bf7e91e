// A vertical list of rows in sections with reusable cells. A data source gives the counts and
// the cells; a delegate the heights, section headers and the reaction to a tapped row. Only
// the rows in view have cells; they are laid out again as the content scrolls.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/table/RowMoveAnimator.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/ReusableCells.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableViewCell.h"

namespace velmora::platform::ui {

class TableView;

class TableViewDataSource {
public:
    virtual ~TableViewDataSource() = default;
    virtual int numberOfSections(TableView&) { return 1; }
    virtual int numberOfRows(TableView& table, int section) = 0;
    virtual std::shared_ptr<TableViewCell> cellForRow(TableView& table, IndexPath path) = 0;
};

class TableViewDelegate {
public:
    virtual ~TableViewDelegate() = default;
    // A negative height uses the table's rowHeight.
    virtual double heightForRow(TableView&, IndexPath) { return -1; }
    virtual double heightForHeader(TableView&, int /*section*/) { return 0; }
    virtual std::shared_ptr<View> viewForHeader(TableView&, int /*section*/) { return nullptr; }
    virtual void didSelectRow(TableView&, IndexPath) {}
};

enum class ScrollPosition { None, Top, Middle, Bottom };
enum class RowAnimation { None, Fade, Right, Left, Top, Bottom, Automatic };

class TableView : public ScrollView, public RowMoveAnimator {
public:
    using CellFactory = ReusableCells<TableViewCell>::Factory;

    TableView();
    explicit TableView(const Rect& frame);
    const char* typeName() const override { return "TableView"; }

    // Not owned: the controller that owns the table usually plays both roles.
    void setDataSource(TableViewDataSource* source) { dataSource_ = source; }
    void setDelegate(TableViewDelegate* delegate) { delegate_ = delegate; }
    double rowHeight = 44;

    void registerCell(const std::string& identifier, CellFactory factory) {
        cells_.registerCell(identifier, std::move(factory));
    }
    bool hasCellIdentifier(const std::string& identifier) const { return cells_.hasIdentifier(identifier); }
    // A pooled cell of that identifier, or a new one; nullptr for an identifier never registered.
    std::shared_ptr<TableViewCell> dequeueReusableCell(const std::string& identifier) {
        return cells_.dequeue(identifier);
    }

    void reloadData();
    int numberOfSections() const { return static_cast<int>(sections_.size()); }
    int numberOfRows(int section) const;
    Rect rectForRow(IndexPath path) const;
    Rect rectForHeader(int section) const;
    // The row at a point in the table's content coordinates.
    std::optional<IndexPath> indexPathForRowAtPoint(Point p) const;
    // The visible cell of a row (nullptr when the row is out of view).
    TableViewCell* cellForRow(IndexPath path) const { return cells_.visibleCell(path); }
    std::vector<IndexPath> indexPathsForVisibleRows() const { return cells_.visiblePaths(); }
    void scrollToRow(IndexPath path, ScrollPosition position, bool animated);
    std::optional<IndexPath> indexPathForSelectedRow() const { return selected_; }
    void selectRow(std::optional<IndexPath> path);
    void deselectRow(IndexPath path);
    size_t pooledCellCount() const { return cells_.pooledCount(); }

    static constexpr double kRowAnimationDuration = 0.3;
    // The data source has already dropped these rows: their cells leave (sliding or fading by
    // the animation) while the rows below close up; then the table reloads.
    void deleteRows(const std::vector<IndexPath>& paths, RowAnimation animation);
    // The data source already has these rows: the rows below make room; then the table reloads.
    void insertRows(const std::vector<IndexPath>& paths, RowAnimation animation);
    // Reloads with a cross-dissolve of the table (any animation but None).
    void reloadSections(const std::vector<int>& sections, RowAnimation animation);

    // Animates row moves of section 0 (the data source already in the new order), then reloads.
    void animateRowMoves(const std::vector<RowMove>& moves, double duration, double delay, unsigned options,
                         std::function<void()> completion) override;

    void layoutSubviews() override;
    void touchesBegan(const TouchList& touches) override;
    void touchesEnded(const TouchList& touches) override;
    void touchesCancelled(const TouchList& touches) override;

protected:
    void didScroll() override { tile(); }

private:
    struct Section {
        double headerY = 0, headerHeight = 0;
        std::vector<double> rowY, rowHeight;
    };
    void computeGeometry();
    void tile();
    // Animates the visible cells to their rows after an edit, `leaving` ones out, then reloads.
    void animateEdit(std::map<IndexPath, std::shared_ptr<TableViewCell>> staying,
                     std::vector<std::shared_ptr<TableViewCell>> leaving, RowAnimation animation);

    TableViewDataSource* dataSource_ = nullptr;
    TableViewDelegate* delegate_ = nullptr;
    ReusableCells<TableViewCell> cells_{true};
    std::map<int, std::shared_ptr<View>> headers_;
    std::vector<Section> sections_;
    std::optional<IndexPath> selected_;
    std::optional<IndexPath> touchedRow_;
    bool loaded_ = false;
    bool moving_ = false;
};

}  // namespace velmora::platform::ui

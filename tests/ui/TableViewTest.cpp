// Table and collection views: cell reuse, rows at points, scrolling to rows, row moves.
#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/GeometryOps.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TouchSimulator.h"

namespace velmora::platform::ui::test {

namespace {

class Rows : public TableViewDataSource, public TableViewDelegate {
public:
    std::vector<std::string> items;
    int cellsMade = 0;
    std::vector<IndexPath> selected;
    double tallRowHeight = -1;  // row 0 when set

    int numberOfRows(TableView&, int) override { return static_cast<int>(items.size()); }
    std::shared_ptr<TableViewCell> cellForRow(TableView& table, IndexPath path) override {
        auto cell = table.dequeueReusableCell("Cell");
        static_cast<Label*>(cell->viewWithTag(102))->setText(items[static_cast<size_t>(path.row)]);
        return cell;
    }
    double heightForRow(TableView&, IndexPath path) override { return path.row == 0 ? tallRowHeight : -1; }
    void didSelectRow(TableView&, IndexPath path) override { selected.push_back(path); }
};

std::string textOf(const TableViewCell* cell) {
    return cell ? static_cast<const Label*>(const_cast<TableViewCell*>(cell)->viewWithTag(102))->text()
                : "<none>";
}

}  // namespace

class TableViewTest : public UiTest {
protected:
    Rows rows;
    std::shared_ptr<TableView> table;

    void SetUp() override {
        UiTest::SetUp();
        for (int i = 0; i < 100; ++i) rows.items.push_back("row " + std::to_string(i));
        table = add<TableView>(*window, makeRect(0, 100, 375, 440));  // 10 rows of 44 in view
        table->registerCell("Cell", [this] {
            ++rows.cellsMade;
            auto cell = std::make_shared<TableViewCell>();
            auto label = std::make_shared<Label>(makeRect(0, 0, 300, 44));
            label->setTag(102);
            cell->addSubview(label);
            return cell;
        });
        table->setDataSource(&rows);
        table->setDelegate(&rows);
        table->reloadData();
    }
};

TEST_F(TableViewTest, OnlyVisibleRowsHaveCellsAndScrolledOutCellsAreReused) {
    EXPECT_EQ(table->indexPathsForVisibleRows().size(), 10u);
    EXPECT_EQ(rows.cellsMade, 10);
    EXPECT_EQ(table->contentSize().height, 4400);
    table->setContentOffset({0, 44 * 50});
    EXPECT_EQ(rows.cellsMade, 10);  // all ten came back from the pool
    EXPECT_EQ(textOf(table->cellForRow({0, 50})), "row 50");
    EXPECT_EQ(table->cellForRow({0, 0}), nullptr);
    table->setContentOffset({0, 22});  // eleven rows partly in view
    EXPECT_EQ(table->indexPathsForVisibleRows().size(), 11u);
    EXPECT_EQ(rows.cellsMade, 11);
}

// A reload hands every row in view its own cell back (a cell still shows its row's old
// state when it is filled in again, where an animated change starts), in a table as in a grid.
TEST_F(TableViewTest, AReloadGivesEachRowItsOwnCellBack) {
    std::vector<const TableViewCell*> before;
    for (int r = 0; r < 10; ++r) before.push_back(table->cellForRow({0, r}));
    table->reloadData();
    for (int r = 0; r < 10; ++r) EXPECT_EQ(table->cellForRow({0, r}), before[static_cast<size_t>(r)]) << r;
    EXPECT_EQ(rows.cellsMade, 10);

    struct Grid : CollectionViewDataSource {
        int numberOfItems(CollectionView&, int) override { return 6; }
        std::shared_ptr<CollectionViewCell> cellForItem(CollectionView& view, IndexPath) override {
            return view.dequeueReusableCell("Item");
        }
    } items;
    auto grid = add<CollectionView>(*window, makeRect(0, 0, 330, 200));
    grid->layout.itemSize = {100, 100};
    grid->registerCell("Item", [] { return std::make_shared<CollectionViewCell>(); });
    grid->setDataSource(&items);
    grid->reloadData();
    std::vector<const CollectionViewCell*> shown;
    for (int i = 0; i < 6; ++i) shown.push_back(grid->cellForItem({0, i}));
    grid->reloadData();
    for (int i = 0; i < 6; ++i) EXPECT_EQ(grid->cellForItem({0, i}), shown[static_cast<size_t>(i)]) << i;
}

TEST_F(TableViewTest, RowAtPointAndRectForRow) {
    rows.tallRowHeight = 100;
    table->reloadData();
    EXPECT_EQ(table->rectForRow({0, 1}), makeRect(0, 100, 375, 44));
    EXPECT_EQ(table->indexPathForRowAtPoint({10, 99.9}), (IndexPath{0, 0}));
    EXPECT_EQ(table->indexPathForRowAtPoint({10, 100}), (IndexPath{0, 1}));
    EXPECT_EQ(table->indexPathForRowAtPoint({10, 100 + 44 * 99}), std::nullopt);
    EXPECT_EQ(table->indexPathForRowAtPoint({-1, 10}), std::nullopt);
    // A button in a cell finds its row through its origin in table coordinates.
    auto* cell = table->cellForRow({0, 3});
    ASSERT_NE(cell, nullptr);
    auto* label = cell->viewWithTag(102);
    const Point inTable = label->convertPointToView({0, 0}, table.get());
    EXPECT_EQ(table->indexPathForRowAtPoint(inTable), (IndexPath{0, 3}));
}

TEST_F(TableViewTest, ScrollToRowPositions) {
    table->scrollToRow({0, 40}, ScrollPosition::Top, false);
    EXPECT_DOUBLE_EQ(table->contentOffset().y, 40 * 44);
    table->scrollToRow({0, 40}, ScrollPosition::Bottom, false);
    EXPECT_DOUBLE_EQ(table->contentOffset().y, 41 * 44 - 440);
    table->scrollToRow({0, 40}, ScrollPosition::Middle, false);
    EXPECT_DOUBLE_EQ(table->contentOffset().y, 40 * 44 + 22 - 220);
    table->scrollToRow({0, 99}, ScrollPosition::Top, false);  // kept within the content
    EXPECT_DOUBLE_EQ(table->contentOffset().y, 4400 - 440);
    table->scrollToRow({0, 0}, ScrollPosition::Top, true);
    EXPECT_DOUBLE_EQ(table->contentOffset().y, 0);  // the model at once, the view animating
    EXPECT_NE(table->presentation().bounds.origin.y, 0);
}

TEST_F(TableViewTest, TappingARowSelectsItButDraggingDoesNot) {
    TouchSimulator sim(*window);
    sim.tapAt({100, 100 + 44 * 2 + 10});
    EXPECT_EQ(rows.selected, (std::vector<IndexPath>{IndexPath{0, 2}}));
    EXPECT_EQ(table->indexPathForSelectedRow(), (IndexPath{0, 2}));
    sim.drag({100, 300}, {100, 200});
    EXPECT_EQ(rows.selected.size(), 1u);
    EXPECT_DOUBLE_EQ(table->contentOffset().y, 100);
}

TEST_F(TableViewTest, RowMovesAnimateThenReload) {
    std::vector<RowMove> moves{{0, 2}, {1, 0}, {2, 1}};
    std::swap(rows.items[0], rows.items[2]);  // the data already in the new order
    std::swap(rows.items[0], rows.items[1]);
    bool done = false;
    table->animateRowMoves(moves, 2.0, 0, 2u << 16, [&] { done = true; });
    advance(1.0);
    EXPECT_FALSE(done);
    auto* moving = table->cellForRow({0, 2});  // the old row 0 on its way down
    ASSERT_NE(moving, nullptr);
    EXPECT_EQ(textOf(moving), "row 0");
    EXPECT_GT(moving->presentation().position.y, 22);
    EXPECT_LT(moving->presentation().position.y, 2 * 44 + 22);
    advance(1.0);
    EXPECT_TRUE(done);
    EXPECT_EQ(textOf(table->cellForRow({0, 0})), "row 1");
    EXPECT_EQ(textOf(table->cellForRow({0, 1})), "row 2");
    EXPECT_EQ(textOf(table->cellForRow({0, 2})), "row 0");
}

namespace {
class Items : public CollectionViewDataSource, public CollectionViewDelegate {
public:
    int count = 10;
    std::vector<IndexPath> selected;
    int numberOfItems(CollectionView&, int) override { return count; }
    std::shared_ptr<CollectionViewCell> cellForItem(CollectionView& view, IndexPath) override {
        return view.dequeueReusableCell("GameCell");
    }
    void didSelectItem(CollectionView&, IndexPath path) override { selected.push_back(path); }
};
}  // namespace

TEST_F(TableViewTest, CollectionFlowLayoutHitsAndSelection) {
    Items items;
    auto grid = add<CollectionView>(*window, makeRect(0, 0, 330, 200));
    grid->layout.itemSize = {100, 100};
    grid->layout.interitemSpacing = 10;
    grid->layout.lineSpacing = 10;
    grid->registerCell("GameCell", [] { return std::make_shared<CollectionViewCell>(); });
    grid->setDataSource(&items);
    grid->setDelegate(&items);
    grid->reloadData();
    EXPECT_EQ(grid->rectForItem({0, 4}), makeRect(110, 110, 100, 100));  // three a row
    EXPECT_EQ(grid->contentSize().height, 4 * 100 + 3 * 10);
    EXPECT_EQ(grid->indexPathForItemAtPoint({105, 50}), std::nullopt);  // in the gap
    EXPECT_EQ(grid->indexPathsForVisibleItems().size(), 6u);
    TouchSimulator(*window).tapAt({250, 150});
    EXPECT_EQ(items.selected, (std::vector<IndexPath>{IndexPath{0, 5}}));
    grid->scrollToItem({0, 9}, ScrollPosition::Top, false);
    EXPECT_DOUBLE_EQ(grid->contentOffset().y, 230);  // the end of the content
    EXPECT_NE(grid->cellForItem({0, 9}), nullptr);
}

// A cell made without a reuse identifier can never be asked for again: scrolled out, it is
// let go rather than kept in the pool.
TEST_F(TableViewTest, GridLetsGoOfCellsItCannotReuse) {
    struct Fresh : CollectionViewDataSource {
        std::vector<std::weak_ptr<CollectionViewCell>> made;
        int numberOfItems(CollectionView&, int) override { return 30; }
        std::shared_ptr<CollectionViewCell> cellForItem(CollectionView&, IndexPath) override {
            auto cell = std::make_shared<CollectionViewCell>();
            made.push_back(cell);
            return cell;
        }
    } fresh;
    auto grid = add<CollectionView>(*window, makeRect(0, 0, 330, 200));
    grid->layout.itemSize = {100, 100};
    grid->setDataSource(&fresh);
    grid->reloadData();
    const size_t firstScreen = fresh.made.size();
    ASSERT_EQ(firstScreen, 6u);
    grid->setContentOffset({0, 800});  // the first two lines leave the view
    for (size_t i = 0; i < firstScreen; ++i) EXPECT_TRUE(fresh.made[i].expired()) << i;
    EXPECT_FALSE(fresh.made.back().expired());
}

}  // namespace velmora::platform::ui::test

namespace velmora::platform::ui::test {

TEST_F(TableViewTest, DeletedRowSlidesOutAndTheRowsBelowCloseUp) {
    rows.items.erase(rows.items.begin() + 1);
    auto* leaving = table->cellForRow({0, 1});
    auto* below = table->cellForRow({0, 2});
    ASSERT_TRUE(leaving && below);
    table->deleteRows({{0, 1}}, RowAnimation::Right);
    EXPECT_EQ(table->cellForRow({0, 1}), below);  // the row below took the place at once
    advance(TableView::kRowAnimationDuration / 2);
    EXPECT_GT(leaving->presentation().position.x, 375.0 / 2);  // on its way out to the right
    EXPECT_GT(below->presentation().position.y, 44 + 22);      // on its way up
    advance(TableView::kRowAnimationDuration / 2);
    EXPECT_EQ(textOf(table->cellForRow({0, 1})), "row 2");
    EXPECT_EQ(table->numberOfRows(0), 99);
    EXPECT_EQ(table->indexPathsForVisibleRows().size(), 10u);
}

TEST_F(TableViewTest, InsertedRowMakesRoomAndAReloadedSectionDissolves) {
    rows.items.insert(rows.items.begin(), "new");
    table->insertRows({{0, 0}}, RowAnimation::Fade);
    advance(TableView::kRowAnimationDuration);
    EXPECT_EQ(textOf(table->cellForRow({0, 0})), "new");
    EXPECT_EQ(textOf(table->cellForRow({0, 1})), "row 0");
    rows.items.resize(3);
    table->reloadSections({0}, RowAnimation::Right);
    EXPECT_TRUE(table->layer().hasTransition());
    EXPECT_EQ(table->indexPathsForVisibleRows().size(), 3u);
}

}  // namespace velmora::platform::ui::test

// TableView: a scroll view of cells handed out by a data source, reused as they scroll.
#pragma once

#include <cstddef>
#include <deque>
#include <limits>
#include <map>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/ScrollView.h"

namespace lge {

class TableView;

// One row (or column) of a table; the table places it by its lower-left corner.
class TableViewCell : public Node {
  public:
    static constexpr size_t kInvalidIndex = std::numeric_limits<size_t>::max();

    static TableViewCell* create();
    size_t getIdx() const { return index_; }
    void setIdx(size_t index) { index_ = index; }
    // Forgets the index: the cell is waiting to be reused.
    void reset() { index_ = kInvalidIndex; }
    std::string describe() const override;

  protected:
    TableViewCell() = default;

  private:
    size_t index_ = kInvalidIndex;
};

class TableViewDataSource {
  public:
    virtual ~TableViewDataSource() = default;
    virtual Size tableCellSizeForIndex(TableView* table, size_t index) {
        (void)index;
        return cellSizeForTable(table);
    }
    virtual Size cellSizeForTable(TableView*) { return Size(); }
    // The cell to show at `index`: one from `dequeueCell()` refilled, or a new one.
    virtual TableViewCell* tableCellAtIndex(TableView* table, size_t index) = 0;
    virtual size_t numberOfCellsInTableView(TableView* table) = 0;
};

class TableViewDelegate : public ScrollViewDelegate {
  public:
    // A tap (a touch that did not scroll) on a cell.
    virtual void tableCellTouched(TableView*, TableViewCell*) {}
    // The cell leaves the view and goes back for reuse.
    virtual void tableCellWillRecycle(TableView*, TableViewCell*) {}
};

// A scroll view of cells that the data source hands out by index. Only the cells at least
// partly in view exist: cells are asked for as they scroll into view and given back for reuse
// (`dequeueCell`) as they leave. Vertically, cells are stacked from the top (cell 0 at the top)
// or from the bottom (cell 0 at the bottom); content offsets run from (view height - content
// height) up to 0, as for any scroll view.
class TableView : public ScrollView {
  public:
    enum class VerticalFillOrder { TopDown, BottomUp };

    static TableView* create(TableViewDataSource* dataSource, const Size& viewSize);

    void setDataSource(TableViewDataSource* dataSource) { dataSource_ = dataSource; }
    TableViewDataSource* getDataSource() const { return dataSource_; }
    void setDelegate(TableViewDelegate* delegate);
    TableViewDelegate* getDelegate() const { return tableDelegate_; }

    // Lays the cells out again when the order changes; setting the same order does nothing.
    void setVerticalFillOrder(VerticalFillOrder order);
    VerticalFillOrder getVerticalFillOrder() const { return fillOrder_; }

    // Asks the data source again for the number and sizes of cells and refills the view. The
    // first load shows the start of the table (the top with top-down order, the bottom with
    // bottom-up); later loads keep the offset, clamped to the new range.
    void reloadData();
    // A cell that left the view, for the data source to refill; nullptr when there is none.
    TableViewCell* dequeueCell();
    // The cell shown for `index`, or nullptr when it is not in view.
    TableViewCell* cellAtIndex(size_t index) const;
    // Indices of the cells in view, in increasing order.
    std::vector<size_t> getIndicesInView() const;
    size_t getFreeCellCount() const { return freeCells_.size(); }
    // Lower-left corner of cell `index` in the container.
    Vec2 offsetFromIndex(size_t index) const;
    // The cell under a point of the container; kInvalidIndex when none.
    size_t indexFromOffset(const Vec2& containerPoint) const;

    std::string describe() const override;

  protected:
    TableView() = default;
    void onScrolled() override;
    void onTapped(Touch* touch) override;

  private:
    bool isVerticalTable() const { return getDirection() != ScrollDirection::Horizontal; }
    // Position along the stacking axis, measured from the first cell's edge.
    float distanceAlongFromPoint(const Vec2& containerPoint) const;
    void updateCells();
    void recycle(size_t index);

    TableViewDataSource* dataSource_ = nullptr;
    TableViewDelegate* tableDelegate_ = nullptr;
    VerticalFillOrder fillOrder_ = VerticalFillOrder::TopDown;
    // Start of each cell along the stacking axis; one more entry holds the total length.
    std::vector<float> cellStarts_;
    std::map<size_t, Ptr<TableViewCell>> cellsInView_;
    std::deque<Ptr<TableViewCell>> freeCells_;
    bool loaded_ = false;
    bool updatingCells_ = false;
    bool reloadPending_ = false;
};

}  // namespace lge

// The table view: placing, handing out and recycling cells as they scroll.
#include "engine/ui/TableView.h"

#include <algorithm>
#include <sstream>

#include "engine/core/ReportOnce.h"

namespace lge {

// Shows a scrolling run of cells while holding in view just those that touch the visible window.
// reloadData recycles the shown cells, asks the data source for the count and sizes, and turns
// them into running start distances in cellStarts_. updateCells compares those distances with the
// scroll offset, recycles the cells that left and requests the ones that came in. Recycled cells
// wait in freeCells_ until the data source takes them through dequeueCell. updatingCells_ blocks
// re-entry from callbacks, and no cell is requested before a reloadData has set loaded_.
TableViewCell* TableViewCell::create() {
    auto* cell = new TableViewCell();
    cell->autorelease();
    return cell;
}

std::string TableViewCell::describe() const {
    std::ostringstream out;
    out << "TableViewCell ";
    if (index_ == kInvalidIndex) {
        out << "(free)";
    } else {
        out << index_;
    }
    out << " " << Node::describe();
    return out.str();
}

TableView* TableView::create(TableViewDataSource* dataSource, const Size& viewSize) {
    auto* table = new TableView();
    table->autorelease();
    // Nothing is loaded here: updateCells does nothing until the caller has run reloadData once.
    table->setDataSource(dataSource);
    table->setViewSize(viewSize);
    return table;
}

void TableView::setDelegate(TableViewDelegate* delegate) {
    tableDelegate_ = delegate;
    ScrollView::setDelegate(delegate);
}

void TableView::setVerticalFillOrder(VerticalFillOrder order) {
    if (fillOrder_ == order) return;
    fillOrder_ = order;
    if (loaded_) reloadData();
}

void TableView::recycle(size_t index) {
    const auto it = cellsInView_.find(index);
    if (it == cellsInView_.end()) return;
    // This reference keeps the cell alive once the map entry is erased and the container lets go
    // of it.
    Ptr<TableViewCell> cell = it->second;
    cellsInView_.erase(it);
    // Called before reset, so the delegate can still read the cell's index.
    if (tableDelegate_) tableDelegate_->tableCellWillRecycle(this, cell.get());
    cell->reset();
    // Its actions stop with it: a reused cell starts from what the data source gives it.
    if (cell->getParent() == getContainer()) getContainer()->removeChild(cell.get(), true);
    freeCells_.push_back(cell);
}

void TableView::reloadData() {
    // Asked from inside the data source while cells are being handed out: do it right after.
    if (updatingCells_ && loaded_) {
        reloadPending_ = true;
        return;
    }
    std::vector<size_t> shown;
    for (const auto& entry : cellsInView_) shown.push_back(entry.first);
    // Indices are copied first because recycle erases from cellsInView_. Doing this before the
    // data source is queried puts the old cells in the free queue for the refill.
    for (size_t index : shown) recycle(index);

    cellStarts_.assign(1, 0.0f);
    const size_t count = dataSource_ ? dataSource_->numberOfCellsInTableView(this) : 0;
    const bool vertical = isVerticalTable();
    for (size_t i = 0; i < count; ++i) {
        const Size size = dataSource_->tableCellSizeForIndex(this, i);
        // A negative length counts as 0, so cellStarts_ never decreases, which the binary searches
        // over it rely on.
        const float length = std::max(0.0f, vertical ? size.height : size.width);
        cellStarts_.push_back(cellStarts_.back() + length);
    }
    const float total = cellStarts_.back();
    const Size& view = getViewSize();
    const Vec2 previous = getContentOffset();
    // Cells are asked for once, at the final offset, not at the steps on the way there.
    updatingCells_ = true;
    setInnerContainerSize(vertical ? Size(view.width, total) : Size(total, view.height));
    Vec2 offset = previous;
    if (!loaded_) {
        const bool showTop = vertical && fillOrder_ == VerticalFillOrder::TopDown;
        offset = showTop ? Vec2(0, getMinContainerOffset().y) : Vec2();
    }
    setContentOffset(offset);
    updatingCells_ = false;
    loaded_ = true;
    updateCells();
}

TableViewCell* TableView::dequeueCell() {
    if (freeCells_.empty()) return nullptr;
    TableViewCell* cell = freeCells_.front().get();
    // Handed out without an owner: it lives until the end of the frame unless added.
    cell->retain();
    cell->autorelease();
    // Popping drops the queue's reference, so it must follow the retain. Cells are taken from the
    // front and recycled to the back, so the longest waiting one is reused first.
    freeCells_.pop_front();
    return cell;
}

TableViewCell* TableView::cellAtIndex(size_t index) const {
    const auto it = cellsInView_.find(index);
    return it == cellsInView_.end() ? nullptr : it->second.get();
}

std::vector<size_t> TableView::getIndicesInView() const {
    std::vector<size_t> indices;
    for (const auto& entry : cellsInView_) indices.push_back(entry.first);
    return indices;
}

Vec2 TableView::offsetFromIndex(size_t index) const {
    if (index + 1 >= cellStarts_.size()) return Vec2();
    if (!isVerticalTable()) return Vec2(cellStarts_[index], 0);
    if (fillOrder_ == VerticalFillOrder::BottomUp) return Vec2(0, cellStarts_[index]);
    // Distances run down from the top but y runs up, so the lower edge is the cell's end: in a
    // container 300 high with cells of 100, cell 0 sits at y 200.
    return Vec2(0, getInnerContainerSize().height - cellStarts_[index + 1]);
}

float TableView::distanceAlongFromPoint(const Vec2& point) const {
    if (!isVerticalTable()) return point.x;
    if (fillOrder_ == VerticalFillOrder::BottomUp) return point.y;
    return getInnerContainerSize().height - point.y;
}

size_t TableView::indexFromOffset(const Vec2& containerPoint) const {
    const float distance = distanceAlongFromPoint(containerPoint);
    if (cellStarts_.size() < 2 || distance < 0 || distance >= cellStarts_.back())
        return TableViewCell::kInvalidIndex;
    // Finds the first start beyond the distance and steps back one. With starts 0, 100, 200 and
    // total 300, distance 100 gives cell 1; a zero-length cell is never hit.
    const auto after = std::upper_bound(cellStarts_.begin(), cellStarts_.end(), distance);
    return static_cast<size_t>(after - cellStarts_.begin()) - 1;
}

void TableView::updateCells() {
    // A data source that reloads or scrolls from inside `tableCellAtIndex` must not recurse.
    if (updatingCells_ || !dataSource_ || !loaded_) return;
    updatingCells_ = true;
    // Holds the table until the end, in case a data source or delegate callback releases it.
    Ptr<TableView> keep(this);

    const size_t count = cellStarts_.size() - 1;
    const Size& view = getViewSize();
    const Vec2 offset = getContentOffset();
    // The visible window along the stacking axis, in distances from the first cell's edge.
    float low = 0, high = 0;
    if (!isVerticalTable()) {
        low = -offset.x, high = -offset.x + view.width;
    } else if (fillOrder_ == VerticalFillOrder::BottomUp) {
        low = -offset.y, high = -offset.y + view.height;
    } else {
        const float inner = getInnerContainerSize().height;
        low = inner - (-offset.y + view.height), high = inner + offset.y;
    }
    // Cells with any length inside the window: start < high and end > low.
    size_t first =
        static_cast<size_t>(std::upper_bound(cellStarts_.begin() + 1, cellStarts_.end(), low) -
                            (cellStarts_.begin() + 1));
    // One past the last cell starting before high. With three cells of 100, a view of 150 and a
    // top-down offset of -50, the window is 100 to 250: first is 1, last is 3, and cell 0, ending
    // exactly at 100, is out.
    size_t last =
        static_cast<size_t>(std::lower_bound(cellStarts_.begin(),
                                             cellStarts_.begin() + static_cast<long>(count), high) -
                            cellStarts_.begin());
    const bool any = count > 0 && first < count && last > 0 && first < last;

    std::vector<size_t> leaving;
    for (const auto& entry : cellsInView_)
        if (!any || entry.first < first || entry.first >= last) leaving.push_back(entry.first);
    for (size_t index : leaving) recycle(index);

    for (size_t index = first; any && index < last; ++index) {
        // A cell still in view is kept as it is, without asking the data source again.
        if (cellsInView_.count(index)) continue;
        TableViewCell* cell = dataSource_->tableCellAtIndex(this, index);
        if (!cell) {
            ReportOnce::log("table-null-cell", "TableView: the data source gave no cell");
            // The index stays out of cellsInView_, so the next update asks for it again.
            continue;
        }
        Ptr<TableViewCell> held(cell);
        cell->setIdx(index);
        cell->setPosition(offsetFromIndex(index));
        if (cell->getParent() != getContainer()) {
            if (cell->getParent()) cell->removeFromParentAndCleanup(false);
            getContainer()->addChild(cell);
        }
        cellsInView_[index] = held;
    }
    updatingCells_ = false;
    if (reloadPending_) {
        // Cleared before the call, and after updatingCells_, so the postponed reload runs now
        // instead of being deferred again.
        reloadPending_ = false;
        reloadData();
    }
}

void TableView::onScrolled() {
    updateCells();
    ScrollView::onScrolled();
}

void TableView::onTapped(Touch* touch) {
    if (!tableDelegate_) return;
    // A tap outside the cells gives kInvalidIndex, for which cellAtIndex finds nothing, so the
    // delegate is not called.
    const size_t index = indexFromOffset(getContainer()->convertToNodeSpace(touch->getLocation()));
    if (TableViewCell* cell = cellAtIndex(index)) tableDelegate_->tableCellTouched(this, cell);
}

std::string TableView::describe() const {
    std::ostringstream out;
    out << "TableView " << cellsInView_.size() << " cells in view, " << ScrollView::describe();
    return out.str();
}

}  // namespace lge

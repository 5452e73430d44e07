// Table views: which cells exist, their reuse and taps on them.
#include "engine/ui/TableView.h"

#include <algorithm>

#include "UiTestSupport.h"

using namespace lge;

namespace {

// The stage list's shape: 375 cells of 140 x 320 in a 720 x 859 view at (0, 92).
constexpr size_t kCells = 375;
constexpr float kCellHeight = 320;
const Size kView(720, 859);

class Source : public TableViewDataSource, public TableViewDelegate {
  public:
    Size tableCellSizeForIndex(TableView*, size_t) override { return Size(140, kCellHeight); }
    size_t numberOfCellsInTableView(TableView*) override { return cells; }
    TableViewCell* tableCellAtIndex(TableView* table, size_t index) override {
        asked.push_back(index);
        TableViewCell* cell = table->dequeueCell();
        if (!cell) {
            cell = TableViewCell::create();
            ++created;
        } else {
            ++reused;
        }
        // The stage list sets its fill order again from here; that must not reload.
        table->setVerticalFillOrder(order);
        return cell;
    }
    void tableCellTouched(TableView*, TableViewCell* cell) override {
        touched.push_back(cell->getIdx());
    }
    void tableCellWillRecycle(TableView*, TableViewCell* cell) override {
        recycled.push_back(cell->getIdx());
    }

    size_t cells = kCells;
    TableView::VerticalFillOrder order = TableView::VerticalFillOrder::BottomUp;
    std::vector<size_t> asked, touched, recycled;
    int created = 0, reused = 0;
};

class TableViewTest : public uitest::UiTest {
  protected:
    TableView* makeTable(TableView::VerticalFillOrder order) {
        source.order = order;
        TableView* table = TableView::create(&source, kView);
        table->setDirection(ScrollDirection::Vertical);
        table->setDelegate(&source);
        table->setVerticalFillOrder(order);
        table->setPosition(0, 92);
        scene->addChild(table);
        table->reloadData();
        return table;
    }
    // Screen y of a cell's lower edge.
    float cellScreenY(TableView* table, size_t index) {
        TableViewCell* cell = table->cellAtIndex(index);
        return cell ? cell->convertToWorldSpace(Vec2()).y : -1;
    }

    Source source;
};

TEST_F(TableViewTest, BottomUpPutsCellZeroAtTheBottomAndShowsItFirst) {
    TableView* table = makeTable(TableView::VerticalFillOrder::BottomUp);
    EXPECT_EQ(table->getContentOffset(), Vec2(0, 0));
    // 859 high: cells 0..2 are in view (2 only partly); nothing beyond is asked for.
    EXPECT_EQ(source.asked, (std::vector<size_t>{0, 1, 2}));
    EXPECT_EQ(table->getIndicesInView(), (std::vector<size_t>{0, 1, 2}));
    EXPECT_FLOAT_EQ(cellScreenY(table, 0), 92);
    EXPECT_FLOAT_EQ(cellScreenY(table, 1), 92 + kCellHeight);
    EXPECT_EQ(table->getMinContainerOffset(), Vec2(0, kView.height - kCells * kCellHeight));
}

TEST_F(TableViewTest, TopDownPutsCellZeroAtTheTop) {
    TableView* table = makeTable(TableView::VerticalFillOrder::TopDown);
    EXPECT_EQ(table->getContentOffset(), table->getMinContainerOffset());
    EXPECT_EQ(source.asked, (std::vector<size_t>{0, 1, 2}));
    // Cell 0's top edge is the view's top edge.
    EXPECT_FLOAT_EQ(cellScreenY(table, 0) + kCellHeight, 92 + kView.height);
    EXPECT_FLOAT_EQ(cellScreenY(table, 1), cellScreenY(table, 0) - kCellHeight);
}

TEST_F(TableViewTest, ChangingTheFillOrderFromTheDataSourceLaysTheTableOutAgain) {
    TableView* table = makeTable(TableView::VerticalFillOrder::TopDown);
    source.order = TableView::VerticalFillOrder::BottomUp;
    table->setContentOffset(Vec2(0, -5000));  // new cells come in: the source flips the order
    EXPECT_EQ(table->getVerticalFillOrder(), TableView::VerticalFillOrder::BottomUp);
    const std::vector<size_t> shown = table->getIndicesInView();
    ASSERT_FALSE(shown.empty());
    for (size_t index : shown) {
        ASSERT_NE(table->cellAtIndex(index), nullptr);
        EXPECT_EQ(table->cellAtIndex(index)->getPosition(), table->offsetFromIndex(index)) << index;
        EXPECT_EQ(table->cellAtIndex(index)->getParent(), table->getContainer());
    }
    EXPECT_EQ(table->getContainer()->getChildrenCount(), shown.size());
}

TEST_F(TableViewTest, SetOffsetsAreClampedToTheContentRange) {
    TableView* table = makeTable(TableView::VerticalFillOrder::BottomUp);
    const float low = kView.height - kCells * kCellHeight;
    struct Case {
        float asked;
        float got;
    };
    for (const Case& c :
         {Case{100, 0}, Case{-1000, -1000}, Case{low - 5000, low}, Case{low, low}}) {
        table->setContentOffset(Vec2(0, c.asked));
        EXPECT_EQ(table->getContentOffset(), Vec2(0, c.got)) << c.asked;
    }
    // At the far end the last cells show and only they.
    EXPECT_EQ(table->getIndicesInView(), (std::vector<size_t>{372, 373, 374}));
}

TEST_F(TableViewTest, CellsLeavingTheViewAreReusedForThoseEnteringIt) {
    TableView* table = makeTable(TableView::VerticalFillOrder::BottomUp);
    source.asked.clear();
    // Scroll up through the list a cell at a time.
    for (int step = 1; step <= 50; ++step) {
        table->setContentOffset(Vec2(0, -kCellHeight * static_cast<float>(step)));
        frame();
    }
    EXPECT_EQ(table->getIndicesInView(), (std::vector<size_t>{50, 51, 52}));
    // Each step brought exactly one new cell in, in order, and gave one back.
    std::vector<size_t> expected;
    for (size_t i = 3; i <= 52; ++i) expected.push_back(i);
    EXPECT_EQ(source.asked, expected);
    EXPECT_EQ(source.recycled.size(), 50u);
    EXPECT_LE(source.created, 4);
    EXPECT_EQ(source.reused, 50 + 3 - source.created);
    for (size_t index : table->getIndicesInView())
        EXPECT_EQ(table->cellAtIndex(index)->getIdx(), index);
    // Only the cells in view are in the tree.
    EXPECT_EQ(table->getContainer()->getChildrenCount(), 3u);
}

TEST_F(TableViewTest, DraggingScrollsAndATapReportsTheCell) {
    TableView* table = makeTable(TableView::VerticalFillOrder::BottomUp);
    tap({300, 92 + 10});  // on cell 0
    tap({300, 92 + kCellHeight + 10});
    EXPECT_EQ(source.touched, (std::vector<size_t>{0, 1}));

    // A drag downwards pulls the upper cells into view; it is no tap.
    drag({300, 800}, {300, 160});
    EXPECT_EQ(table->getContentOffset(), Vec2(0, -640));
    EXPECT_EQ(source.touched.size(), 2u);
    EXPECT_EQ(table->getIndicesInView(), (std::vector<size_t>{2, 3, 4}));
    tap({300, 92 + 10});
    EXPECT_EQ(source.touched.back(), 2u);
}

TEST_F(TableViewTest, ReloadingAsksForTheNewCountAndKeepsTheOffsetInRange) {
    TableView* table = makeTable(TableView::VerticalFillOrder::BottomUp);
    table->setContentOffset(Vec2(0, -3000));
    source.cells = 4;  // 1280 high: offsets from -421 to 0
    source.asked.clear();
    table->reloadData();
    EXPECT_EQ(table->getContentOffset(), Vec2(0, 859 - 4 * kCellHeight));
    EXPECT_EQ(source.asked, (std::vector<size_t>{1, 2, 3}));
    source.cells = 0;
    table->reloadData();
    EXPECT_TRUE(table->getIndicesInView().empty());
    EXPECT_EQ(table->getContentOffset(), Vec2(0, 0));
}

}  // namespace

// The stage list's data source: 375 cells of eight stage buttons on a path that climbs.
#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/TableView.h"

class LevelScene;

namespace lge {
class MenuItemSprite;
class Node;
}  // namespace lge

// Hands the menu's table view its cells. Cell c holds stages 8c+1 to 8c+8: the lower row from
// left to right, the upper row from right to left, so the stages snake upwards; a trail of
// dots joins each button to the next, bright where the player has already walked.
class ListItemDelegate : public lge::TableViewDataSource, public lge::TableViewDelegate {
  public:
    enum class StageLook { Cleared, Next, Locked };
    static constexpr int kSlotCount = 8;
    static constexpr int kMenuTag = 1;
    static constexpr int kNumberTag = 2;
    static constexpr int kTrailTag = 50;  // clear of the slot tags 0..7
    static constexpr int kOverlayTag = 100;

    // `unused` is kept as the menu passes it; `owner` receives the stage taps.
    ListItemDelegate(bool unused, LevelScene* owner);
    ~ListItemDelegate() override = default;
    ListItemDelegate(const ListItemDelegate&) = delete;
    ListItemDelegate& operator=(const ListItemDelegate&) = delete;

    // The node whose tag is the list's tap switch (LevelScene::kListTapsOn / kListTapsOff).
    lge::Node* tapSwitch() const { return tapSwitch_.get(); }
    bool tapsOn() const;

    static StageLook lookOf(int stage, int level);
    static const char* pictureOf(StageLook look);
    static const char* fontOf(StageLook look);
    // Stage shown in slot `slot` of cell `cell`.
    static int stageAt(int cell, int slot) { return kSlotCount * cell + kSlotCount - slot; }
    // Centre of the button of a stage inside its cell.
    static lge::Vec2 buttonCentreInCell(int stage);
    // The button of a stage in a filled cell, or nullptr.
    static lge::MenuItemSprite* buttonIn(lge::TableViewCell* cell, int stage);

    lge::Size cellSizeForTable(lge::TableView* table) override;
    lge::TableViewCell* tableCellAtIndex(lge::TableView* table, size_t index) override;
    size_t numberOfCellsInTableView(lge::TableView* table) override;

  private:
    lge::TableViewCell* makeCell();
    void fillSlot(lge::Node* slot, int stage, int level);
    void fillTrail(lge::TableViewCell* cell, int cellIndex, int level);

    [[maybe_unused]] bool unused_;
    LevelScene* owner_;
    lge::Ptr<lge::Node> tapSwitch_;
};

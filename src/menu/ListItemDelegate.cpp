// The stage list's data source: 375 cells of eight stage buttons on a path that climbs.
#include "menu/ListItemDelegate.h"

#include <string>

#include "data/AppMgr.h"
#include "engine/runtime/Action.h"
#include "engine/ui/Label.h"
#include "engine/ui/MenuItem.h"
#include "engine/ui/Sprite.h"
#include "menu/LevelScene.h"
#include "menu/ScrollMenu.h"

namespace {

// Left column of a cell; with the pitch of 170 the four columns stand at 100, 270, 440 and 610.
constexpr float kSlotLeft = 100;
constexpr float kSlotPitch = 170;
constexpr float kUpperSlotY = 80;
constexpr float kLowerSlotY = -80;
// Offset of the button menu within its slot. It lifts the rows from 80 and -80 to 230 and 70 in
// the cell, and buttonCentreInCell has to add it as well.
constexpr lge::Vec2 kMenuInSlot{0, 150};
constexpr lge::Vec2 kNumberAt{70, 62};
constexpr int kNumberZ = 2;
constexpr float kPulseStep = 0.5f;
constexpr float kPulseScale = 1.04f;

// The trail between buttons: dots every kTrailPitch under the buttons, which hide those they
// stand on, so the trail shows in the gaps whatever each button's shape.
constexpr const char* kTrailDot = "main/stage_trail.webp";
constexpr float kTrailPitch = 22;
constexpr int kTrailZ = -1;
constexpr lge::Color3B kTrailWalked{255, 200, 61};
constexpr lge::Color3B kTrailAhead{169, 188, 196};

// Pulses around the node's own size (a long number is shown smaller than 1).
void pulse(lge::Node* node) {
    // Any shrinking must be done before this call, because the size found here is what the pulse
    // returns to: a number at 0.8 swings between 0.8 and 0.832.
    const float base = node->getScaleX();
    node->runAction(lge::RepeatForever::create(lge::Sequence::create({
        lge::ScaleTo::create(kPulseStep, base),
        lge::ScaleTo::create(kPulseStep, base * kPulseScale),
        lge::ScaleTo::create(kPulseStep, base),
        lge::ScaleTo::create(kPulseStep, base * kPulseScale),
    })));
}

// The room a number has on each picture: its face at the number's height, less a margin (and
// the next stage's pulse).
float numberRoom(ListItemDelegate::StageLook look) {
    switch (look) {
        case ListItemDelegate::StageLook::Cleared:
            return 111;
        case ListItemDelegate::StageLook::Next:
            return 104;
        case ListItemDelegate::StageLook::Locked:
            return 81;
    }
    return 81;
}

}  // namespace

// The switch for taps is a node whose tag holds the state. OnClick_Stage sets it to off once a
// stage is opening.
ListItemDelegate::ListItemDelegate(bool unused, LevelScene* owner)
    : unused_(unused), owner_(owner), tapSwitch_(lge::Node::create()) {
    tapSwitch_->setTag(LevelScene::kListTapsOn);
}

bool ListItemDelegate::tapsOn() const {
    return tapSwitch_->getTag() == LevelScene::kListTapsOn;
}

// Sorts a stage by the player's level. At level 10, stages 1 to 10 are cleared, 11 is next and 12
// onwards are locked.
ListItemDelegate::StageLook ListItemDelegate::lookOf(int stage, int level) {
    if (stage <= level) return StageLook::Cleared;
    if (stage == level + 1) return StageLook::Next;
    return StageLook::Locked;
}

// Locked leaves the switch and shares the last return, so there is a picture for any value.
const char* ListItemDelegate::pictureOf(StageLook look) {
    switch (look) {
        case StageLook::Cleared:
            return "main/stage_btn_clear.webp";
        case StageLook::Next:
            return "main/stage_btn_play.webp";
        case StageLook::Locked:
            break;
    }
    return "main/stage_btn_lock.webp";
}

const char* ListItemDelegate::fontOf(StageLook look) {
    switch (look) {
        case StageLook::Cleared:
            return "BMFont/numnum3.fnt";
        case StageLook::Next:
            return "BMFont/numnum1.fnt";
        case StageLook::Locked:
            break;
    }
    return "BMFont/numFont_0.fnt";
}

// Gives a button's centre within its own cell, on a path that runs right along the lower row and
// back left along the upper one. Stage 1 has slot 7 and lies at (100, 70), stage 4 at (610, 70),
// stage 5 at (610, 230) and stage 8 at (100, 230).
lge::Vec2 ListItemDelegate::buttonCentreInCell(int stage) {
    const int slot = kSlotCount - 1 - (stage - 1) % kSlotCount;
    const int column = slot < 4 ? slot : kSlotCount - 1 - slot;
    const float y = slot < 4 ? kUpperSlotY : kLowerSlotY;
    return {kSlotLeft + kSlotPitch * static_cast<float>(column), y + kMenuInSlot.y};
}

// Finds the button by tags, or returns null if a link of the chain is absent. The stage gives only
// the place within a cell, the same for 1 and 9, so the caller must pass the cell that shows the
// stage.
lge::MenuItemSprite* ListItemDelegate::buttonIn(lge::TableViewCell* cell, int stage) {
    if (!cell) return nullptr;
    lge::Node* slot = cell->getChildByTag(kSlotCount - 1 - (stage - 1) % kSlotCount);
    lge::Node* menu = slot ? slot->getChildByTag(kMenuTag) : nullptr;
    if (!menu || menu->getChildren().empty()) return nullptr;
    return dynamic_cast<lge::MenuItemSprite*>(menu->getChildren().front());
}

lge::Size ListItemDelegate::cellSizeForTable(lge::TableView*) {
    return {LevelScene::kCellWidth, LevelScene::kCellHeight};
}

size_t ListItemDelegate::numberOfCellsInTableView(lge::TableView*) {
    return LevelScene::kCellCount;
}

// Builds the fixed frame of a cell: slots tagged with their index, which stay while fillSlot swaps
// the menus inside. The positions must match those in buttonCentreInCell, or the trail would miss
// the buttons.
lge::TableViewCell* ListItemDelegate::makeCell() {
    lge::TableViewCell* cell = lge::TableViewCell::create();
    for (int i = 0; i < kSlotCount; ++i) {
        lge::Node* slot = lge::Node::create();
        const int column = i < 4 ? i : kSlotCount - 1 - i;
        slot->setPosition(kSlotLeft + kSlotPitch * static_cast<float>(column),
                          i < 4 ? kUpperSlotY : kLowerSlotY);
        // Until the first fill, which follows at once, an empty item stands in the slot.
        slot->addChild(ScrollMenu::createWithItem(lge::MenuItemImage::create()), 0, kMenuTag);
        cell->addChild(slot, 0, i);
    }
    return cell;
}

// Reuses a cell that has scrolled out of view, or makes one. A reused cell still shows other
// stages, so all its slots and its trail are filled again.
lge::TableViewCell* ListItemDelegate::tableCellAtIndex(lge::TableView* table, size_t index) {
    lge::TableViewCell* cell = table->dequeueCell();
    table->setVerticalFillOrder(lge::TableView::VerticalFillOrder::BottomUp);
    if (!cell) cell = makeCell();
    // Read anew for each cell, so a reload of the table shows the latest progress.
    const int level = AppMgr::sharedAppMgr()->liveLevel;
    const int cellIndex = static_cast<int>(index);
    for (int i = 0; i < kSlotCount; ++i)
        fillSlot(cell->getChildByTag(i), stageAt(cellIndex, i), level);
    fillTrail(cell, cellIndex, level);
    return cell;
}

void ListItemDelegate::fillSlot(lge::Node* slot, int stage, int level) {
    if (!slot) return;
    // Takes the old item, its number and their running pulses away together.
    slot->removeChildByTag(kMenuTag);
    const StageLook look = lookOf(stage, level);
    // The callback holds the scene and the stage number by value, so it does not reach back into
    // this delegate or the slot.
    LevelScene* owner = owner_;
    lge::MenuItemImage* item = lge::MenuItemImage::create(
        pictureOf(look), pictureOf(look),
        [owner, stage](lge::Ref* sender) { owner->OnClick_Stage(sender, stage); });
    item->setName("Stage" + std::to_string(stage));
    ScrollMenu* menu = ScrollMenu::createWithItem(item);
    menu->setPosition(kMenuInSlot);
    slot->addChild(menu, 0, kMenuTag);

    lge::Label* number = lge::Label::createWithBMFont(fontOf(look), std::to_string(stage));
    number->setAnchorPoint({0.5f, 0.5f});
    number->setPosition(kNumberAt);
    // Four digits are wider than a button's face in its fonts: shrink them to fit.
    const float width = number->getContentSize().width;
    // Only numbers that are too wide are scaled: on a cleared stage a width of 148 gives 111 / 148
    // = 0.75.
    if (width > numberRoom(look)) number->setScale(numberRoom(look) / width);
    number->setVisible(true);
    item->addChild(number, kNumberZ, kNumberTag);
    // Comes after the scaling above, because pulse takes the number's present scale as its base.
    // The number is a child of the item, so at the peak both factors apply to it: 1.04 * 1.04,
    // about 1.08.
    if (look == StageLook::Next) {
        pulse(item);
        pulse(number);
    }
    // Locked stages stay enabled too; OnClick_Stage turns down any stage beyond the next one.
    item->setEnabled(true);
    for (lge::Node* image : {item->getNormalImage(), item->getSelectedImage()}) {
        if (!image) continue;
        image->setOpacity(255);
        image->removeChildByTag(kOverlayTag);
    }
    // A slot past the last stage keeps its item but hides it.
    item->setVisible(stage <= LevelScene::kStageCount);
}

void ListItemDelegate::fillTrail(lge::TableViewCell* cell, int cellIndex, int level) {
    // Redrawn with every fill: the walked part grows as the player clears stages.
    while (cell->getChildByTag(kTrailTag)) cell->removeChildByTag(kTrailTag);
    // The dots share one parent, so removing that tagged node clears the whole trail at the next
    // fill.
    lge::Node* trail = lge::Node::create();
    cell->addChild(trail, kTrailZ, kTrailTag);
    // Stages count from 1: cell 0 starts at stage 1 and cell 2 at stage 17.
    const int first = kSlotCount * cellIndex + 1;
    // Each leg joins stage s to s + 1; the last leg of a cell climbs into the next cell.
    for (int s = first; s < first + kSlotCount && s < LevelScene::kStageCount; ++s) {
        const lge::Vec2 from = buttonCentreInCell(s);
        lge::Vec2 to = buttonCentreInCell(s + 1);
        // Stage s + 1 is then the first of the cell above, and its centre is given in that cell's
        // own space. For stage 8 the target (100, 70) is raised by one cell height.
        if (s == first + kSlotCount - 1) to.y += LevelScene::kCellHeight;
        const lge::Vec2 leg = to - from;
        const float length = leg.length();
        const lge::Vec2 along = leg * (1.0f / length);
        // Walked legs reach up to the next stage: at level 10 the leg from 10 to 11 is walked and
        // the one from 11 to 12 lies ahead.
        const lge::Color3B colour = s + 1 <= level + 1 ? kTrailWalked : kTrailAhead;
        // Starting half a pitch in keeps the first dot off the button's centre. A leg of 170 gets
        // eight dots, at 11, 33 and so on up to 165.
        for (float d = kTrailPitch * 0.5f; d < length; d += kTrailPitch) {
            lge::Sprite* dot = lge::Sprite::create(kTrailDot);
            dot->setPosition(from + along * d);
            dot->setColor(colour);
            trail->addChild(dot);
        }
    }
}

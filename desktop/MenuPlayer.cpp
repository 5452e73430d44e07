// The part of a bot that gets through the main menu as a player would.
#include "MenuPlayer.h"

#include "BoardPlayer.h"

#include <vector>

#include "data/AppMgr.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/MenuItem.h"
#include "engine/ui/TableView.h"
#include "menu/LevelScene.h"
#include "menu/ScrollMenu.h"

namespace {

void collectStages(lge::Node* node, std::vector<lge::MenuItem*>& out) {
    if (auto* item = dynamic_cast<lge::MenuItem*>(node))
        if (item->getName().rfind("Stage", 0) == 0) out.push_back(item);
    for (lge::Node* child : node->getChildren()) collectStages(child, out);
}

// The part of the list a finger can use: inside the view and the stage menus' touch band.
bool inReach(const LevelScene* menu, const lge::Vec2& point) {
    const lge::TableView* list = menu->stageList();
    const lge::Vec2 local = list->convertToNodeSpace(point);
    return lge::Rect(lge::Vec2(), list->getViewSize()).containsPoint(local) &&
           point.y >= ScrollMenu::kBandLow && point.y <= ScrollMenu::kBandHigh;
}

}  // namespace

LevelScene* MenuPlayer::menuScene() {
    lge::Director* director = lge::Director::getInstance();
    if (director->isInTransition() || !director->getRunningScene()) return nullptr;
    for (lge::Node* child : director->getRunningScene()->getChildren())
        if (auto* menu = dynamic_cast<LevelScene*>(child)) return menu;
    return nullptr;
}

lge::MenuItem* MenuPlayer::pulsingStage(const LevelScene* menu) {
    if (!menu || !menu->stageList()) return nullptr;
    std::vector<lge::MenuItem*> stages;
    collectStages(menu->stageList(), stages);
    for (lge::MenuItem* item : stages)
        if (item->isVisible() && item->getNumberOfRunningActions() > 0) return item;
    return nullptr;
}

bool MenuPlayer::act(LevelScene* menu) {
    if (!menu || !AppMgr::sharedAppMgr()->menuReady) return false;
    if (menu->popup() == LevelScene::Popup::Daily) {
        const lge::Node* ok =
            menu->dailyLayer ? menu->dailyLayer->getChildByName("DailyOk") : nullptr;
        if (!ok) return false;
        driver_.tap(BoardPlayer::middleOf(ok));
        return true;
    }
    if (menu->popup() != LevelScene::Popup::None) return false;
    lge::MenuItem* next = pulsingStage(menu);
    if (!next) {
        // Not among the cells shown: pull the later stages (higher up the path) into view.
        driver_.drag({360, 800}, {360, 300});
        return true;
    }
    const lge::Vec2 at = BoardPlayer::middleOf(next);
    if (inReach(menu, at)) {
        driver_.tap(at);
        return true;
    }
    // Bring the row into the middle of the list with a drag.
    const lge::Vec2 middle(360, 520);
    driver_.drag({360, 520 + (at.y > middle.y ? 150.0f : -150.0f)},
                 {360, 520 + (at.y > middle.y ? -150.0f : 150.0f)});
    return true;
}

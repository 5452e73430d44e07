// A main menu entered directly on the fixture content, and ways to touch and read it (the menu
// tests and the menu's thread tests share it).
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "bridge/JNIMgr.h"
#include "data/AppMgr.h"
#include "data/DataMgr.h"
#include "data/GameClock.h"
#include "data/StageSolver.h"
#include "data/csvMgr.h"
#include "engine/platform/InProcessHost.h"
#include "engine/platform/Jni.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/MenuItem.h"
#include "engine/ui/TableView.h"
#include "menu/LevelScene.h"
#include "menu/ListItemDelegate.h"
#include "play/PlayScene.h"
#include "tests/support/GameFixture.h"
#include "tests/support/SceneHarness.h"

namespace menutest {

// GameFixture's set-up, and the menu as after the title: the words are in and the day's
// reward was given.
class MenuFixture : public lgtest::GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        AppMgr* app = AppMgr::sharedAppMgr();
        app->previousLanguage = StageSolver::kEnglishLanguageId;
        app->menuReady = true;
        csvMgr::getInstance()->init();
    }

    // The saved progress the menu copies on its first entry, saved today (so no daily reward
    // comes up unless a test asks for one).
    void savedProgress(int level, int coins = 300) {
        DataMgr* saved = DataMgr::getInstance();
        savedOn(GameClock::localNow());
        saved->level = level;
        saved->coin = coins;
        saved->bgm = true;
        saved->effect = true;
    }

    void savedOn(const std::tm& when) {
        DataMgr* saved = DataMgr::getInstance();
        saved->year = when.tm_year + 1900;
        saved->month = when.tm_mon + 1;
        saved->day = when.tm_mday;
        saved->hour = when.tm_hour;
        saved->min = when.tm_min;
        saved->second = when.tm_sec;
    }

    // Enters the menu and runs one frame.
    LevelScene* enter() {
        lge::Director* director = lge::Director::getInstance();
        if (harness.scene()) {
            director->replaceScene(LevelScene::createScene());
        } else {
            director->runWithScene(LevelScene::createScene());
        }
        harness.frame();
        return menu();
    }

    LevelScene* menu() const { return layerOf<LevelScene>(); }
    PlayScene* play() const { return layerOf<PlayScene>(); }

    // The button of a stage, when its cell is in view.
    lge::MenuItemSprite* stageButton(int stage) const {
        lge::TableView* list = menu()->stageList();
        const size_t cell = static_cast<size_t>((stage - 1) / ListItemDelegate::kSlotCount);
        return ListItemDelegate::buttonIn(list->cellAtIndex(cell), stage);
    }
    lge::Vec2 centreOf(const lge::Node* node) const {
        const lge::Rect box = node->getWorldBoundingBox();
        return {box.getMidX(), box.getMidY()};
    }
    // Taps a node found by name and visible; fails the test when there is none.
    void tapNamed(const std::string& name) {
        lge::Node* node = harness.findVisibleByName(name);
        ASSERT_NE(node, nullptr) << "nothing named " << name << " on screen";
        harness.tapNode(node);
    }
    // Runs frames until the play scene stands (the fade is over).
    bool reachPlay(double seconds = 2.0) {
        return harness.runUntil(
            [&] { return play() && !lge::Director::getInstance()->isInTransition(); }, seconds);
    }

    // Requests of one id sent to the Java side, with their numbers.
    std::vector<std::vector<int>> requests(int id) const {
        std::vector<std::vector<int>> out;
        for (const lge::JniCall& call : host->calls()) {
            if (call.args.empty() || call.args[0].asInt(-1) != id) continue;
            std::vector<int> numbers;
            for (size_t i = 1; i < call.args.size(); ++i) numbers.push_back(call.args[i].asInt(0));
            out.push_back(numbers);
        }
        return out;
    }
};

}  // namespace menutest

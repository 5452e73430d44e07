// PlayFixture: a play scene of a fixture stage, entered directly.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/AppMgr.h"
#include "data/StageSolver.h"
#include "engine/platform/InProcessHost.h"
#include "engine/platform/Jni.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "play/PlayScene.h"
#include "tests/support/GameFixture.h"
#include "tests/support/SceneHarness.h"

namespace playtest {

// A play scene of a fixture stage, entered directly (no title), on GameFixture's set-up (the
// English word database loaded, the tutorial done); unless asked otherwise, no start letters.
class PlayFixture : public lgtest::GameFixture {
  protected:
    // Enters `stage`; `reveal` lists the start letters (column, row) to show, or draws them
    // when `draw` is set.
    PlayScene* enter(int stage, const std::vector<PlayScene::Cell>& reveal = {},
                     bool draw = false) {
        AppMgr* app = AppMgr::sharedAppMgr();
        app->stageToPlay = stage;
        // A set stamped with this stage and language counts as already drawn, so the scene shows
        // exactly these cells, or none for an empty list. With draw set, the stored record is left
        // for the scene to judge.
        if (!draw) {
            app->revealedCells.stage = stage;
            app->revealedCells.language = app->languageIndex;
            app->revealedCells.columns.clear();
            app->revealedCells.rows.clear();
            for (const PlayScene::Cell& c : reveal) {
                app->revealedCells.columns.push_back(c.x);
                app->revealedCells.rows.push_back(c.y);
            }
        }
        lge::Director* director = lge::Director::getInstance();
        // The first enter of a test starts the director; later ones replace the running scene, so
        // pointers from an earlier enter must not be used again.
        if (harness.scene()) {
            director->replaceScene(PlayScene::createScene(stage));
        } else {
            director->runWithScene(PlayScene::createScene(stage));
        }
        harness.frame();
        return scene();
    }

    PlayScene* scene() const { return layerOf<PlayScene>(); }

    lge::Vec2 cellPoint(int x, int y) const {
        const PlayScene* s = scene();
        return s->convertToWorldSpace(s->cellBoxes[x][y]->getPosition());
    }
    void tapCell(int x, int y) { harness.tap(cellPoint(x, y)); }
    // Waits until the scene takes input again after a selection's pop.
    void settle() {
        harness.runUntil(
            [&] {
                const PlayScene* s = scene();
                return s->pendingPops == 0 && s->pendingClickPops == 0 && s->inputOpen &&
                       s->selectionOpen;
            },
            2.0);
    }
    lge::Button* keyWith(const std::string& letter) const {
        for (lge::Button* key : scene()->letterKeys)
            if (key->isEnabled() && key->getTitleText() == letter) return key;
        return nullptr;
    }
    // Taps a free key showing `letter`; fails the test when there is none.
    void press(const std::string& letter) {
        lge::Button* key = keyWith(letter);
        ASSERT_NE(key, nullptr) << "no free key shows " << letter;
        harness.tapNode(key);
    }
    // Plays fixture stage 1 right: CAT across, then TEN down from its shared T.
    void solveStageOne() {
        enter(1);
        for (const char* letter : {"C", "A", "T"}) press(letter);
        tapCell(2, 1);
        settle();
        press("E");
        press("N");
    }
    // Taps a free key whose letter is none of `avoid`.
    void pressOther(const std::string& avoid) {
        for (lge::Button* key : scene()->letterKeys) {
            const std::string t = key->getTitleText();
            if (key->isEnabled() && !t.empty() && avoid.find(t) == std::string::npos) {
                harness.tapNode(key);
                return;
            }
        }
        FAIL() << "every free key shows one of " << avoid;
    }
    std::string letterAt(int x, int y) const { return scene()->letterLabels[x][y]->getString(); }
    std::string boxAt(int x, int y) const { return scene()->cellBoxes[x][y]->getPictureName(); }
    bool selected(int col, int row, int dir) const {
        const PlayScene::CurrentWord& w = scene()->currentWord;
        return w.startX == col && w.startY == row && w.dir == dir;
    }
};

}  // namespace playtest

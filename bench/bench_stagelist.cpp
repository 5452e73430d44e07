// Cost of scrolling the main menu's stage list: each step brings a new row of cells into view,
// and each new cell is filled with eight stage buttons, their numbers and the trail.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "data/AppMgr.h"
#include "data/DataMgr.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/TextureCache.h"
#include "engine/runtime/Director.h"
#include "engine/ui/TableView.h"
#include "menu/LevelScene.h"

namespace {

constexpr float kStep = LevelScene::kCellHeight / 2;  // half a cell per frame: a brisk fling

void BM_ScrollStageListFromBottomToTop(benchmark::State& state) {
    const std::string assets =
        (std::filesystem::path(__FILE__).parent_path().parent_path() / "assets").string();
    lge::FileUtils::getInstance().setDataRoot(assets);
    lge::FileUtils::getInstance().setWritablePath(std::filesystem::temp_directory_path().string() +
                                                  "/");
    AppMgr* app = AppMgr::sharedAppMgr();
    app->menuReady = true;
    app->firstMenuEntry = false;
    app->liveLevel = 1500;  // cleared, next and locked stages all come by
    lge::Director* director = lge::Director::getInstance();
    director->reset();
    director->runWithScene(LevelScene::createScene());
    director->mainLoop(1.0 / 60);
    LevelScene* menu = nullptr;
    for (lge::Node* child : director->getRunningScene()->getChildren())
        if (auto* m = dynamic_cast<LevelScene*>(child)) menu = m;
    lge::TableView* list = menu->stageList();
    const float bottom = list->getMaxContainerOffset().y;
    const float top = list->getMinContainerOffset().y;
    float offset = bottom;
    int64_t frames = 0;
    for (auto _ : state) {
        offset -= kStep;
        if (offset < top) offset = bottom;
        list->setContentOffset({0, offset});
        director->mainLoop(1.0 / 60);
        ++frames;
    }
    state.counters["cells in view"] = static_cast<double>(list->getIndicesInView().size());
    state.SetItemsProcessed(frames);
    director->reset();
    lge::TextureCache::getInstance().removeAllTextures();
}
BENCHMARK(BM_ScrollStageListFromBottomToTop)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();

// The stage list's part of the menu: where it opens, and opening a tapped stage.
#include "menu/LevelScene.h"

#include "app/SkyFade.h"
#include "data/AppMgr.h"
#include "engine/ui/TableView.h"
#include "menu/ListItemDelegate.h"
#include "play/PlayScene.h"

namespace {
constexpr float kRowStep = 160;
constexpr float kRowLift = 320;
constexpr float kStageFadeSeconds = 0.3f;
}  // namespace

float LevelScene::openingOffsetFor(int level, int currentStage, bool showNextStage) {
    const int row = ((showNextStage ? level : currentStage) + 1) / 4;
    return -kRowStep * static_cast<float>(row) + kRowLift;
}

void LevelScene::OnClick_Stage(lge::Ref*, int stage) {
    AppMgr* app = AppMgr::sharedAppMgr();
    if (stage > app->liveLevel + 1) return;
    if (!listDelegate_ || !listDelegate_->tapsOn() || !app->menuReady) return;
    app->stageToPlay = stage;
    app->firstMenuEntry = false;
    // The list stops here: a second tap during the fade must not start another stage.
    listDelegate_->tapSwitch()->setTag(kListTapsOff);
    if (stageList_) stageList_->setTouchEnabled(false);
    fadeThroughSky(PlayScene::createScene(stage), kStageFadeSeconds);
}

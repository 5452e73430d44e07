// The maker-logo splash and the choice of the next screen.
#include "app/IntroScene.h"

#include "app/OpenScene.h"
#include "data/AppMgr.h"
#include "data/StageSolver.h"
#include "data/csvMgr.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/Transition.h"
#include "engine/ui/Sprite.h"
#include "promo/MoreManager.h"
#include "promo/MoreScene.h"

namespace {
constexpr float kCentreX = 360;
constexpr float kCentreY = 640;
}  // namespace

lge::Scene* IntroScene::createScene() {
    lge::Scene* scene = lge::Scene::create();
    scene->addChild(IntroScene::create());
    return scene;
}

IntroScene* IntroScene::create() {
    auto* layer = new IntroScene();
    layer->autorelease();
    layer->init();
    return layer;
}

bool IntroScene::init() {
    csvMgr::getInstance()->init();

    AppMgr* app = AppMgr::sharedAppMgr();
    setScale(app->layerScaleX, app->layerScaleY);

    // Counter-scaled so the white fills the screen whatever the layer scale.
    lge::ColorLayer* backdrop =
        lge::ColorLayer::create(lge::Color4B(255, 255, 255, 255), 720, 1280);
    backdrop->setScale(1.0f / app->layerScaleX, 1.0f / app->layerScaleY);
    addChild(backdrop);

    lge::Sprite* logo = lge::Sprite::create(kLogo);
    logo->setPosition(kCentreX, kCentreY);
    addChild(logo, kLogoZOrder);

    scheduleOnce([this](float dt) { skip(dt); }, kShowSeconds, "skip");
    return true;
}

void IntroScene::skip(float) {
    // Asked on every splash, before the played-once flag: the first answer of a run is used
    // up even on a first launch.
    const bool showMoreGames = MoreManager::getInstance()->isMoreViewOk();
    AppMgr* app = AppMgr::sharedAppMgr();
    app->getStageSolver()->saveIngameData_json();
    lge::Scene* next =
        showMoreGames && app->agree_kr ? MoreScene::createScene() : OpenScene::createScene();
    lge::Director::getInstance()->replaceScene(lge::TransitionFade::create(kFadeSeconds, next));
}

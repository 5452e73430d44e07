// The start-up consent scene: the dialog, or a spinner while the country is being checked.
#include "consent/GdprScene.h"

#include "app/IntroScene.h"
#include "consent/GdprManager.h"
#include "consent/GdprPopup.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/Transition.h"
#include "engine/ui/Sprite.h"

// Asks for consent at start-up by polling: init adds the dialog and the spinner hidden, and update
// reads GdprManager to show one of them or move on. Agreeing in the dialog and finding that no
// consent is needed both lead to goToSplash, where leaving_ lets only the first call replace the
// scene.
lge::Scene* GdprScene::createScene() {
    lge::Scene* scene = lge::Scene::create();
    scene->addChild(GdprScene::create());
    return scene;
}

GdprScene* GdprScene::create() {
    auto* layer = new GdprScene();
    layer->autorelease();
    layer->init();
    return layer;
}

bool GdprScene::init() {
    setName("GdprScene");
    popup_ = GdprPopup::CreateLayer(GDPR_FIRST, [this] { goToSplash(); });
    popup_->setVisible(false);
    addChild(popup_);

    lge::Director* director = lge::Director::getInstance();
    const lge::Size visible = director->getVisibleSize();
    const lge::Vec2 origin = director->getVisibleOrigin();
    spinner_ = lge::Sprite::create(kSpinner);
    spinner_->setName("GdprSpinner");
    spinner_->setPosition(origin.x + visible.width / 2, origin.y + visible.height / 2);
    spinner_->setVisible(false);
    addChild(spinner_, 1);
    // 30 degrees every 1/12 second make one full turn a second.
    spinner_->schedule(
        [this](float) { spinner_->setRotation(spinner_->getRotation() + kSpinStep); },
        kSpinInterval, "spin");

    scheduleUpdate();
    return true;
}

void GdprScene::update(float) {
    if (leaving_) return;
    GdprManager* gdpr = GdprManager::getInstance();
    // While the country is unknown and the check is running, the spinner shows; once the check
    // ends without asking for the popup, the scene moves on. A known country leads to the dialog
    // whatever showPopup says.
    if (gdpr->countryUnknown && gdpr->ipCheckPending) {
        spinner_->setVisible(true);
        popup_->setVisible(false);
    } else if (gdpr->countryUnknown && !gdpr->showPopup) {
        goToSplash();
    } else {
        spinner_->setVisible(false);
        popup_->setVisible(true);
    }
}

void GdprScene::goToSplash() {
    if (leaving_) return;
    leaving_ = true;
    unscheduleUpdate();
    lge::Director::getInstance()->replaceScene(
        lge::TransitionFade::create(kFadeSeconds, IntroScene::createScene()));
}

// The coin shop over the play scene: the shared shop panel, and what it blocks and restores.
#include "bridge/JNIMgr.h"
#include "data/AppMgr.h"
#include "data/StageSolver.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "play/PlayLayout.h"
#include "play/PlayScene.h"
#include "services/CSoundMgr.h"
#include "services/CoinShopLayer.h"
#include "services/CoinText.h"

using namespace layout;

// Opens the coin shop over the board and puts the board back afterwards. openShop closes the input
// gates, stills the buttons, hides the banner and adds a dim with the shared panel, which calls
// closeShop when it is done. While shopShown is true the scene owns both layers' pointers.
void PlayScene::openShop() {
    AppMgr* app = AppMgr::sharedAppMgr();
    setInputGates(false);
    pauseGateOpen = false;
    adHintOpen = false;
    popupFree = false;
    shopShown = true;
    for (lge::Button* b : {pauseButton, hintButton, backspaceButton})
        if (b) b->setZoomScale(0);
    for (lge::Button* b : {hintButton, backspaceButton})
        if (b) b->setEnabled(false);
    JNIMgr::SendHideBarAd();
    if (app->effectsOn) CSoundMgr::getInstance()->PlayEffect_shop();

    shopDim = makeScreenDim(kPopupDimAlpha);
    addChild(shopDim, coinShop::kZ);
    shopLayer = CoinShopLayer::create([this] { closeShop(); });
    addChild(shopLayer, coinShop::kZ);
    ShopCoin();
}

void PlayScene::ShopCoin() {
    // Without an open shop there is no panel to refresh, so the call does nothing.
    if (shopLayer) shopLayer->ShopCoin();
}

void PlayScene::closeShop() {
    // Makes a repeated close harmless: the gates and the banner are restored once per opening.
    if (!shopShown) return;
    AppMgr* app = AppMgr::sharedAppMgr();
    setInputGates(true);
    pauseGateOpen = true;
    popupFree = true;
    shopShown = false;
    // A running ad hint keeps its own hold on the buttons, so they are left blocked here.
    if (!adHintRunning) {
        for (lge::Button* b : {pauseButton, hintButton, backspaceButton}) {
            if (!b) continue;
            b->setZoomScale(kPressZoom);
        }
        for (lge::Button* b : {hintButton, backspaceButton})
            if (b) b->setEnabled(true);
        clueZoomOpen = true;
        adHintOpen = true;
        AppMgr::sharedAppMgr()->adButtonAllowed = true;
    }
    JNIMgr::SendShowBarAd();
    app->getStageSolver()->saveUserData_json();
    if (!adHintRunning && adHintButton) adHintButton->setEnabled(app->rewardAdAvailable);
    if (shopLayer) shopLayer->dismiss();
    if (shopDim) shopDim->removeFromParent();
    shopLayer = nullptr;
    shopDim = nullptr;
}

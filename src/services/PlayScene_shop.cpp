// The coin shop over the play scene: six coin packs bought through the store of the Java side.
#include <string>

#include "bridge/JNIMgr.h"
#include "data/AppMgr.h"
#include "data/StageSolver.h"
#include "engine/runtime/Action.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "play/PlayLayout.h"
#include "play/PlayScene.h"
#include "services/CSoundMgr.h"
#include "services/CoinText.h"

using namespace layout;
using namespace layout::coinShop;

namespace {

constexpr int kPackCount = 6;

}  // namespace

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

    shopDim =
        lge::ColorLayer::create(lge::Color4B(0, 0, 0, kPopupDimAlpha), kScreenWidth, kScreenHeight);
    shopDim->setScale(1 / app->safeScaleX, 1 / app->safeScaleY);
    addChild(shopDim, kZ);
    shopLayer = lge::ColorLayer::create(lge::Color4B(0, 0, 0, 0), kScreenWidth, kScreenHeight);
    shopLayer->setName("Shop");
    addChild(shopLayer, kZ);

    lge::Sprite* panel = lge::Sprite::create("main/shop/shop_img_panel.webp");
    panel->setPosition(kPanelAt);
    shopLayer->addChild(panel);
    const int ui = app->uiLanguage;
    lge::Sprite* title = lge::Sprite::create(ui == 4   ? "main/shop/shop_text_title_ja.webp"
                                             : ui == 5 ? "main/shop/shop_text_title_ko.webp"
                                                       : "main/shop/shop_text_title_en.webp");
    title->setPosition(kTitleAt);
    shopLayer->addChild(title);
    for (int k = 0; k < kPackCount; ++k) {
        lge::Button* pack =
            lge::Button::create("main/shop/shop_gold" + std::to_string(k) + ".webp");
        pack->setName("ShopPack" + std::to_string(k));
        pack->setPosition(kPackX, kPackTopY - kPackStep * static_cast<float>(k));
        pack->addClickEventListener([this, k](lge::Ref*) {
            if (!buyGateOpen) return;
            buyGateOpen = false;
            runAction(
                lge::Sequence::create({lge::DelayTime::create(kBuyPause),
                                       lge::CallFunc::create([this] { buyGateOpen = true; })}));
            JNIMgr::SendCharge(k);
            purchaseRequested = true;
        });
        shopLayer->addChild(pack);
    }
    for (int b = 0; b < 4; ++b) {
        lge::Sprite* bonus =
            lge::Sprite::create("main/shop/shop_bonus" + std::to_string((b + 1) * 10) + ".webp");
        bonus->setPosition(kBonusX, kBonusTopY - kPackStep * static_cast<float>(b));
        shopLayer->addChild(bonus);
    }
    for (size_t k = 0; k < app->priceList.size(); ++k) {
        lge::Label* price = lge::Label::createWithSystemFont(app->priceList[k], "", kPriceFontSize);
        price->setColor(lge::Color3B::black());
        price->setPosition(kPriceX, kPackTopY - kPackStep * static_cast<float>(k));
        shopLayer->addChild(price);
    }
    lge::Button* close = lge::Button::create("btn_close.webp");
    close->setName("ShopClose");
    close->setPosition(kCloseAt);
    close->addClickEventListener([this](lge::Ref*) { closeShop(); });
    shopLayer->addChild(close);
    ShopCoin();
}

void PlayScene::ShopCoin() {
    if (!shopLayer) return;
    if (shopCoinHolder) shopCoinHolder->removeFromParent();
    shopCoinLineBuilt = true;
    shopCoinHolder = lge::ColorLayer::create(lge::Color4B(0, 0, 0, 0), kCoinLineSize.width,
                                             kCoinLineSize.height);
    shopCoinHolder->setPosition(kCoinLineAt);
    shopLayer->addChild(shopCoinHolder);
    lge::Label* label = lge::Label::createWithBMFont(
        "BMFont/numnumCom.fnt", formatCoins(AppMgr::sharedAppMgr()->liveCoins));
    label->setName("ShopCoins");
    label->setAnchorPoint({0.5f, 0.5f});
    label->setPosition(kCoinTextAt);
    label->setScale(kCoinTextScale);
    shopCoinHolder->addChild(label);
    shopCoinLabel() = label;
}

void PlayScene::closeShop() {
    if (!shopShown) return;
    AppMgr* app = AppMgr::sharedAppMgr();
    setInputGates(true);
    pauseGateOpen = true;
    popupFree = true;
    shopShown = false;
    shopCoinLineBuilt = false;
    purchaseRequested = false;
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
    if (shopCoinLabel() && shopCoinLabel()->getParent() == shopCoinHolder)
        shopCoinLabel() = nullptr;
    if (shopLayer) {
        shopLayer->removeAllChildren();
        shopLayer->removeFromParent();
    }
    if (shopDim) shopDim->removeFromParent();
    shopLayer = nullptr;
    shopDim = nullptr;
    shopCoinHolder = nullptr;
}

// The main menu's coin display and its coin shop.
#include <string>

#include "bridge/JNIMgr.h"
#include "data/AppMgr.h"
#include "data/DataMgr.h"
#include "data/StageSolver.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/TableView.h"
#include "menu/LevelScene.h"
#include "menu/MenuLook.h"
#include "services/CSoundMgr.h"
#include "services/CoinShopLayer.h"
#include "services/CoinText.h"

namespace {
constexpr lge::Vec2 kCoinPanelAt{520, 1040};
constexpr lge::Vec2 kCoinPlusAt{650, 1045};
constexpr uint8_t kDimAlpha = 200;
constexpr int kShopZ = 500;
}  // namespace

// The panel and the plus button share one listener, so a tap on either does the same. openShop
// must run before ShopCoin, because ShopCoin does nothing while shopLayer is null.
void LevelScene::btnCoinPlus() {
    const auto opener = [this](lge::Ref*) {
        if (acceptsInput(Popup::None)) {
            openShop();
            ShopCoin();
        }
    };
    coinPanelButton = lge::Button::create("main/main_img_coinpanel.webp");
    coinPanelButton->setName("CoinPanel");
    coinPanelButton->setPosition(kCoinPanelAt);
    coinPanelButton->setZoomScale(kPressZoom);
    coinPanelButton->addClickEventListener(opener);
    addChild(coinPanelButton);
    coinPlusButton = lge::Button::create("main/main_btn_coinplus.webp");
    coinPlusButton->setName("CoinPlus");
    coinPlusButton->setPosition(kCoinPlusAt);
    coinPlusButton->setZoomScale(kPressZoom);
    coinPlusButton->addClickEventListener(opener);
    addChild(coinPlusButton);
}

void LevelScene::GameCoin() {
    if (coinPanelButton) showCoinCount(coinPanelButton);
}

// liveCoins is the amount that counts here. It is copied into DataMgr before the save, so that the
// saved data and the texts on screen show the same number.
void LevelScene::refreshCoins() {
    AppMgr* app = AppMgr::sharedAppMgr();
    DataMgr::getInstance()->coin = app->liveCoins;
    app->getStageSolver()->saveUserData_json();
    setCoinText(app->liveCoins);
    GameCoin();
    // With no shop open, or one whose coin line is not built yet, there is nothing to update; the
    // button listener makes the first ShopCoin call itself.
    if (shopLayer && shopLayer->coinLineBuilt()) ShopCoin();
}

void LevelScene::openShop() {
    AppMgr* app = AppMgr::sharedAppMgr();
    showPopup(Popup::Shop);
    JNIMgr::SendHideBarAd();
    if (app->effectsOn) CSoundMgr::getInstance()->PlayEffect_shop();
    shopDim = makeDimLayer(kDimAlpha);
    // The dim and the shop share kShopZ, so their stacking rests on the dim being added first.
    addChild(shopDim, kShopZ);
    shopLayer = CoinShopLayer::create([this] { closeShop(); });
    addChild(shopLayer, kShopZ);
}

void LevelScene::ShopCoin() {
    if (shopLayer) shopLayer->ShopCoin();
}

void LevelScene::closeShop() {
    // A repeated close, or one that arrives while another popup is up, ends here.
    if (popup_ != Popup::Shop) return;
    backToMain();
    if (shopLayer) shopLayer->dismiss();
    if (shopDim) shopDim->removeFromParent();
    // ShopCoin and refreshCoins test shopLayer before using it, so it must not keep pointing at
    // the dismissed layer.
    shopLayer = nullptr;
    shopDim = nullptr;
}

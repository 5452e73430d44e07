// The play scene's coin display and the hint price on the hint button.
#include <string>

#include "data/AppMgr.h"
#include "data/DataMgr.h"
#include "data/StageSolver.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "play/PlayColors.h"
#include "play/PlayLayout.h"
#include "play/PlayPictures.h"
#include "play/PlayScene.h"
#include "services/CoinShopLayer.h"
#include "services/CoinText.h"

using namespace layout;

namespace {

constexpr const char* kCoinLabelName = "Coins";

}  // namespace

void PlayScene::Coin() {
    if (!coinPanelButton) return;
    // Only what this display added: the button's own pictures are children of it too.
    while (coinPanelButton->getChildByName(kCoinLabelName))
        coinPanelButton->removeChildByName(kCoinLabelName);
    lge::Label* label = lge::Label::createWithBMFont(pic::kNumberFont, "");
    coinLabel() = label;
    label->setName(kCoinLabelName);
    label->setAnchorPoint({0.5f, 0.5f});
    label->setPosition(coinPanelButton->getContentSize().width * 0.5f, kCoinLabelY);
    label->setString(formatCoins(AppMgr::sharedAppMgr()->liveCoins));
    label->setScale(kCoinLabelScale);
    coinPanelButton->addChild(label);
}

void PlayScene::ItemBtn_Coin() {
    if (DataMgr::getInstance()->freehint < kFreeHints || !hintButton) return;
    if (hintPriceLabel) hintPriceLabel->removeFromParent();
    const lge::Size size = hintButton->getContentSize();
    hintPriceLabel = lge::Label::createWithBMFont(pic::kNumberFont, "");
    hintPriceLabel->setName("HintPrice");
    hintPriceLabel->setAnchorPoint({0.5f, 0.5f});
    hintPriceLabel->setPosition(size.width * 0.5f + kPriceRight, size.height * 0.5f - kPriceDrop);
    hintPriceLabel->setString(formatCoins(kHintPrice));
    hintPriceLabel->setScale(kPriceScale);
    hintPriceLabel->setColor(AppMgr::sharedAppMgr()->liveCoins < hintPrice ? color::kTooDear
                                                                           : color::kAffordable);
    hintButton->addChild(hintPriceLabel);
}

void PlayScene::refreshCoinsAfterPurchase() {
    AppMgr* app = AppMgr::sharedAppMgr();
    app->purchaseDone = false;
    DataMgr::getInstance()->coin = app->liveCoins;
    app->getStageSolver()->saveUserData_json();
    if (coinLabel()) coinLabel()->setString(formatCoins(app->liveCoins));
    Coin();
    if (hintPriceLabel) {
        hintPriceLabel->setScale(kPriceScale);
        hintPriceLabel->setColor(app->liveCoins < hintPrice ? color::kTooDear : color::kAffordable);
    }
    if (shopLayer && shopLayer->coinLineBuilt()) ShopCoin();
}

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

void PlayScene::Coin() {
    if (coinPanelButton) showCoinCount(coinPanelButton);
}

// Builds the price label anew and drops the previous one, so repeated calls leave a single label
// on the button. While free hints remain no price is shown: the label first appears when freehint
// reaches kFreeHints, which Hint_coin brings about on the last free hint.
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

// Clears purchaseDone first, so one purchase is handled once, then copies the live amount to
// DataMgr before saving. An existing price label keeps its text, since buying coins changes only
// whether the price can be paid.
void PlayScene::refreshCoinsAfterPurchase() {
    AppMgr* app = AppMgr::sharedAppMgr();
    app->purchaseDone = false;
    DataMgr::getInstance()->coin = app->liveCoins;
    app->getStageSolver()->saveUserData_json();
    setCoinText(app->liveCoins);
    Coin();
    if (hintPriceLabel) {
        hintPriceLabel->setScale(kPriceScale);
        hintPriceLabel->setColor(app->liveCoins < hintPrice ? color::kTooDear : color::kAffordable);
    }
    // The shop may still be open over the board after the purchase, and its own coin line then has
    // to follow.
    if (shopLayer && shopLayer->coinLineBuilt()) ShopCoin();
}

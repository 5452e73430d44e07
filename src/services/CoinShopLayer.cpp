// The coin shop's panel: six coin packs bought through the store, the same in every scene.
#include "services/CoinShopLayer.h"

#include <string>

#include "bridge/JNIMgr.h"
#include "data/AppMgr.h"
#include "engine/runtime/Action.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "play/PlayPictures.h"
#include "services/CoinText.h"

namespace {

// Lays out the shop at fixed places on a 720 x 1280 area. init() builds everything except the coin
// line, which ShopCoin() adds and may rebuild at any time. Pressing a pack goes through buy(),
// which sends the request to the Java side and briefly blocks the next one. The coin label is also
// reachable through the global shopCoinLabel(), so dismiss() clears that reference before it
// removes anything.
constexpr float kScreenWidth = 720;
constexpr float kScreenHeight = 1280;
constexpr lge::Vec2 kPanelAt{360, 640};
constexpr lge::Vec2 kTitleAt{200, 1155};
constexpr float kPackX = 360;
constexpr float kPackTopY = 1030;
constexpr float kPackStep = 170;
constexpr int kBonusCount = 4;
constexpr float kBonusX = 100;
// The first bonus belongs to pack 2, whose centre is at 1030 - 2 * 170 = 690, so a badge sits 50
// above its pack's centre. Both columns go down by kPackStep and must keep doing so together.
constexpr float kBonusTopY = 740;
constexpr int kBonusStepPercent = 10;
constexpr float kPriceX = 530;
constexpr float kPriceFontSize = 25;
constexpr lge::Vec2 kCloseAt{635, 1155};
constexpr lge::Vec2 kCoinLineAt{336, 1140};
constexpr lge::Size kCoinLineSize{200, 40};
constexpr lge::Vec2 kCoinTextAt{100, 20};
constexpr float kCoinTextScale = 0.85f;
constexpr CoinBand kCoinTextBand{24, 200};  // the coin line's bar, right of its coin icon

}  // namespace

CoinShopLayer* CoinShopLayer::create(std::function<void()> onClose) {
    auto* layer = new CoinShopLayer();
    layer->autorelease();
    layer->init(std::move(onClose));
    return layer;
}

bool CoinShopLayer::init(std::function<void()> onClose) {
    AppMgr* app = AppMgr::sharedAppMgr();
    setColor(lge::Color3B(0, 0, 0));
    // The layer itself paints nothing; it only carries its children.
    setOpacity(0);
    setContentSize({kScreenWidth, kScreenHeight});
    setName("Shop");

    lge::Sprite* panel = lge::Sprite::create("main/shop/shop_img_panel.webp");
    panel->setPosition(kPanelAt);
    addChild(panel);
    const int ui = app->uiLanguage;
    lge::Sprite* title = lge::Sprite::create(
        ui == AppMgr::kJapaneseLanguageId ? "main/shop/shop_text_title_ja.webp"
        : ui == AppMgr::kKoreanLanguageId ? "main/shop/shop_text_title_ko.webp"
                                          : "main/shop/shop_text_title_en.webp");
    title->setPosition(kTitleAt);
    addChild(title);
    for (int k = 0; k < kPackCount; ++k) {
        lge::Button* pack =
            lge::Button::create("main/shop/shop_gold" + std::to_string(k) + ".webp");
        pack->setName("ShopPack" + std::to_string(k));
        pack->setPosition(kPackX, kPackTopY - kPackStep * static_cast<float>(k));
        pack->addClickEventListener([this, k](lge::Ref*) { buy(k); });
        addChild(pack);
    }
    // Packs 2 to 5 carry a bonus of 10 % to 40 %.
    for (int b = 0; b < kBonusCount; ++b) {
        lge::Sprite* bonus = lge::Sprite::create(
            "main/shop/shop_bonus" + std::to_string((b + 1) * kBonusStepPercent) + ".webp");
        bonus->setPosition(kBonusX, kBonusTopY - kPackStep * static_cast<float>(b));
        addChild(bonus);
    }
    // Runs over the prices that are there, not over kPackCount: with an empty list the packs show
    // without prices and can still be pressed. Price k belongs to pack k, so the list's order
    // matters.
    for (size_t k = 0; k < app->priceList.size(); ++k) {
        lge::Label* price = lge::Label::createWithSystemFont(app->priceList[k], "", kPriceFontSize);
        price->setName("ShopPrice" + std::to_string(k));
        price->setColor(lge::Color3B::black());
        price->setPosition(kPriceX, kPackTopY - kPackStep * static_cast<float>(k));
        addChild(price);
    }
    lge::Button* close = lge::Button::create("btn_close.webp");
    close->setName("ShopClose");
    close->setPosition(kCloseAt);
    // The button holds its own copy of the callback. The layer does not remove itself here, and an
    // empty callback makes the button do nothing.
    close->addClickEventListener([onClose](lge::Ref*) {
        if (onClose) onClose();
    });
    addChild(close);
    return true;
}

void CoinShopLayer::buy(int pack) {
    // The gate closes before the request goes out and opens again half a second later through an
    // action on this layer, so the second press of a double tap ends here.
    if (!buyGateOpen_) return;
    buyGateOpen_ = false;
    runAction(lge::Sequence::create({lge::DelayTime::create(kBuyPause),
                                     lge::CallFunc::create([this] { buyGateOpen_ = true; })}));
    JNIMgr::SendCharge(pack);
    // Records that a purchase was asked for, not that it succeeded; the flag is not reset in this
    // class.
    purchaseRequested_ = true;
}

void CoinShopLayer::ShopCoin() {
    // The order matters: releaseCoinLabel() looks at the label's parent, so it has to run while
    // the old holder and its label still exist.
    if (coinHolder_) {
        releaseCoinLabel();
        coinHolder_->removeFromParent();
    }
    coinLineBuilt_ = true;
    coinHolder_ = lge::ColorLayer::create(lge::Color4B(0, 0, 0, 0), kCoinLineSize.width,
                                          kCoinLineSize.height);
    coinHolder_->setPosition(kCoinLineAt);
    addChild(coinHolder_);
    lge::Label* label = lge::Label::createWithBMFont(
        pic::kNumberFont, formatCoins(AppMgr::sharedAppMgr()->liveCoins));
    label->setName("ShopCoins");
    label->setAnchorPoint({0.5f, 0.5f});
    label->setPosition(kCoinTextAt);
    // The band is 176 wide. A text 220 wide would take 187 at scale 0.85, so it shrinks to 176 /
    // 220 = 0.8 and moves to the band's middle, x = 112.
    fitCoinText(label, kCoinTextAt.x, kCoinTextScale, kCoinTextBand);
    coinHolder_->addChild(label);
    shopCoinLabel() = label;
}

void CoinShopLayer::releaseCoinLabel() {
    // The reference is shared by all shops. It is cleared only if it points at this layer's label,
    // so a label set by another shop is left alone.
    if (coinHolder_ && shopCoinLabel() && shopCoinLabel()->getParent() == coinHolder_)
        shopCoinLabel() = nullptr;
}

void CoinShopLayer::dismiss() {
    releaseCoinLabel();
    removeAllChildren();
    removeFromParent();
}

// Coin amounts as text, the coin count on a scene's coin panel, and the references to its labels.
#include "services/CoinText.h"

#include "data/AppMgr.h"
#include "engine/ui/Label.h"
#include "play/PlayPictures.h"

namespace {
constexpr const char* kCoinLabelName = "Coins";
constexpr float kCoinLabelY = 55;  // the count's centre above the panel's bottom edge
constexpr float kCoinLabelScale = 0.85f;
}  // namespace

std::string formatCoins(int32_t coins) {
    std::string out;
    AppMgr::ConvertDataToString(std::to_string(coins), out);
    return out;
}

lge::Label*& coinLabel() {
    static lge::Label* label = nullptr;
    return label;
}

lge::Label*& shopCoinLabel() {
    static lge::Label* label = nullptr;
    return label;
}

void showCoinCount(lge::Node* panel) {
    // Only what this display added: a button's own pictures are children of it too.
    while (panel->getChildByName(kCoinLabelName)) panel->removeChildByName(kCoinLabelName);
    lge::Label* label = lge::Label::createWithBMFont(pic::kNumberFont, "");
    coinLabel() = label;
    label->setName(kCoinLabelName);
    label->setAnchorPoint({0.5f, 0.5f});
    label->setPosition(panel->getContentSize().width * 0.5f, kCoinLabelY);
    label->setString(formatCoins(AppMgr::sharedAppMgr()->liveCoins));
    label->setScale(kCoinLabelScale);
    panel->addChild(label);
}

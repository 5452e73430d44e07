// Coin amounts as text, the coin count on a scene's coin panel, and the references to its labels.
#include "services/CoinText.h"

#include <algorithm>

#include "data/AppMgr.h"
#include "engine/ui/Label.h"
#include "play/PlayPictures.h"

namespace {
constexpr const char* kCoinLabelName = "Coins";
constexpr float kCoinLabelY = 55;  // the count's centre above the panel's bottom edge
constexpr float kCoinLabelScale = 0.85f;
// The dark bar of the coin panel, right of its coin icon: where a count may stand.
constexpr CoinBand kPanelBand{50, 200};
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

void fitCoinText(lge::Label* label, float centreX, float scale, const CoinBand& band) {
    // Short counts stand where the art centres them; a long one moves right along the bar and,
    // if it is still too long, shrinks, so it never runs over the coin icon or off the bar.
    const float natural = label->getContentSize().width;
    const float room = band.right - band.left;
    float x = centreX;
    if (natural * scale > room && natural > 0) {
        scale = room / natural;
        x = (band.left + band.right) * 0.5f;
    } else {
        const float half = natural * scale * 0.5f;
        x = std::min(std::max(x, band.left + half), band.right - half);
    }
    label->setScale(scale);
    label->setPositionX(x);
}

void setCoinText(int32_t coins) {
    lge::Label* label = coinLabel();
    if (!label) return;
    label->setString(formatCoins(coins));
    const lge::Node* panel = label->getParent();
    const float centreX = panel ? panel->getContentSize().width * 0.5f : label->getPositionX();
    fitCoinText(label, centreX, kCoinLabelScale, kPanelBand);
}

void showCoinCount(lge::Node* panel) {
    // Only what this display added: a button's own pictures are children of it too.
    while (panel->getChildByName(kCoinLabelName)) panel->removeChildByName(kCoinLabelName);
    lge::Label* label = lge::Label::createWithBMFont(pic::kNumberFont, "");
    coinLabel() = label;
    label->setName(kCoinLabelName);
    label->setAnchorPoint({0.5f, 0.5f});
    label->setPosition(panel->getContentSize().width * 0.5f, kCoinLabelY);
    panel->addChild(label);
    setCoinText(AppMgr::sharedAppMgr()->liveCoins);
}

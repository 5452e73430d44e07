// Coin amounts as text, and the references to the coin labels on screen.
#include "services/CoinText.h"

#include "data/AppMgr.h"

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

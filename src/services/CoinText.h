// Coin amounts as the displays show them, and the coin labels that show them.
#pragma once

#include <cstdint>
#include <string>

namespace lge {
class Label;
class Node;
}  // namespace lge

// A coin amount as the displays show it: 15000 -> "15,000".
std::string formatCoins(int32_t coins);

// The coin label of the scene on screen and the one in the open shop. Not owned: each display
// replaces its reference when it is rebuilt, and a scene clears the references to its labels
// when it goes.
lge::Label*& coinLabel();
lge::Label*& shopCoinLabel();

// The stretch of a coin picture, in its parent's x units, that a count may cover.
struct CoinBand {
    float left;
    float right;
};

// Gives a coin count the scale and x it shows with: `centreX` and `scale` while the text fits
// inside `band` there, else moved along the band and, when longer than the band, shrunk to it.
void fitCoinText(lge::Label* label, float centreX, float scale, const CoinBand& band);

// Shows `coins` on the scene's `coinLabel()` (if any), fitted into the coin panel's bar.
void setCoinText(int32_t coins);

// Shows the live coin count on a scene's coin panel (the menu's and the play scene's look the
// same), replacing the count it showed before but none of the panel's own pictures, and makes
// it the scene's `coinLabel()`.
void showCoinCount(lge::Node* panel);

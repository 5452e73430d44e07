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

// Shows the live coin count on a scene's coin panel (the menu's and the play scene's look the
// same), replacing the count it showed before but none of the panel's own pictures, and makes
// it the scene's `coinLabel()`.
void showCoinCount(lge::Node* panel);

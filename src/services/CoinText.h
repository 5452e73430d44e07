// Coin amounts as the displays show them, and the coin labels that show them.
#pragma once

#include <cstdint>
#include <string>

namespace lge {
class Label;
}

// A coin amount as the displays show it: 15000 -> "15,000".
std::string formatCoins(int32_t coins);

// The coin label of the scene on screen and the one in the open shop. Not owned: each display
// replaces its reference when it is rebuilt, and a scene clears the references to its labels
// when it goes.
lge::Label*& coinLabel();
lge::Label*& shopCoinLabel();

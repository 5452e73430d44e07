// Colours of the play scene: letters, keys, the clue panel and the hint price.
#pragma once

#include "engine/core/Geometry.h"

namespace color {

constexpr lge::Color3B kNeutral{0, 77, 94};       // a letter at rest
constexpr lge::Color3B kSelected{83, 40, 0};      // letters of the selected word; a free key
constexpr lge::Color3B kRight{11, 90, 0};         // a word found right, a locked letter
constexpr lge::Color3B kWrong{93, 0, 0};          // a word found wrong
constexpr lge::Color3B kWrongEmptied{127, 0, 0};  // unlocked letters of a wrong word, emptied
constexpr lge::Color3B kSpentKey{82, 82, 82};     // a key whose letter stands on the board
constexpr lge::Color3B kFreeKey = kSelected;
constexpr lge::Color3B kClueBackground{228, 248, 255};  // behind the clue, also enlarged
constexpr lge::Color3B kClueScrollBar{255, 0, 255};
constexpr lge::Color3B kTooDear{255, 0, 0};         // the hint price above the player's coins
constexpr lge::Color3B kAffordable{255, 255, 255};  // the hint price otherwise

}  // namespace color

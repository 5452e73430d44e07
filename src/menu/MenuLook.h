// Small pieces of look the menu's popups share: the pop-in, the dimming layer, the pictures
// chosen by the interface language.
#pragma once

#include <string>

#include "engine/core/Geometry.h"

namespace lge {
class ColorLayer;
class Node;
}  // namespace lge

// The picture for the interface language: Japanese, Korean or the English one for the rest.
const char* byInterfaceLanguage(const char* ja, const char* ko, const char* other);
// Panels pop in: from 0.1 to 0.5, a little past 1 and back.
void popIn(lge::Node* node);
// A black layer over the whole design space at `alpha`, counter-scaled against the layer's
// safe-area scale so it covers the screen.
lge::ColorLayer* makeDimLayer(uint8_t alpha);
// A transparent layer over the design space that holds a popup's nodes.
lge::ColorLayer* makeHolderLayer();

// The game's sky blue and the scene change that fades through it.
#pragma once

#include "engine/core/Geometry.h"

namespace lge {
class Scene;
}

// The game's sky blue: changes into and out of play fade through it.
constexpr lge::Color3B kSkyColor{179, 224, 237};

// Replaces the running scene by `next`, fading through the sky colour in `seconds`.
void fadeThroughSky(lge::Scene* next, float seconds);

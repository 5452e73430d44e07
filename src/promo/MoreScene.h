// MoreScene: the more-games screen.
#pragma once

#include "engine/scene/Scene.h"

// The more-games screen. Until it is built, a screen that names itself.
class MoreScene {
  public:
    static constexpr const char* kSceneName = "MoreScene";
    static lge::Scene* createScene();
};

// LevelScene: the main menu with the stage list.
#pragma once

#include "engine/scene/Scene.h"

// The main menu with the stage list. Until it is built, a screen that names itself.
class LevelScene {
  public:
    static constexpr const char* kSceneName = "LevelScene";
    static lge::Scene* createScene();
};

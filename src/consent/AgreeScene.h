// AgreeScene: the terms-and-privacy agreement screen.
#pragma once

#include "engine/scene/Scene.h"

// Stand-in until the consent screens are built: a scene that shows its name.
class AgreeScene {
  public:
    static lge::Scene* createScene();
};

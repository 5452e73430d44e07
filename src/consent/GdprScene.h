// GdprScene: the GDPR consent screen.
#pragma once

#include "engine/scene/Scene.h"

// Stand-in until the consent screens are built: a scene that shows its name.
class GdprScene {
  public:
    static lge::Scene* createScene();
};

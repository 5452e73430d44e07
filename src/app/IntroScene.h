// IntroScene: the maker-logo splash shown at launch.
#pragma once

#include "engine/scene/Scene.h"

// The maker-logo splash: a white screen with the logo for 1.5 s, then the title (or the
// more-games screen).
class IntroScene : public lge::Layer {
  public:
    static constexpr float kShowSeconds = 1.5f;
    static constexpr float kFadeSeconds = 0.2f;
    static constexpr const char* kLogo = "etc/CI_zentaro720x1280.webp";
    static constexpr int kLogoZOrder = 5;

    static lge::Scene* createScene();
    static IntroScene* create();

    // The scheduled leave step.
    void skip(float dt);

  private:
    IntroScene() = default;
    bool init();
};

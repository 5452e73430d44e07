// GdprScene: the start-up scene that asks for GDPR consent.
#pragma once

#include "engine/scene/Scene.h"

namespace lge {
class Sprite;
}
class GdprPopup;

// Shows the first-consent dialog at start-up, or a spinner while the IP check is still
// out; goes on to the splash once the player agreed or no consent is needed.
class GdprScene : public lge::Layer {
  public:
    static constexpr const char* kSpinner = "gdpr/loading.webp";
    static constexpr float kSpinStep = 30.0f;
    static constexpr float kSpinInterval = 1.0f / 12.0f;
    static constexpr float kFadeSeconds = 0.2f;

    // A new scene holding one GdprScene.
    static lge::Scene* createScene();
    static GdprScene* create();

    void update(float dt) override;

  private:
    GdprScene() = default;
    bool init();
    void goToSplash();

    GdprPopup* popup_ = nullptr;
    lge::Sprite* spinner_ = nullptr;
    bool leaving_ = false;
};

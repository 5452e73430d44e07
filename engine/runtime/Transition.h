// TransitionScene and TransitionFade: a scene change that shows both scenes for a while.
#pragma once

#include "engine/scene/Scene.h"

namespace lge {

// A scene change that shows both scenes for a while. The incoming scene is entered (and runs)
// from the start; the outgoing one is destroyed when the transition ends. Touches are not
// dispatched meanwhile.
class TransitionScene : public Scene {
  public:
    ~TransitionScene() override;
    Scene* getInScene() const { return inScene_; }
    Scene* getOutScene() const { return outScene_; }
    float getDuration() const { return duration_; }
    // 0 at the start, 1 at the end.
    float getProgress() const;

    void onEnter() override;
    void update(float dt) override;

    // Used by the director; each hands over the reference held.
    void setOutScene(Scene* scene) { outScene_ = scene; }
    Scene* takeInScene();
    Scene* takeOutScene();

  protected:
    TransitionScene(float duration, Scene* inScene);

  private:
    Scene* inScene_ = nullptr;
    Scene* outScene_ = nullptr;
    float duration_ = 0;
    double elapsed_ = 0;
};

// Fades the old scene out to a colour, then the new scene in from it.
class TransitionFade : public TransitionScene {
  public:
    static TransitionFade* create(float duration, Scene* scene);
    static TransitionFade* create(float duration, Scene* scene, const Color3B& color);
    const Color3B& getFadeColor() const { return fadeColor_; }
    void visit(Renderer& renderer, const AffineTransform& parentTransform, uint8_t parentOpacity,
               const Color3B& parentColor) override;
    std::string describe() const override;

  private:
    TransitionFade(float duration, Scene* scene, const Color3B& color)
        : TransitionScene(duration, scene), fadeColor_(color) {}
    Color3B fadeColor_;
};

}  // namespace lge

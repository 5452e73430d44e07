// Scene transitions: the fade through a colour between two scenes.
#include "engine/runtime/Transition.h"

#include <algorithm>

#include "engine/render/Renderer.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/Scheduler.h"

namespace lge {

// Runs a scene change as a scene of its own: onEnter starts the incoming scene and a per-frame
// update, update() counts the time, and at the end the director is told to finish. The two scenes
// are held as plain references and not as children, so enter calls and drawing are passed on by
// hand. Whatever the director has not taken by then is released in the destructor.
TransitionScene::TransitionScene(float duration, Scene* inScene)
    : inScene_(inScene), duration_(duration < 0 ? 0 : duration) {
    if (inScene_) inScene_->retain();
}

TransitionScene::~TransitionScene() {
    if (inScene_) inScene_->release();
    if (outScene_) outScene_->release();
}

float TransitionScene::getProgress() const {
    // Avoids dividing by zero; a transition without length counts as finished.
    if (duration_ <= 0) return 1.0f;
    return static_cast<float>(std::min(1.0, elapsed_ / duration_));
}

void TransitionScene::onEnter() {
    Scene::onEnter();
    if (outScene_) outScene_->onExitTransitionDidStart();
    if (inScene_) inScene_->onEnter();
    scheduleUpdate();
}

void TransitionScene::update(float dt) {
    elapsed_ += dt;
    if (elapsed_ + Scheduler::kTimeEpsilon >= duration_) {
        if (inScene_) inScene_->onEnterTransitionDidFinish();
        // Kept as the last step: nothing here touches the transition after the director has taken
        // over.
        Director::getInstance()->finishTransition(this);
    }
}

Scene* TransitionScene::takeInScene() {
    Scene* scene = inScene_;
    // Cleared so that the destructor does not release a reference the caller now owns.
    inScene_ = nullptr;
    return scene;
}

Scene* TransitionScene::takeOutScene() {
    Scene* scene = outScene_;
    outScene_ = nullptr;
    return scene;
}

TransitionFade* TransitionFade::create(float duration, Scene* scene) {
    return create(duration, scene, Color3B::black());
}

TransitionFade* TransitionFade::create(float duration, Scene* scene, const Color3B& color) {
    if (!scene) return nullptr;
    auto* transition = new TransitionFade(duration, scene, color);
    transition->autorelease();
    return transition;
}

void TransitionFade::visit(Renderer& renderer, const AffineTransform& parentTransform,
                           uint8_t parentOpacity, const Color3B& parentColor) {
    const float progress = getProgress();
    // First half: the old scene under a veil that thickens; second half: the new scene under
    // a veil that thins.
    Scene* shown = progress < 0.5f ? getOutScene() : getInScene();
    // Progress 0.25 and 0.75 both give a veil of 0.5, drawn with alpha 128. At 0.5 it is 1 (alpha
    // 255), so the switch of scenes happens under full cover.
    const float veil = progress < 0.5f ? progress * 2.0f : (1.0f - progress) * 2.0f;
    if (shown) shown->visit(renderer, parentTransform, parentOpacity, parentColor);
    renderer.drawSolidRect(parentTransform, getContentSize(),
                           Color4B(fadeColor_, static_cast<uint8_t>(veil * 255.0f + 0.5f)));
}

std::string TransitionFade::describe() const {
    return "TransitionFade " + Node::describe();
}

}  // namespace lge

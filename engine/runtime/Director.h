// Director: the frame loop and the scene on screen.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/Geometry.h"
#include "engine/runtime/Events.h"
#include "engine/scene/SceneHost.h"

namespace lge {

class ActionManager;
class EventDispatcher;
class NullRenderer;
class Renderer;
class Scene;
class Scheduler;
class TransitionScene;
class View;

// Owns the frame loop: what runs, in which order, and which scene is on screen. Every scene
// change replaces the running scene; there is no scene stack.
class Director : public SceneHost {
  public:
    static constexpr float kDefaultDesignWidth = 720;
    static constexpr float kDefaultDesignHeight = 1280;

    static Director* getInstance();

    Scheduler* getScheduler() const { return scheduler_.get(); }
    ActionManager* getActionManager() const { return actionManager_.get(); }
    EventDispatcher* getEventDispatcher() const { return eventDispatcher_.get(); }

    View* getView() const { return view_.get(); }
    void setView(std::unique_ptr<View> view);
    // The design space (720 x 1280 unless the view says otherwise).
    Size getDesignSize() const;
    Size getVisibleSize() const { return getDesignSize(); }
    Vec2 getVisibleOrigin() const { return {}; }

    void setAnimationInterval(double seconds) { animationInterval_ = seconds; }
    double getAnimationInterval() const { return animationInterval_; }
    void setDisplayStats(bool shown) { displayStats_ = shown; }
    bool isDisplayStats() const { return displayStats_; }

    // The first scene runs at once; later replacements take effect at the next frame step.
    void runWithScene(Scene* scene);
    void replaceScene(Scene* scene);
    // The scene on screen; during a transition, the transition itself.
    Scene* getRunningScene() const { return runningScene_; }
    // The scene the game is in: during a transition, the incoming scene.
    Scene* getCurrentGameScene() const;
    bool isInTransition() const;

    void pause();
    void resume();
    bool isPaused() const { return paused_; }
    void end();
    bool isEnded() const { return ended_; }

    // One frame: queued main-thread work, the actions, updates and timed callbacks, a pending
    // scene change, drawing, and finally the deferred releases.
    void mainLoop(double dt);
    void setRenderer(Renderer* renderer);
    Renderer* getRenderer() const { return renderer_; }
    uint64_t getTotalFrames() const { return totalFrames_; }
    double getTotalTime() const { return totalTime_; }

    // Input from the host, in design coordinates.
    void handleTouch(TouchPhase phase, int touchId, const Vec2& designLocation);
    void handleKey(KeyCode key, bool pressed);
    // Text typed on a physical keyboard or committed by an input method (UTF-8).
    void handleText(const std::string& text);

    // Called after every change of the running game scene (screenshots, logs).
    void setSceneChangedCallback(std::function<void(Scene*)> callback) {
        sceneChanged_ = std::move(callback);
    }

    // Used by transitions when their time is up.
    void finishTransition(TransitionScene* transition);
    // Drops every scene, callback, action and listener (tests; the end of the program).
    void reset();

  private:
    Director();

    // SceneHost: what the nodes of every tree ask of the director, handed to its scheduler,
    // action manager and event dispatcher.
    Size designSize() const override { return getDesignSize(); }
    void runAction(Action* action, Node* node, bool paused) override;
    void stopAction(Action* action) override;
    void stopActionByTag(int tag, Node* node) override;
    void stopAllActions(Node* node) override;
    Action* getActionByTag(int tag, const Node* node) const override;
    size_t runningActionCount(const Node* node) const override;
    void schedule(Callback callback, Node* node, float interval, unsigned int repeat, float delay,
                  bool paused, const std::string& key) override;
    void unschedule(const std::string& key, Node* node) override;
    bool isScheduled(const std::string& key, Node* node) const override;
    void unscheduleAll(Node* node) override;
    void scheduleUpdate(Node* node, bool paused) override;
    void unscheduleUpdate(Node* node) override;
    void pauseNode(Node* node) override;
    void resumeNode(Node* node) override;
    void cleanupNode(Node* node) override;
    void dropListeners(Node* node) override;

    void applyPendingScene();
    void setRunningScene(Scene* scene);
    void notifySceneChanged();

    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<ActionManager> actionManager_;
    std::unique_ptr<EventDispatcher> eventDispatcher_;
    std::unique_ptr<View> view_;
    std::unique_ptr<NullRenderer> nullRenderer_;
    Renderer* renderer_ = nullptr;
    Scene* runningScene_ = nullptr;
    Scene* pendingScene_ = nullptr;
    double animationInterval_ = 1.0 / 60.0;
    bool displayStats_ = false;
    bool paused_ = false;
    bool ended_ = false;
    uint64_t totalFrames_ = 0;
    double totalTime_ = 0;
    std::function<void(Scene*)> sceneChanged_;
};

}  // namespace lge

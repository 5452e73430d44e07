// The frame loop: queued work, scheduling, scene changes, drawing and the release pool.
#include "engine/runtime/Director.h"

#include "engine/core/MainThreadQueue.h"
#include "engine/core/Ref.h"
#include "engine/platform/SaveWriter.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/ActionManager.h"
#include "engine/runtime/EventDispatcher.h"
#include "engine/runtime/Scheduler.h"
#include "engine/runtime/Transition.h"
#include "engine/runtime/View.h"
#include "engine/scene/Scene.h"

namespace lge {

// Runs the game frame by frame and passes the requests of nodes on to the scheduler, action
// manager and event dispatcher it owns. A frame drains queued work, applies a waiting scene,
// advances time, applies a scene requested meanwhile, draws, and then empties the release pool.
// replaceScene just stores a retained scene; applyPendingScene makes the switch and moves that
// reference to runningScene_. While a TransitionScene runs, it holds the outgoing scene and touch
// and key input is off; finishTransition lets that scene go and puts the incoming one in its
// place.
Director* Director::getInstance() {
    // Lives for the whole process: nodes reach it from their destructors.
    static Director* instance = new Director();
    return instance;
}

SceneHost& sceneHost() {
    return *Director::getInstance();
}

Director::Director()
    : scheduler_(std::make_unique<Scheduler>()),
      actionManager_(std::make_unique<ActionManager>()),
      eventDispatcher_(std::make_unique<EventDispatcher>()),
      nullRenderer_(std::make_unique<NullRenderer>()) {
    renderer_ = nullRenderer_.get();
    // Actions advance before the per-frame updates and the timed callbacks.
    scheduler_->setPreUpdateHook([this](double dt) { actionManager_->update(dt); });
}

void Director::setView(std::unique_ptr<View> view) {
    view_ = std::move(view);
}

Size Director::getDesignSize() const {
    if (view_) return view_->getDesignResolutionSize();
    return {kDefaultDesignWidth, kDefaultDesignHeight};
}

void Director::setRenderer(Renderer* renderer) {
    // Null falls back to the null renderer, so renderer_ stays usable. The pointer is not owned,
    // so the renderer must outlive its use here.
    renderer_ = renderer ? renderer : nullRenderer_.get();
}

// During a transition this reports the incoming scene, so callers do not see the transition
// itself.
Scene* Director::getCurrentGameScene() const {
    if (auto* transition = dynamic_cast<TransitionScene*>(runningScene_))
        return transition->getInScene();
    return runningScene_;
}

bool Director::isInTransition() const {
    return dynamic_cast<TransitionScene*>(runningScene_) != nullptr;
}

void Director::runWithScene(Scene* scene) {
    if (!scene) return;
    // The first scene is entered at once; a later one waits for mainLoop, so a running scene is
    // not torn down inside its own callback.
    if (runningScene_) {
        replaceScene(scene);
        return;
    }
    scene->retain();
    pendingScene_ = scene;
    applyPendingScene();
}

void Director::replaceScene(Scene* scene) {
    if (!scene) return;
    // Retained before the old pending scene is released, so passing the same scene twice cannot
    // destroy it. Of two requests before a switch the later one wins, and the earlier scene is let
    // go without being entered.
    scene->retain();
    if (pendingScene_) pendingScene_->release();
    pendingScene_ = scene;
}

void Director::setRunningScene(Scene* scene) {
    // Stores the pointer without touching reference counts; those remain the caller's concern.
    runningScene_ = scene;
    notifySceneChanged();
}

void Director::notifySceneChanged() {
    if (sceneChanged_) sceneChanged_(getCurrentGameScene());
}

void Director::applyPendingScene() {
    if (!pendingScene_) return;
    // Remembered because this runs both inside mainLoop, where the frame is already active, and
    // directly from runWithScene, where it may not be.
    const bool wasActive = ReleasePool::frameActive();
    ReleasePool::setFrameActive(true);  // old scenes go at the end of the frame
    Scene* next = pendingScene_;
    // Cleared before any scene callback, so a replaceScene made from onEnter or onExit is kept as
    // a new request for the next call.
    pendingScene_ = nullptr;

    // A new change ends a transition that is still running.
    if (auto* running = dynamic_cast<TransitionScene*>(runningScene_)) finishTransition(running);

    eventDispatcher_->cancelAllTouches(runningScene_);
    if (auto* transition = dynamic_cast<TransitionScene*>(next)) {
        transition->setOutScene(runningScene_);  // our reference to it moves to the transition
        runningScene_ = transition;
        // Stays off until finishTransition turns it on again.
        eventDispatcher_->setEnabled(false);
        transition->onEnter();
        transition->onEnterTransitionDidFinish();
        notifySceneChanged();
    } else {
        // Null for the very first scene, which then has nothing to exit.
        Scene* old = runningScene_;
        if (old) {
            old->onExitTransitionDidStart();
            old->onExit();
            old->cleanup();
        }
        // Set before onEnter, so code running there already finds the new scene as the current
        // one.
        runningScene_ = next;
        next->onEnter();
        next->onEnterTransitionDidFinish();
        if (old) old->release();
        notifySceneChanged();
    }
    ReleasePool::setFrameActive(wasActive);
}

void Director::finishTransition(TransitionScene* transition) {
    // A transition that is no longer running is ignored, so finishing one twice does nothing the
    // second time.
    if (!transition || runningScene_ != transition) return;
    const bool wasActive = ReleasePool::frameActive();
    ReleasePool::setFrameActive(true);
    Scene* in = transition->takeInScene();
    Scene* out = transition->takeOutScene();
    // Null when the transition was itself the first scene. The release ends the reference that
    // applyPendingScene handed over with setOutScene.
    if (out) {
        out->onExit();
        out->cleanup();
        out->release();
    }
    transition->onExit();
    transition->cleanup();
    // The listener is not called again, since getCurrentGameScene was already returning this scene
    // during the transition.
    runningScene_ = in;  // the transition's reference to the incoming scene moves here
    transition->release();
    eventDispatcher_->setEnabled(true);
    ReleasePool::setFrameActive(wasActive);
}

void Director::pause() {
    // Stops the scheduler, and with it the actions, but mainLoop goes on draining queued work,
    // changing scenes and drawing.
    paused_ = true;
}
void Director::resume() {
    paused_ = false;
}

void Director::end() {
    ended_ = true;
    // The program is about to stop: whatever the game asked to save is written first.
    SaveWriter::getInstance().flush();
    if (pendingScene_) {
        pendingScene_->release();
        pendingScene_ = nullptr;
    }
}

void Director::mainLoop(double dt) {
    // A clock that steps backwards counts as no time passed; ActionInterval::step relies on dt not
    // being negative.
    if (dt < 0) dt = 0;
    ReleasePool::setFrameActive(true);
    // Runs before the scene change, so a scene requested by queued work is entered in this frame.
    MainThreadQueue::getInstance().drain();
    applyPendingScene();
    if (!paused_) {
        scheduler_->update(dt);
        // Counts unpaused time alone, while totalFrames_ also grows during a pause.
        totalTime_ += dt;
    }
    // Catches scenes requested by this frame's updates, so the new scene is drawn now and not a
    // frame later.
    applyPendingScene();
    if (runningScene_ && renderer_) {
        renderer_->beginFrame();
        runningScene_->visit(*renderer_, AffineTransform::identity(), 255, Color3B::white());
        renderer_->endFrame();
    }
    ++totalFrames_;
    // The frame is closed before the drain, which drops the references the pool took over during
    // the frame, after drawing has finished with them.
    ReleasePool::setFrameActive(false);
    ReleasePool::drain();
}

void Director::handleTouch(TouchPhase phase, int touchId, const Vec2& designLocation) {
    eventDispatcher_->dispatchTouch(phase, touchId, designLocation, runningScene_);
}

void Director::handleKey(KeyCode key, bool pressed) {
    eventDispatcher_->dispatchKey(key, pressed, runningScene_);
}

void Director::handleText(const std::string& text) {
    eventDispatcher_->dispatchText(text, runningScene_);
}

// Returns to the starting state. The scene is taken down while the services still work, because
// its cleanup may call back into them; what is left in them is then cleared, and the pool is
// drained last of these.
void Director::reset() {
    ReleasePool::setFrameActive(true);
    if (pendingScene_) {
        pendingScene_->release();
        pendingScene_ = nullptr;
    }
    // Leaves one scene to take down below, with the outgoing one already released.
    if (auto* transition = dynamic_cast<TransitionScene*>(runningScene_))
        finishTransition(transition);
    if (runningScene_) {
        runningScene_->onExit();
        runningScene_->cleanup();
        runningScene_->release();
        runningScene_ = nullptr;
    }
    actionManager_->removeAllActions();
    scheduler_->unscheduleAll();
    eventDispatcher_->removeAllEventListeners();
    eventDispatcher_->setEnabled(true);
    MainThreadQueue::getInstance().clear();
    ReleasePool::setFrameActive(false);
    ReleasePool::drain();
    paused_ = false;
    ended_ = false;
    totalFrames_ = 0;
    totalTime_ = 0;
    animationInterval_ = 1.0 / 60.0;
    sceneChanged_ = nullptr;
    renderer_ = nullRenderer_.get();
    view_.reset();
}

// ---- SceneHost ------------------------------------------------------------------------------

void Director::runAction(Action* action, Node* node, bool paused) {
    actionManager_->addAction(action, node, paused);
}

void Director::stopAction(Action* action) {
    actionManager_->removeAction(action);
}

void Director::stopActionByTag(int tag, Node* node) {
    actionManager_->removeActionByTag(tag, node);
}

void Director::stopAllActions(Node* node) {
    actionManager_->removeAllActionsFromTarget(node);
}

Action* Director::getActionByTag(int tag, const Node* node) const {
    return actionManager_->getActionByTag(tag, node);
}

size_t Director::runningActionCount(const Node* node) const {
    return actionManager_->getNumberOfRunningActionsInTarget(node);
}

void Director::schedule(Callback callback, Node* node, float interval, unsigned int repeat,
                        float delay, bool paused, const std::string& key) {
    scheduler_->schedule(std::move(callback), node, interval, repeat, delay, paused, key);
}

void Director::unschedule(const std::string& key, Node* node) {
    scheduler_->unschedule(key, node);
}

bool Director::isScheduled(const std::string& key, Node* node) const {
    return scheduler_->isScheduled(key, node);
}

void Director::unscheduleAll(Node* node) {
    scheduler_->unscheduleAllForTarget(node);
}

void Director::scheduleUpdate(Node* node, bool paused) {
    scheduler_->scheduleUpdate(node, paused);
}

void Director::unscheduleUpdate(Node* node) {
    scheduler_->unscheduleUpdate(node);
}

// The three services keep separate pause states, so a node is fully paused or resumed when all of
// them are told.
void Director::pauseNode(Node* node) {
    scheduler_->pauseTarget(node);
    actionManager_->pauseTarget(node);
    eventDispatcher_->pauseEventListenersForTarget(node, false);
}

void Director::resumeNode(Node* node) {
    scheduler_->resumeTarget(node);
    actionManager_->resumeTarget(node);
    eventDispatcher_->resumeEventListenersForTarget(node, false);
}

// The action manager holds a reference to a node with running actions, so such a node cannot be
// destroyed until they are removed. The caller must keep the node alive through this call, as that
// reference may go in the first line.
void Director::cleanupNode(Node* node) {
    actionManager_->removeAllActionsFromTarget(node);
    scheduler_->unscheduleAllForTarget(node);
    eventDispatcher_->removeEventListenersForTarget(node, false);
}

// Leaves the node's actions and timers running, unlike cleanupNode.
void Director::dropListeners(Node* node) {
    eventDispatcher_->removeEventListenersForTarget(node, false);
}

}  // namespace lge

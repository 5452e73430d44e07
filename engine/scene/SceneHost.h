// SceneHost: what the scene tree asks of whatever runs it, owned here so nodes need no runtime.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "engine/core/Geometry.h"

namespace lge {

class Action;
class Node;

// The services a node reaches for its actions, timed callbacks, listeners and the design
// space. The scene layer owns this interface; the runtime's director implements it, so the
// tree below never includes the runtime that drives it.
class SceneHost {
  public:
    // Repeat count of a callback that runs until it is unscheduled.
    static constexpr unsigned int kRepeatForever = 0xffffffffu;
    // The registries that mark the nodes they file something for (Node::markFiledIn).
    static constexpr unsigned kActionRegistry = 0;
    static constexpr unsigned kCallbackRegistry = 1;
    static constexpr unsigned kListenerRegistry = 2;
    using Callback = std::function<void(float)>;

    virtual ~SceneHost() = default;

    // The design space trees are laid out in (720 x 1280 unless the view says otherwise).
    virtual Size designSize() const = 0;

    // Starts `action` on `node`; a `paused` start waits until the node is resumed.
    virtual void runAction(Action* action, Node* node, bool paused) = 0;
    // Stops `action`, wherever it runs.
    virtual void stopAction(Action* action) = 0;
    // Stops the first action of `node` with this tag.
    virtual void stopActionByTag(int tag, Node* node) = 0;
    // Stops every action of `node`.
    virtual void stopAllActions(Node* node) = 0;
    // The first running action of `node` with this tag, or null.
    virtual Action* getActionByTag(int tag, const Node* node) const = 0;
    // How many actions of `node` are running.
    virtual size_t runningActionCount(const Node* node) const = 0;

    // Calls `callback` every `interval` seconds (0: every frame) after a first wait of `delay`,
    // `repeat` times after the first call (kRepeatForever: until stopped); `key` names it.
    virtual void schedule(Callback callback, Node* node, float interval, unsigned int repeat,
                          float delay, bool paused, const std::string& key) = 0;
    // Stops the callback `key` of `node`.
    virtual void unschedule(const std::string& key, Node* node) = 0;
    // Whether the callback `key` of `node` is scheduled.
    virtual bool isScheduled(const std::string& key, Node* node) const = 0;
    // Stops every timed callback and the per-frame update of `node`.
    virtual void unscheduleAll(Node* node) = 0;
    // Calls `node->update(dt)` every frame.
    virtual void scheduleUpdate(Node* node, bool paused) = 0;
    // Stops the per-frame update of `node`.
    virtual void unscheduleUpdate(Node* node) = 0;

    // Holds the callbacks, actions and listeners of `node` (not of its children).
    virtual void pauseNode(Node* node) = 0;
    // Lets the callbacks, actions and listeners of `node` run again.
    virtual void resumeNode(Node* node) = 0;
    // Drops the actions, callbacks and listeners of `node` (its clean-up).
    virtual void cleanupNode(Node* node) = 0;
    // Drops the listeners of `node`, which is going away without a clean-up.
    virtual void dropListeners(Node* node) = 0;
};

// The host of every tree, made on first use. Declared here and defined by the runtime (the
// director), which links it in; the scene layer only ever sees this interface.
SceneHost& sceneHost();

}  // namespace lge

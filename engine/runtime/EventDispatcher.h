// EventDispatcher: routes touches and keys to the listeners of nodes and fixed priorities.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/PointerMap.h"
#include "engine/runtime/Events.h"

namespace lge {

class Scene;

// Routes touches and keys to listeners. Listeners tied to a node are asked in reverse drawing
// order (what is drawn on top first); listeners with a fixed priority below 0 come before
// them and those above 0 after. Hidden nodes, paused and disabled listeners are skipped. A
// listener that claims a touch on "began" gets its other phases; a swallowing one hides the
// touch from the listeners after it.
class EventDispatcher {
  public:
    // Starts with no listeners, enabled.
    EventDispatcher() = default;
    // Removes every listener.
    ~EventDispatcher();

    // Registers `listener` (retained) to be asked in the drawing order of `node`; it starts
    // paused unless the node is running. A listener already registered is left as it is.
    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    // Registers `listener` (retained) at a fixed priority: below 0 before the node listeners,
    // above 0 after them, lower first. Priority 0 is refused.
    void addEventListenerWithFixedPriority(EventListener* listener, int priority);
    // Unregisters `listener`; during a dispatch it hears nothing more and is released after it.
    void removeEventListener(EventListener* listener);
    // Unregisters the listeners of `target` (and, if `recursive`, of its descendants).
    void removeEventListenersForTarget(Node* target, bool recursive);
    // Stops the listeners of `target` (and its descendants) hearing new events until resumed.
    void pauseEventListenersForTarget(Node* target, bool recursive);
    // Lets the listeners of `target` (and its descendants) hear events again.
    void resumeEventListenersForTarget(Node* target, bool recursive);
    // Unregisters every listener.
    void removeAllEventListeners();

    // While disabled no key is delivered and no new touch begins; touches already claimed end.
    void setEnabled(bool enabled) { enabled_ = enabled; }
    // Whether events are delivered (see setEnabled).
    bool isEnabled() const { return enabled_; }

    // Entry points of the host (window, harness). `scene` is the tree used for ordering.
    // Delivers one phase of touch `touchId`: "began" to every listener in order until one
    // that claims it swallows it; the other phases only to the listeners that claimed it.
    void dispatchTouch(TouchPhase phase, int touchId, const Vec2& location, Scene* scene);
    // Delivers a key press or release to every keyboard listener, in order.
    void dispatchKey(KeyCode key, bool pressed, Scene* scene);
    // Delivers typed text to every keyboard listener, in order.
    void dispatchText(const std::string& text, Scene* scene);
    // Ends every touch in progress with "cancelled" (scene changes).
    void cancelAllTouches(Scene* scene);

    // Number of registered listeners of every kind.
    size_t listenerCount() const;

  private:
    void forEachKeyboardListener(Scene* scene,
                                 const std::function<void(EventListenerKeyboard&)>& deliver);
    // Every listener of `kind` that can hear events, in the order they are asked.
    std::vector<EventListener*> orderedListeners(EventListener::Kind kind, Scene* scene) const;
    // The registered listeners of `kind` in asking order, deliverable or not. Rebuilt only
    // when the tree's order, the scene or the listeners changed since the last event: a tap
    // walks the listeners, not every node of the scene.
    const std::vector<EventListener*>& cachedOrder(EventListener::Kind kind, Scene* scene) const;
    // Appends the listeners of `kind` tied to `node` and its visible subtree, topmost first.
    void collectTopmostFirst(Node* node, EventListener::Kind kind,
                             std::vector<EventListener*>& out) const;
    // The listeners that claimed touch `touchId` and still hold the claim, in the order its
    // later phases reach them.
    std::vector<EventListener*> claimantsInOrder(int touchId, Scene* scene) const;
    // Forgets touch `touchId`: its claims are dropped and its claimants let go.
    void endTouch(int touchId);
    bool isDeliverable(const EventListener* listener) const;
    void addListener(EventListener* listener, Node* node, int priority, bool paused);
    void markRemoved(EventListener* listener);
    void markRemovedForTarget(Node* target, bool recursive);
    void setPausedForTarget(Node* target, bool recursive, bool paused);
    // The listeners filed for `node`, or null.
    std::vector<EventListener*>* listenersOf(const Node* node);
    const std::vector<EventListener*>* listenersOf(const Node* node) const;
    void indexAdd(EventListener* listener);
    void indexRemove(EventListener* listener);
    void purgeRemoved();

    std::vector<EventListener*> listeners_;  // null where a listener was purged
    size_t holes_ = 0;                       // nulls in listeners_
    std::vector<EventListener*> toPurge_;    // removed, still in listeners_ and retained
    // The listeners tied to each node, so that a node's exit, cleanup or pause costs its own
    // listeners and not a walk over all of them.
    PointerMap<std::vector<EventListener*>> byNode_;
    uint64_t listenersVersion_ = 0;  // grows with every listener added or removed
    struct CachedOrder {
        bool valid = false;
        const Scene* scene = nullptr;
        uint64_t treeVersion = 0;
        uint64_t listenersVersion = 0;
        std::vector<EventListener*> listeners;  // not retained: valid only while unchanged
    };
    mutable CachedOrder touchOrder_, keyOrder_;
    struct ActiveTouch {
        std::unique_ptr<Touch> touch;
        // Who claimed it (retained), so its later phases ask them and not every listener.
        std::vector<EventListener*> claimants;
    };
    std::map<int, ActiveTouch> activeTouches_;
    bool enabled_ = true;
    int dispatching_ = 0;
};

}  // namespace lge

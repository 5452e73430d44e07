// EventDispatcher: routes touches and keys to the listeners of nodes and fixed priorities.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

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
    std::vector<EventListener*> orderedListeners(EventListener::Kind kind, Scene* scene) const;
    bool isDeliverable(const EventListener* listener) const;
    void addListener(EventListener* listener);
    void purgeRemoved();

    std::vector<EventListener*> listeners_;
    std::map<int, std::unique_ptr<Touch>> activeTouches_;
    bool enabled_ = true;
    int dispatching_ = 0;
};

}  // namespace lge

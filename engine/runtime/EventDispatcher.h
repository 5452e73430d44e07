#pragma once

#include <map>
#include <memory>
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
    EventDispatcher() = default;
    ~EventDispatcher();

    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    void addEventListenerWithFixedPriority(EventListener* listener, int priority);
    void removeEventListener(EventListener* listener);
    void removeEventListenersForTarget(Node* target, bool recursive);
    void pauseEventListenersForTarget(Node* target, bool recursive);
    void resumeEventListenersForTarget(Node* target, bool recursive);
    void removeAllEventListeners();

    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

    // Entry points of the host (window, harness). `scene` is the tree used for ordering.
    void dispatchTouch(TouchPhase phase, int touchId, const Vec2& location, Scene* scene);
    void dispatchKey(KeyCode key, bool pressed, Scene* scene);
    // Ends every touch in progress with "cancelled" (scene changes).
    void cancelAllTouches(Scene* scene);

    size_t listenerCount() const;

  private:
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

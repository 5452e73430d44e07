// Touches, key codes and the listeners that hear them.
#pragma once

#include <functional>
#include <set>
#include <string>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"

namespace lge {

class Node;

// One finger. Locations are in design coordinates (origin lower left).
class Touch {
  public:
    Touch(int id, const Vec2& location)
        : id_(id), location_(location), start_(location), previous_(location) {}
    int getId() const { return id_; }
    const Vec2& getLocation() const { return location_; }
    const Vec2& getStartLocation() const { return start_; }
    const Vec2& getPreviousLocation() const { return previous_; }
    Vec2 getDelta() const { return location_ - previous_; }
    // Shifts the current location into previous_ first, so getDelta covers just the latest step. A
    // touch begun at (10, 10), moved to (15, 10) and then to (18, 10) has delta (3, 0) and still
    // starts at (10, 10).
    void moveTo(const Vec2& location) {
        previous_ = location_;
        location_ = location;
    }

  private:
    int id_;
    Vec2 location_;
    Vec2 start_;
    Vec2 previous_;
};

enum class TouchPhase { Began, Moved, Ended, Cancelled };

// Device key codes as the game sees them; the Back key is 6. The keys from Tab on come from
// a physical keyboard (the desktop window); BackTab is Tab with Shift held.
enum class KeyCode : int {
    None = 0,
    Back = 6,
    Menu = 15,
    Enter = 35,
    Space = 59,
    Backspace = 67,
    Tab = 100,
    BackTab = 101,
    Left = 102,
    Right = 103,
    Up = 104,
    Down = 105,
};

class EventListener : public Ref {
  public:
    enum class Kind { TouchOneByOne, Keyboard };
    explicit EventListener(Kind kind) : kind_(kind) {}
    Kind getKind() const { return kind_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    bool isPaused() const { return paused_; }
    Node* getAssociatedNode() const { return node_; }
    int getFixedPriority() const { return fixedPriority_; }

  private:
    friend class EventDispatcher;
    Kind kind_;
    bool enabled_ = true;
    bool paused_ = true;
    bool registered_ = false;
    bool removed_ = false;
    bool purgeQueued_ = false;  // removed and waiting in the dispatcher's purge list
    Node* node_ = nullptr;
    int fixedPriority_ = 0;
    uint64_t order_ = 0;
    size_t slot_ = 0;                // place in the dispatcher's list
    mutable size_t orderIndex_ = 0;  // place in the dispatcher's kept order, when in it
};

// A node that handles its own touches (buttons, menus, scroll views).
class TouchHandler {
  public:
    virtual ~TouchHandler() = default;
    virtual bool onTouchBegan(Touch* touch) = 0;
    virtual void onTouchMoved(Touch* touch) = 0;
    virtual void onTouchEnded(Touch* touch) = 0;
    virtual void onTouchCancelled(Touch* touch) = 0;
};

class EventListenerTouchOneByOne : public EventListener {
  public:
    static EventListenerTouchOneByOne* create();
    // A listener whose four phases go to `handler`.
    static EventListenerTouchOneByOne* createFor(TouchHandler* handler);
    void setSwallowTouches(bool swallow) { swallowTouches_ = swallow; }
    bool isSwallowTouches() const { return swallowTouches_; }

    // Return true from `onTouchBegan` to claim the touch and receive its other phases.
    std::function<bool(Touch*)> onTouchBegan;
    std::function<void(Touch*)> onTouchMoved;
    std::function<void(Touch*)> onTouchEnded;
    std::function<void(Touch*)> onTouchCancelled;

  private:
    friend class EventDispatcher;
    EventListenerTouchOneByOne() : EventListener(Kind::TouchOneByOne) {}
    bool swallowTouches_ = false;
    // Ids rather than Touch pointers, so an entry does not depend on the lifetime of a Touch
    // object.
    std::set<int> claimedTouches_;
};

class EventListenerKeyboard : public EventListener {
  public:
    static EventListenerKeyboard* create();
    std::function<void(KeyCode)> onKeyPressed;
    std::function<void(KeyCode)> onKeyReleased;
    // Text the player typed, in UTF-8: one or more characters as the keyboard or an input
    // method committed them.
    std::function<void(const std::string&)> onTextInput;

  private:
    EventListenerKeyboard() : EventListener(Kind::Keyboard) {}
};

}  // namespace lge

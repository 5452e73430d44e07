// BackKey: how a scene or a panel hears the Back key.
#pragma once

#include <functional>

namespace lge {

class EventListenerKeyboard;
class Node;

// Registers a keyboard listener with `owner`'s place in the drawing order that calls `onBack`
// each time the Back key is released (the phone delivers Back on release); other keys do not
// call it. The dispatcher owns the listener and drops it with `owner`; it is returned so the
// caller can switch it off, remove it early, or hear other keys on it too.
EventListenerKeyboard* listenForBackKey(Node* owner, std::function<void()> onBack);

}  // namespace lge

// BackKey: a keyboard listener that hears only the Back key's release.
#include "engine/ui/BackKey.h"

#include <utility>

#include "engine/runtime/Director.h"
#include "engine/runtime/EventDispatcher.h"
#include "engine/runtime/Events.h"

namespace lge {

// Wraps a callback in a keyboard listener that lets only releases of Back through, then registers
// it with the dispatcher at the owner's place in the scene graph.
EventListenerKeyboard* listenForBackKey(Node* owner, std::function<void()> onBack) {
    EventListenerKeyboard* listener = EventListenerKeyboard::create();
    listener->onKeyReleased = [onBack = std::move(onBack)](KeyCode key) {
        // Calling an empty std::function would throw, so one is ignored.
        if (key == KeyCode::Back && onBack) onBack();
    };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener,
                                                                                          owner);
    return listener;
}

}  // namespace lge

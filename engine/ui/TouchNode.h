// TouchNode: the base of nodes that hear their own touches (buttons, menus, scroll views).
#pragma once

#include "engine/core/Ref.h"
#include "engine/runtime/Events.h"
#include "engine/scene/Node.h"

namespace lge {

// A node that handles its own touches. When it enters the running tree it registers one
// listener in its drawing order, forwarding the four phases to the TouchHandler methods the
// subclass implements; clean-up drops that listener. A subclass that tracks a touch resets
// its tracking in its own `onExit`.
class TouchNode : public Node, protected TouchHandler {
  public:
    // Whether the touches this node claims are hidden from the listeners below it (on by
    // default). May be changed at any time, also while the node is on screen.
    void setSwallowTouches(bool swallow);
    // Whether claimed touches are swallowed (see setSwallowTouches).
    bool isSwallowTouches() const { return swallowTouches_; }

    // Enters the tree as any node does, then registers the touch listener once.
    void onEnter() override;
    // Cleans up as any node does (the dispatcher drops the listener there) and forgets the
    // listener, so entering again registers a fresh one.
    void cleanup() override;

  protected:
    TouchNode() = default;

  private:
    Ptr<EventListenerTouchOneByOne> listener_;
    bool swallowTouches_ = true;
};

}  // namespace lge

// TouchNode: registering, updating and dropping the touch listener of a self-handling node.
#include "engine/ui/TouchNode.h"

#include "engine/runtime/Director.h"
#include "engine/runtime/EventDispatcher.h"

namespace lge {

void TouchNode::setSwallowTouches(bool swallow) {
    swallowTouches_ = swallow;
    if (listener_) listener_->setSwallowTouches(swallow);
}

void TouchNode::onEnter() {
    Node::onEnter();
    if (listener_) return;
    listener_ = EventListenerTouchOneByOne::createFor(this);
    listener_->setSwallowTouches(swallowTouches_);
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        listener_.get(), this);
}

void TouchNode::cleanup() {
    Node::cleanup();
    listener_.reset();
}

}  // namespace lge

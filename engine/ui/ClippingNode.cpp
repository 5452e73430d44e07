// Drawing a clipping node: stencil first, then the children inside (or outside) it.
#include "engine/ui/ClippingNode.h"

#include <algorithm>
#include <sstream>

#include "engine/render/Renderer.h"

namespace lge {

// Draws the stencil first and then the children, between the renderer's begin and end clipping
// calls. The stencil is held by reference and is not added as a child, so this node passes enter,
// exit and cleanup on to it, but only while the stencil has no parent of its own.
ClippingNode* ClippingNode::create() {
    ClippingNode* node = new ClippingNode();
    node->autorelease();
    return node;
}

ClippingNode* ClippingNode::create(Node* stencil) {
    ClippingNode* node = create();
    node->setStencil(stencil);
    return node;
}

bool ClippingNode::ownsStencilLifecycle() const {
    return stencil_ && stencil_->getParent() == nullptr;
}

void ClippingNode::setStencil(Node* stencil) {
    if (stencil_.get() == stencil) return;
    // The old stencil is stopped before the assignment below, which may release the last reference
    // to it.
    if (ownsStencilLifecycle() && stencil_->isRunning()) {
        stencil_->onExitTransitionDidStart();
        stencil_->onExit();
    }
    stencil_ = stencil;
    // This node has already entered, so a stencil set now gets both enter calls here.
    if (ownsStencilLifecycle() && isRunning()) {
        stencil_->onEnter();
        stencil_->onEnterTransitionDidFinish();
    }
}

void ClippingNode::setAlphaThreshold(float threshold) {
    alphaThreshold_ = std::clamp(threshold, 0.0f, 1.0f);
}

void ClippingNode::onEnter() {
    Node::onEnter();
    if (ownsStencilLifecycle()) stencil_->onEnter();
}

void ClippingNode::onExit() {
    // The stencil leaves before the node, the reverse of onEnter, and only if it is running.
    if (ownsStencilLifecycle() && stencil_->isRunning()) stencil_->onExit();
    Node::onExit();
}

void ClippingNode::cleanup() {
    if (ownsStencilLifecycle()) stencil_->cleanup();
    Node::cleanup();
}

void ClippingNode::visit(Renderer& renderer, const AffineTransform& parentTransform,
                         uint8_t parentOpacity, const Color3B& parentColor) {
    if (!isVisible()) return;
    if (!stencil_) {
        Node::visit(renderer, parentTransform, parentOpacity, parentColor);
        return;
    }
    // The stencil lies in this node's space, so the node's transform is applied here, while
    // Node::visit takes the parent's.
    const AffineTransform transform = parentTransform * getNodeToParentTransform();
    renderer.beginStencil(inverted_, alphaThreshold_);
    // Full opacity and white keep a fade or tint of this node out of the stencil's alpha.
    stencil_->visit(renderer, transform, 255, Color3B::white());
    renderer.endStencilBeginContent();
    Node::visit(renderer, parentTransform, parentOpacity, parentColor);
    renderer.endClipping();
}

std::string ClippingNode::describe() const {
    std::ostringstream out;
    out << "ClippingNode" << (inverted_ ? " inverted" : "") << " " << Node::describe();
    return out.str();
}

}  // namespace lge

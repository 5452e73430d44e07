// The scroll view: its inner container, offsets, scroll bars and dragging by touch.
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <sstream>

#include "engine/render/Renderer.h"

namespace lge {

// Moves one inner container behind a fixed window and turns the drag of a single finger into the
// container's position. The scroll offset has no field of its own: size changes, jumps and drags
// all end in setContentOffset, which clamps the value, moves the container and calls onScrolled.
// Children added from outside are redirected into the container, so the container itself has to be
// created first and attached through Node::addChild, because the override would add it to itself.
// A touch is claimed in onTouchBegan and owned by its id until it ends, is cancelled or the view
// leaves the scene.
ScrollView::ScrollView() {
    container_ = Node::create();
    Node::addChild(container_, 0);
}

ScrollView* ScrollView::create() {
    ScrollView* view = new ScrollView();
    view->autorelease();
    return view;
}

ScrollView* ScrollView::create(const Size& viewSize) {
    ScrollView* view = create();
    view->setViewSize(viewSize);
    return view;
}

// Calls the Node version by name because this class's setContentSize forwards here; calling the
// override would recurse without end.
void ScrollView::setViewSize(const Size& size) {
    Node::setContentSize(Size(std::max(0.0f, size.width), std::max(0.0f, size.height)));
    applyInnerSize();
}

void ScrollView::setContentSize(const Size& size) {
    setViewSize(size);
}

bool ScrollView::scrollsVertically() const {
    return direction_ == ScrollDirection::Vertical || direction_ == ScrollDirection::Both;
}

bool ScrollView::scrollsHorizontally() const {
    return direction_ == ScrollDirection::Horizontal || direction_ == ScrollDirection::Both;
}

void ScrollView::setInnerContainerSize(const Size& size) {
    // The size asked for is kept apart from the size applied. A request of 100 in a view of 300
    // gives an inner size of 300, and if the view later shrinks to 200 the inner size follows to
    // 200.
    requestedInnerSize_ = Size(std::max(0.0f, size.width), std::max(0.0f, size.height));
    applyInnerSize();
}

const Size& ScrollView::getInnerContainerSize() const {
    return container_->getContentSize();
}

void ScrollView::applyInnerSize() {
    const Size& view = getViewSize();
    // A copy, not a reference, since the container is resized below while the old height is still
    // needed for the top gap.
    const Size old = container_->getContentSize();
    const Vec2 oldOffset = container_->getPosition();
    // Distance of the content's top edge below the view's top edge.
    const float topGap = view.height - (oldOffset.y + old.height);
    const Size inner(std::max(requestedInnerSize_.width, view.width),
                     std::max(requestedInnerSize_.height, view.height));
    container_->setContentSize(inner);
    // With a view height of 100, an inner height of 300 and offset -200, the gap is 0; growing the
    // inner height to 500 gives 100 - 500 - 0 = -400, so the top stays in view.
    setContentOffset(Vec2(oldOffset.x, view.height - inner.height - topGap));
}

Vec2 ScrollView::getContentOffset() const {
    return container_->getPosition();
}

Vec2 ScrollView::getMinContainerOffset() const {
    const Size& view = getViewSize();
    const Size& inner = container_->getContentSize();
    return Vec2(std::min(0.0f, view.width - inner.width),
                std::min(0.0f, view.height - inner.height));
}

// The low bound is at most 0 and the high bound is 0, which meets std::clamp's need for ordered
// limits. On an axis where the content just fills the view, both are 0 and nothing can move.
Vec2 ScrollView::clampOffset(const Vec2& offset) const {
    const Vec2 low = getMinContainerOffset();
    const Vec2 high = getMaxContainerOffset();
    return Vec2(std::clamp(offset.x, low.x, high.x), std::clamp(offset.y, low.y, high.y));
}

void ScrollView::setContentOffset(const Vec2& offset) {
    const Vec2 clamped = clampOffset(offset);
    // Pushing against an edge clamps to the current position, so the delegate hears nothing until
    // the content really moves.
    if (clamped == container_->getPosition()) return;
    container_->setPosition(clamped);
    onScrolled();
}

void ScrollView::jumpToTop() {
    setContentOffset(Vec2(getContentOffset().x, getMinContainerOffset().y));
}
void ScrollView::jumpToBottom() {
    setContentOffset(Vec2(getContentOffset().x, 0));
}

void ScrollView::onScrolled() {
    if (delegate_) delegate_->scrollViewDidScroll(this);
}

void ScrollView::addChild(Node* child, int localZOrder) {
    container_->addChild(child, localZOrder);
}

void ScrollView::removeChild(Node* child, bool cleanup) {
    if (!child) return;
    // The container holds the added children, while nodes attached directly to the view go to the
    // base class. The container itself is never removed here, since nearly every method uses
    // container_ without a null check.
    if (child->getParent() == container_) {
        container_->removeChild(child, cleanup);
    } else if (child != container_) {
        Node::removeChild(child, cleanup);
    }
}

void ScrollView::removeAllChildren() {
    container_->removeAllChildren();
}

// ---- drawing --------------------------------------------------------------------------------

Rect ScrollView::getVerticalScrollBarRect() const {
    const Size& view = getViewSize();
    const Size& inner = getInnerContainerSize();
    if (!scrollBarEnabled_ || !scrollsVertically() || inner.height <= view.height ||
        scrollBarWidth_ <= 0)
        return Rect();
    // For a view of 100, an inner height of 400 and a corner of 2, the track is 96 and the bar 96
    // * 100 / 400 = 24 long. The outer min keeps the minimum length from exceeding a very short
    // track.
    const float track = std::max(0.0f, view.height - 2 * scrollBarCorner_.y);
    const float length =
        std::min(track, std::max(kMinScrollBarLength, track * view.height / inner.height));
    const float range = getMinContainerOffset().y;  // negative
    // 0 with the top of the content in view, 1 at the bottom.
    const float progress = range < 0 ? (getContentOffset().y - range) / -range : 0;
    // The y axis points up, so progress lowers the bar. In that example the offset -300 puts its
    // top at 98, and offset 0 puts it at 98 - 72 = 26, leaving its lower end at the corner
    // distance of 2.
    const float top = view.height - scrollBarCorner_.y - progress * (track - length);
    return Rect(view.width - scrollBarCorner_.x - scrollBarWidth_, top - length, scrollBarWidth_,
                length);
}

Rect ScrollView::getHorizontalScrollBarRect() const {
    const Size& view = getViewSize();
    const Size& inner = getInnerContainerSize();
    if (!scrollBarEnabled_ || !scrollsHorizontally() || inner.width <= view.width ||
        scrollBarWidth_ <= 0)
        return Rect();
    const float track = std::max(0.0f, view.width - 2 * scrollBarCorner_.x);
    const float length =
        std::min(track, std::max(kMinScrollBarLength, track * view.width / inner.width));
    const float range = getMinContainerOffset().x;
    // Runs the opposite way to the vertical bar: offset 0 shows the left end and gives 0, and the
    // most negative offset gives 1.
    const float progress = range < 0 ? getContentOffset().x / range : 0;
    return Rect(scrollBarCorner_.x + progress * (track - length), scrollBarCorner_.y, length,
                scrollBarWidth_);
}

void ScrollView::drawScrollBars(Renderer& renderer, const AffineTransform& transform,
                                uint8_t opacity) {
    const Color4B color(scrollBarColor_, static_cast<uint8_t>(scrollBarOpacity_ * opacity / 255));
    for (const Rect& bar : {getVerticalScrollBarRect(), getHorizontalScrollBarRect()}) {
        if (bar.size.width <= 0 || bar.size.height <= 0) continue;
        renderer.drawSolidRect(transform * AffineTransform::translation(bar.origin.x, bar.origin.y),
                               bar.size, color);
    }
}

void ScrollView::visit(Renderer& renderer, const AffineTransform& parentTransform,
                       uint8_t parentOpacity, const Color3B& parentColor) {
    if (!isVisible()) return;
    // The clip and the bars need this view's own transform, whereas Node::visit takes the parent's
    // and must not be handed this one.
    const AffineTransform transform = parentTransform * getNodeToParentTransform();
    if (clippingEnabled_) renderer.pushClipRect(transform, getViewSize());
    Node::visit(renderer, parentTransform, parentOpacity, parentColor);
    // Drawn after the children so that the bars lie on top, and before the clip is popped so that
    // they are cut to the view as well.
    drawScrollBars(renderer, transform, static_cast<uint8_t>(getOpacity() * parentOpacity / 255));
    if (clippingEnabled_) renderer.popClipRect();
}

// ---- touches --------------------------------------------------------------------------------

void ScrollView::onExit() {
    // A touch still held here may never report its end to this view. If tracking_ stayed set,
    // onTouchBegan would refuse every later touch.
    tracking_ = false;
    dragging_ = false;
    TouchNode::onExit();
}

bool ScrollView::onTouchBegan(Touch* touch) {
    if (tracking_ || !touchEnabled_ || !isVisibleInTree()) return false;
    const Vec2 local = convertToNodeSpace(touch->getLocation());
    if (!Rect(Vec2(), getViewSize()).containsPoint(local)) return false;
    tracking_ = true;
    dragging_ = false;
    trackedTouchId_ = touch->getId();
    return true;
}

void ScrollView::onTouchMoved(Touch* touch) {
    if (!tracking_ || touch->getId() != trackedTouchId_) return;
    if (!dragging_) {
        const Vec2 start = convertToNodeSpace(touch->getStartLocation());
        const Vec2 now = convertToNodeSpace(touch->getLocation());
        // Up to and including the start distance the touch may still be a tap. Once dragging_ is
        // set the test is skipped, so moving back near the start does not stop the drag.
        if (start.distance(now) <= kScrollStartDistance) return;
        dragging_ = true;
    }
    // Only the step since the previous event is applied, so content does not jump by the distance
    // already covered. Both points are converted to view space, which keeps the step right when
    // the view is scaled or rotated.
    Vec2 delta =
        convertToNodeSpace(touch->getLocation()) - convertToNodeSpace(touch->getPreviousLocation());
    if (!scrollsHorizontally()) delta.x = 0;
    if (!scrollsVertically()) delta.y = 0;
    if (delta != Vec2()) setContentOffset(getContentOffset() + delta);
}

void ScrollView::onTouchEnded(Touch* touch) {
    if (!tracking_ || touch->getId() != trackedTouchId_) return;
    // onTapped may lead to this view being released, so a reference is held until the method
    // returns. The touch state is cleared before that call, leaving the view ready for a new
    // touch.
    Ptr<ScrollView> keep(this);
    const bool wasTap = !dragging_;
    tracking_ = false;
    dragging_ = false;
    trackedTouchId_ = -1;
    if (wasTap) onTapped(touch);
}

// Drops the touch without calling onTapped, so a cancelled touch never counts as a tap.
void ScrollView::onTouchCancelled(Touch* touch) {
    if (!tracking_ || touch->getId() != trackedTouchId_) return;
    tracking_ = false;
    dragging_ = false;
    trackedTouchId_ = -1;
}

std::string ScrollView::describe() const {
    std::ostringstream out;
    const Vec2 offset = getContentOffset();
    out << "ScrollView offset (" << offset.x << ", " << offset.y << ") inner "
        << getInnerContainerSize().width << "x" << getInnerContainerSize().height << " "
        << Node::describe();
    return out.str();
}

}  // namespace lge

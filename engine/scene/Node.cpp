// Node: the tree, geometry, transforms, drawing order, actions and scheduling of a node.
#include "engine/scene/Node.h"

#include <algorithm>
#include <sstream>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneHost.h"

namespace lge {

namespace {
// Holds the scene tree and carries enter, exit, cleanup and drawing down through it. A parent
// retains its children and sorts them lazily by z-order, then by the arrival number drawn here.
// Changes that affect drawing order or visibility raise one version counter shared by all nodes,
// so that an order kept elsewhere can be checked cheaply. Transforms are cached per node and
// rebuilt on demand. Actions, callbacks and listeners are not stored here but passed to
// sceneHost(), which is told whether the node is running.
uint64_t nextOrderOfArrival() {
    static uint64_t counter = 0;
    return ++counter;
}
// One number for all trees: a change anywhere raises it, so an unchanged value means that no node
// was added, removed, reordered, shown or hidden.
uint64_t& orderVersion() {
    static uint64_t version = 0;
    return version;
}
const std::string kUpdateKey = "__update";
}  // namespace

Node::Node() = default;

Node* Node::create() {
    Node* node = new Node();
    node->autorelease();
    return node;
}

Node::~Node() {
    // A node dropped without cleanup must not leave listeners pointing at it.
    sceneHost().dropListeners(this);
    for (Node* child : children_) {
        // A child that someone else still retains lives on, and must not keep a pointer to this
        // freed parent.
        child->parent_ = nullptr;
        child->release();
    }
    children_.clear();
}

// ---- tree ---------------------------------------------------------------------------------

void Node::addChild(Node* child) {
    addChild(child, child ? child->localZOrder_ : 0);
}

void Node::addChild(Node* child, int localZOrder) {
    if (!child) return;
    if (child->parent_) {
        // Adding a node that already has a parent is a programming error; keep the tree sane.
        child->removeFromParentAndCleanup(false);
    }
    child->retain();
    child->parent_ = this;
    child->localZOrder_ = localZOrder;
    child->orderOfArrival_ = nextOrderOfArrival();
    children_.push_back(child);
    // Only marks the list; adding many children in a row costs one sort at the next getChildren().
    childrenDirty_ = true;
    ++orderVersion();
    // Under a running parent the child enters at once. Otherwise it waits until this node's own
    // onEnter reaches it.
    if (running_) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

void Node::addChild(Node* child, int localZOrder, int tag) {
    if (!child) return;
    // Set before the child is added, so that its onEnter already sees the tag.
    child->tag_ = tag;
    addChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
    if (!child) return;
    child->name_ = name;
    addChild(child, localZOrder);
}

void Node::removeFromParent() {
    removeFromParentAndCleanup(true);
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (parent_) parent_->removeChild(this, cleanup);
}

// Shared end of every removal; `index` is the child's position in children_. The exit calls and
// the cleanup run while the child still has its parent, and the release comes last because it may
// destroy the child. No new sort is needed, as erasing keeps the others in order.
void Node::detachChild(Node* child, size_t index, bool cleanup) {
    if (child->running_) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (cleanup) child->cleanup();
    child->parent_ = nullptr;
    children_.erase(children_.begin() + static_cast<std::ptrdiff_t>(index));
    ++orderVersion();
    child->release();
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child) return;
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) return;
    detachChild(child, static_cast<size_t>(it - children_.begin()), cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) removeChild(child, cleanup);
}

void Node::removeChildByName(const std::string& name, bool cleanup) {
    if (Node* child = getChildByName(name)) removeChild(child, cleanup);
}

void Node::removeAllChildren() {
    removeAllChildrenWithCleanup(true);
}

// Takes children from the back, so that erasing one moves no others.
void Node::removeAllChildrenWithCleanup(bool cleanup) {
    while (!children_.empty()) detachChild(children_.back(), children_.size() - 1, cleanup);
}

void Node::sortChildrenIfNeeded() const {
    if (!childrenDirty_) return;
    // Children with (z, arrival) of (0, 5), (-1, 7) and (0, 6) end up as 7, 5, 6: lower z first,
    // then the earlier arrival.
    std::stable_sort(children_.begin(), children_.end(), [](const Node* a, const Node* b) {
        if (a->localZOrder_ != b->localZOrder_) return a->localZOrder_ < b->localZOrder_;
        return a->orderOfArrival_ < b->orderOfArrival_;
    });
    childrenDirty_ = false;
}

// Returns the live list, not a copy. Code that calls hooks while walking it, such as onEnter,
// copies it first.
const std::vector<Node*>& Node::getChildren() const {
    sortChildrenIfNeeded();
    return children_;
}

// Looks at direct children only and does not sort first, so among equal tags the first in the
// list's present order wins.
Node* Node::getChildByTag(int tag) const {
    for (Node* child : children_)
        if (child->tag_ == tag) return child;
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (Node* child : children_)
        if (child->name_ == name) return child;
    return nullptr;
}

Scene* Node::getScene() const {
    const Node* node = this;
    while (node->parent_) node = node->parent_;
    // Null when the topmost node is not a Scene, as in a subtree not yet added to one. Called on a
    // scene without a parent, it gives that scene.
    return dynamic_cast<Scene*>(const_cast<Node*>(node));
}

// Keeps the arrival number, so among siblings of equal z the node takes its place by age.
// reorderChild draws a new number and puts the child after them.
void Node::setLocalZOrder(int z) {
    if (localZOrder_ == z) return;
    localZOrder_ = z;
    if (parent_) parent_->childrenDirty_ = true;
    ++orderVersion();
}

void Node::reorderChild(Node* child, int localZOrder) {
    if (!child || child->parent_ != this) return;
    child->orderOfArrival_ = nextOrderOfArrival();
    child->localZOrder_ = localZOrder;
    childrenDirty_ = true;
    ++orderVersion();
}

uint64_t Node::treeOrderVersion() {
    return orderVersion();
}

// ---- geometry -------------------------------------------------------------------------------

void Node::setPosition(const Vec2& position) {
    position_ = position;
    transformChanged();
}
void Node::setAnchorPoint(const Vec2& anchor) {
    anchorPoint_ = anchor;
    transformChanged();
}
void Node::setIgnoreAnchorPointForPosition(bool ignore) {
    ignoreAnchorPointForPosition_ = ignore;
    transformChanged();
}

void Node::setContentSize(const Size& size) {
    // An equal size stops here, so onContentSizeChanged runs only for a real change, with the new
    // size already stored.
    if (contentSize_ == size) return;
    contentSize_ = size;
    transformChanged();  // the anchor is a fraction of the size
    onContentSizeChanged();
}

void Node::setScale(float scale) {
    setScale(scale, scale);
}
void Node::setScale(float scaleX, float scaleY) {
    setScaleX(scaleX);
    setScaleY(scaleY);
}
void Node::setScaleX(float scaleX) {
    scaleX_ = scaleX;
    transformChanged();
}
void Node::setScaleY(float scaleY) {
    scaleY_ = scaleY;
    transformChanged();
}
void Node::setRotation(float degrees) {
    rotation_ = degrees;
    transformChanged();
}

void Node::setVisible(bool visible) {
    if (visible_ == visible) return;
    visible_ = visible;
    ++orderVersion();  // hidden nodes take no touches
}

bool Node::isVisibleInTree() const {
    for (const Node* node = this; node; node = node->parent_)
        if (!node->visible_) return false;
    return true;
}

uint8_t Node::getDisplayedOpacity() const {
    float opacity = opacity_ / 255.0f;
    // The walk ends at the first ancestor that does not cascade, matching visit(), which hands 255
    // to the children of such a node. The node's own flag plays no part. Opacity 200 under a
    // cascading parent of 200 gives 156.86, rounded to 157.
    for (const Node* p = parent_; p && p->cascadeOpacity_; p = p->parent_)
        opacity *= p->opacity_ / 255.0f;
    return static_cast<uint8_t>(opacity * 255.0f + 0.5f);
}

Color3B Node::getDisplayedColor() const {
    float r = color_.r, g = color_.g, b = color_.b;
    for (const Node* p = parent_; p && p->cascadeColor_; p = p->parent_) {
        r *= p->color_.r / 255.0f;
        g *= p->color_.g / 255.0f;
        b *= p->color_.b / 255.0f;
    }
    return {static_cast<uint8_t>(r + 0.5f), static_cast<uint8_t>(g + 0.5f),
            static_cast<uint8_t>(b + 0.5f)};
}

// ---- transforms -----------------------------------------------------------------------------

const AffineTransform& Node::getNodeToParentTransform() const {
    // The cached matrix holds until a setter calls transformChanged(); a new property that affects
    // geometry must call it too.
    if (!transformDirty_) return transform_;
    const Vec2 anchor = getAnchorPointInPoints();
    // A node that ignores its anchor for positioning still scales and rotates about it.
    const Vec2 origin = ignoreAnchorPointForPosition_ ? position_ + anchor : position_;
    // With position (100, 50), anchor (20, 10) in points and scale 2, the offset is (60, 30). If
    // the anchor is ignored for positioning, the origin is (120, 60) and the offset (80, 40).
    if (rotation_ == 0.0f) {
        // Most nodes never turn: no sine and cosine, and the same numbers as the full product.
        transform_ = {
            scaleX_, 0, 0, scaleY_, origin.x - scaleX_ * anchor.x, origin.y - scaleY_ * anchor.y};
    } else {
        // Read from the right: the anchor moves to the origin, then scaling, rotation, and the
        // move into place. Another order would turn or scale about a different point.
        transform_ = AffineTransform::translation(origin.x, origin.y) *
                     AffineTransform::rotationDegrees(rotation_) *
                     AffineTransform::scaling(scaleX_, scaleY_) *
                     AffineTransform::translation(-anchor.x, -anchor.y);
    }
    transformDirty_ = false;
    return transform_;
}

AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform transform = getNodeToParentTransform();
    // Each ancestor is multiplied on the left, so the innermost transform applies first. The
    // result is not cached, and a call costs one step per level of the tree.
    for (const Node* p = parent_; p; p = p->parent_)
        transform = p->getNodeToParentTransform() * transform;
    return transform;
}

AffineTransform Node::getWorldToNodeTransform() const {
    return getNodeToWorldTransform().inverse();
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const {
    return getWorldToNodeTransform().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const {
    return getNodeToWorldTransform().apply(nodePoint);
}

Rect Node::getBoundingBox() const {
    return getNodeToParentTransform().applyToRect(Rect(Vec2(), contentSize_));
}

Rect Node::getWorldBoundingBox() const {
    return getNodeToWorldTransform().applyToRect(Rect(Vec2(), contentSize_));
}

// ---- actions --------------------------------------------------------------------------------

Action* Node::runAction(Action* action) {
    if (!action) return nullptr;
    // An action given to a node that is not running or is paused starts held; onEnter ends with
    // resume(), which lets it go.
    sceneHost().runAction(action, this, !running_ || paused_);
    return action;
}

void Node::stopAllActions() {
    sceneHost().stopAllActions(this);
}
void Node::stopAction(Action* action) {
    sceneHost().stopAction(action);
}
void Node::stopActionByTag(int tag) {
    sceneHost().stopActionByTag(tag, this);
}
Action* Node::getActionByTag(int tag) const {
    return sceneHost().getActionByTag(tag, this);
}
size_t Node::getNumberOfRunningActions() const {
    return sceneHost().runningActionCount(this);
}

// ---- scheduling -----------------------------------------------------------------------------

void Node::schedule(ScheduleCallback callback, float interval, const std::string& key) {
    schedule(std::move(callback), interval, SceneHost::kRepeatForever, 0.0f, key);
}

void Node::schedule(ScheduleCallback callback, float interval, unsigned int repeat, float delay,
                    const std::string& key) {
    sceneHost().schedule(std::move(callback), this, interval, repeat, delay, !running_ || paused_,
                         key);
}

void Node::scheduleOnce(ScheduleCallback callback, float delay, const std::string& key) {
    // The repeat count excludes the first call, so 0 means exactly one call, and the interval
    // never matters. Without a delay it comes in the next frame the node's timers run.
    schedule(std::move(callback), 0.0f, 0, delay, key);
}

void Node::unschedule(const std::string& key) {
    sceneHost().unschedule(key, this);
}

bool Node::isScheduled(const std::string& key) const {
    return sceneHost().isScheduled(key, const_cast<Node*>(this));
}

void Node::unscheduleAllCallbacks() {
    sceneHost().unscheduleAll(this);
}

void Node::scheduleUpdate() {
    sceneHost().scheduleUpdate(this, !running_ || paused_);
}

void Node::unscheduleUpdate() {
    sceneHost().unscheduleUpdate(this);
}

void Node::update(float) {}

void Node::pause() {
    // Remembered here as well, so that actions and callbacks added while paused also start held.
    paused_ = true;
    sceneHost().pauseNode(this);
}

void Node::resume() {
    paused_ = false;
    sceneHost().resumeNode(this);
}

// ---- lifecycle ------------------------------------------------------------------------------

void Node::onEnter() {
    // Set before the children enter: a child added to this node by one of their hooks then enters
    // through addChild, and, being absent from the copy below, is not entered twice.
    running_ = true;
    // Copy: a child's onEnter may change the child list.
    const std::vector<Node*> children = getChildren();
    for (Node* child : children) {
        // Keeps the child alive through its own onEnter, even if that call removes it from the
        // tree.
        child->retain();
        child->onEnter();
        child->release();
    }
    // Also clears paused_, so a pause set before entering does not outlast it.
    resume();
}

void Node::onEnterTransitionDidFinish() {
    const std::vector<Node*> children = getChildren();
    for (Node* child : children) child->onEnterTransitionDidFinish();
}

void Node::onExitTransitionDidStart() {
    const std::vector<Node*> children = getChildren();
    for (Node* child : children) child->onExitTransitionDidStart();
}

void Node::onExit() {
    // Pause without marking the node paused by the game: entering again resumes it.
    sceneHost().pauseNode(this);
    // From here on, new actions and callbacks start held until the node enters again.
    running_ = false;
    const std::vector<Node*> children = getChildren();
    for (Node* child : children) {
        child->retain();
        child->onExit();
        child->release();
    }
}

// Covers the whole subtree. Removal without cleanup skips this step, which suits a node that is to
// be added again elsewhere.
void Node::cleanup() {
    sceneHost().cleanupNode(this);
    const std::vector<Node*> children = getChildren();
    for (Node* child : children) child->cleanup();
}

// ---- drawing --------------------------------------------------------------------------------

void Node::visit(Renderer& renderer, const AffineTransform& parentTransform, uint8_t parentOpacity,
                 const Color3B& parentColor) {
    // Hides the whole subtree, since the children are reached only from here.
    if (!visible_) return;
    const AffineTransform transform = parentTransform * getNodeToParentTransform();
    // The product is computed as int, so it cannot overflow, and the division drops the fraction:
    // 200 under 200 gives 156.
    const uint8_t opacity = static_cast<uint8_t>(opacity_ * parentOpacity / 255);
    const Color3B color(static_cast<uint8_t>(color_.r * parentColor.r / 255),
                        static_cast<uint8_t>(color_.g * parentColor.g / 255),
                        static_cast<uint8_t>(color_.b * parentColor.b / 255));
    // Without cascading, the children start afresh from full opacity, and likewise from white
    // below.
    const uint8_t childOpacity = cascadeOpacity_ ? opacity : 255;
    const Color3B childColor = cascadeColor_ ? color : Color3B::white();

    const std::vector<Node*>& children = getChildren();
    const size_t count = children.size();
    // Children live wherever they were allocated: asking for the one after next while this one
    // is drawn hides most of the wait for its memory.
    const auto visitChild = [&](size_t i) {
        if (i + 2 < count) __builtin_prefetch(children[i + 2]);
        children[i]->visit(renderer, transform, childOpacity, childColor);
    };
    // visitChild only asks for the child two places ahead, so the first two are requested here.
    if (count > 0) __builtin_prefetch(children[0]);
    if (count > 1) __builtin_prefetch(children[1]);
    size_t i = 0;
    // The list is sorted, so the children below 0 come first and are drawn behind this node. With
    // z values -1, 0 and 2 the order is -1, the node itself, 0, 2.
    for (; i < count && children[i]->localZOrder_ < 0; ++i) visitChild(i);
    draw(renderer, transform, opacity, color);
    for (; i < count; ++i) visitChild(i);
}

// A plain node draws nothing of its own and serves to group and move its children.
void Node::draw(Renderer&, const AffineTransform&, uint8_t, const Color3B&) {}

std::string Node::describe() const {
    std::ostringstream out;
    out << "Node";
    if (!name_.empty()) out << " '" << name_ << "'";
    if (tag_ != kInvalidTag) out << " tag " << tag_;
    out << " at (" << position_.x << ", " << position_.y << ")";
    return out.str();
}

}  // namespace lge

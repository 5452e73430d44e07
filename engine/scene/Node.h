// Node: the base of everything in the scene tree.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"

namespace lge {

class Action;
class Scene;
class Renderer;

// Base of everything in the scene tree. Children are drawn (and asked for touches in reverse)
// by z-order, then by the order in which they were added.
class Node : public Ref {
  public:
    static constexpr int kInvalidTag = -1;

    static Node* create();
    ~Node() override;

    // ---- tree -------------------------------------------------------------------------------
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int localZOrder);
    virtual void addChild(Node* child, int localZOrder, int tag);
    virtual void addChild(Node* child, int localZOrder, const std::string& name);
    // Detaches from the parent; with `cleanup` its actions and callbacks stop for good.
    void removeFromParent();
    void removeFromParentAndCleanup(bool cleanup);
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeChildByName(const std::string& name, bool cleanup = true);
    virtual void removeAllChildren();
    void removeAllChildrenWithCleanup(bool cleanup);

    Node* getParent() const { return parent_; }
    // Children in drawing order.
    const std::vector<Node*>& getChildren() const;
    size_t getChildrenCount() const { return children_.size(); }
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    template <typename T>
    T getChildByTag(int tag) const {
        return dynamic_cast<T>(getChildByTag(tag));
    }
    template <typename T>
    T getChildByName(const std::string& name) const {
        return dynamic_cast<T>(getChildByName(name));
    }
    // The scene this node is attached to, if any.
    Scene* getScene() const;
    bool isRunning() const { return running_; }

    void setLocalZOrder(int z);
    int getLocalZOrder() const { return localZOrder_; }
    void reorderChild(Node* child, int localZOrder);
    uint64_t getOrderOfArrival() const { return orderOfArrival_; }

    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }
    void setName(const std::string& name) { name_ = name; }
    const std::string& getName() const { return name_; }

    // ---- geometry ---------------------------------------------------------------------------
    virtual void setPosition(const Vec2& position);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& getPosition() const { return position_; }
    void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
    void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }

    virtual void setAnchorPoint(const Vec2& anchor);
    const Vec2& getAnchorPoint() const { return anchorPoint_; }
    Vec2 getAnchorPointInPoints() const {
        return {anchorPoint_.x * contentSize_.width, anchorPoint_.y * contentSize_.height};
    }
    // When set, `position` places the node's lower-left corner (layers and scenes); scaling and
    // rotation still happen about the anchor point.
    void setIgnoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchorPointForPosition_; }

    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return contentSize_; }

    virtual void setScale(float scale);
    void setScale(float scaleX, float scaleY);
    virtual void setScaleX(float scaleX);
    virtual void setScaleY(float scaleY);
    // The x scale; when x and y differ this is still the x scale.
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }

    // Clockwise, in degrees.
    virtual void setRotation(float degrees);
    float getRotation() const { return rotation_; }

    virtual void setVisible(bool visible);
    bool isVisible() const { return visible_; }
    // Visible itself and every ancestor visible.
    bool isVisibleInTree() const;

    // ---- colour -----------------------------------------------------------------------------
    virtual void setOpacity(uint8_t opacity) { opacity_ = opacity; }
    uint8_t getOpacity() const { return opacity_; }
    virtual void setColor(const Color3B& color) { color_ = color; }
    const Color3B& getColor() const { return color_; }
    // When set, children are drawn with this node's opacity/colour multiplied in.
    void setCascadeOpacityEnabled(bool enabled) { cascadeOpacity_ = enabled; }
    bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
    void setCascadeColorEnabled(bool enabled) { cascadeColor_ = enabled; }
    bool isCascadeColorEnabled() const { return cascadeColor_; }
    // Opacity and colour as drawn, after what cascades from the ancestors.
    uint8_t getDisplayedOpacity() const;
    Color3B getDisplayedColor() const;

    // ---- transforms -------------------------------------------------------------------------
    // Kept from frame to frame and made again only after a setter changed what it depends on.
    const AffineTransform& getNodeToParentTransform() const;
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const;
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    // Bounding box in the parent's coordinates.
    Rect getBoundingBox() const;
    // Bounding box in world (design) coordinates.
    Rect getWorldBoundingBox() const;

    // ---- actions ----------------------------------------------------------------------------
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    size_t getNumberOfRunningActions() const;

    // ---- scheduling -------------------------------------------------------------------------
    using ScheduleCallback = std::function<void(float)>;
    // Every `interval` seconds (0: every frame), forever.
    void schedule(ScheduleCallback callback, float interval, const std::string& key);
    // `repeat` extra times after the first call (so repeat + 1 calls), first after `delay`.
    void schedule(ScheduleCallback callback, float interval, unsigned int repeat, float delay,
                  const std::string& key);
    void scheduleOnce(ScheduleCallback callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    void unscheduleAllCallbacks();
    // Calls `update(dt)` every frame (after the actions, before the timed callbacks).
    void scheduleUpdate();
    void unscheduleUpdate();
    virtual void update(float dt);

    // Pauses or resumes this node's actions, callbacks and touch listeners.
    void pause();
    void resume();
    bool isPaused() const { return paused_; }

    // ---- lifecycle --------------------------------------------------------------------------
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    // Stops actions and callbacks of this node and its subtree.
    virtual void cleanup();

    // ---- drawing ----------------------------------------------------------------------------
    // Walks the subtree in drawing order; kinds that draw override `draw`.
    virtual void visit(Renderer& renderer, const AffineTransform& parentTransform,
                       uint8_t parentOpacity, const Color3B& parentColor);
    virtual void draw(Renderer& renderer, const AffineTransform& transform, uint8_t opacity,
                      const Color3B& color);

    // A short description for test failure messages and debugging.
    virtual std::string describe() const;

    // Grows whenever any tree changes in what decides the order of touches: a child added or
    // removed, a z-order or a visibility changed. Whoever keeps an order of nodes compares it.
    static uint64_t treeOrderVersion();

    // ---- for whoever runs the tree ----------------------------------------------------------
    // The host's per-node registries (SceneHost::kActionRegistry and the others) mark a node
    // the first time they file something for it. A node never marked has nothing filed there,
    // so the host skips the lookup: most nodes never have actions, callbacks or listeners, and
    // a scene's enter, exit and teardown ask for all three of every node. A mark stays set.
    void markFiledIn(unsigned registry) const { filedIn_ |= static_cast<uint8_t>(1u << registry); }
    bool mayBeFiledIn(unsigned registry) const { return ((filedIn_ >> registry) & 1u) != 0; }

  protected:
    Node();
    void sortChildrenIfNeeded() const;
    virtual void onContentSizeChanged() {}

  private:
    void detachChild(Node* child, size_t index, bool cleanup);
    void transformChanged() { transformDirty_ = true; }

    // Laid out for the walks over whole trees (drawing, the order of touches, exit, clean-up,
    // teardown): what they all read sits in the object's first cache line, the kept transform
    // and what makes it in the second, the rest after.
    Node* parent_ = nullptr;
    mutable std::vector<Node*> children_;
    int localZOrder_ = 0;
    mutable bool childrenDirty_ = false;
    bool visible_ = true;
    bool running_ = false;
    bool paused_ = false;
    mutable uint8_t filedIn_ = 0;  // see markFiledIn
    mutable bool transformDirty_ = true;
    bool cascadeOpacity_ = false;
    bool cascadeColor_ = false;
    uint8_t opacity_ = 255;
    Color3B color_;

    mutable AffineTransform transform_;
    Vec2 position_;
    Vec2 anchorPoint_;
    Size contentSize_;
    float scaleX_ = 1.0f;
    float scaleY_ = 1.0f;
    float rotation_ = 0.0f;
    bool ignoreAnchorPointForPosition_ = false;

    uint64_t orderOfArrival_ = 0;
    int tag_ = kInvalidTag;
    std::string name_;
};

}  // namespace lge

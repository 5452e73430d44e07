// ScrollView: a window onto a larger container that scrolls under the finger.
#pragma once

#include "engine/core/Ref.h"
#include "engine/runtime/Events.h"
#include "engine/scene/Node.h"
#include "engine/ui/TouchNode.h"

namespace lge {

class ScrollView;

enum class ScrollDirection { None, Vertical, Horizontal, Both };

class ScrollViewDelegate {
  public:
    virtual ~ScrollViewDelegate() = default;
    virtual void scrollViewDidScroll(ScrollView*) {}
    virtual void scrollViewDidZoom(ScrollView*) {}
};

// A window (the view size, which is the node's content size) onto a larger inner container.
// Children added to the scroll view go into the container. The content offset is the
// container's position: it runs from (view - inner) up to 0 on each axis and is clamped to
// that range, so offset y = view height - inner height shows the top of the content. The inner
// container is never smaller than the view.
//
// A finger that moves more than `kScrollStartDistance` from where it touched down drags the
// content along the scrolling axes; a touch that never did is a tap. What lies outside the view
// is clipped away. Touches it claims are swallowed unless told otherwise, so a scroll view
// that lets touches through shares them with the listeners below.
class ScrollView : public TouchNode {
  public:
    static constexpr float kScrollStartDistance = 10;
    static constexpr float kDefaultScrollBarWidth = 4;
    static constexpr float kMinScrollBarLength = 8;

    static ScrollView* create();
    static ScrollView* create(const Size& viewSize);

    void setViewSize(const Size& size);
    const Size& getViewSize() const { return getContentSize(); }
    // The content size of a scroll view is its view size.
    void setContentSize(const Size& size) override;

    Node* getContainer() const { return container_; }
    // Keeps the content's top edge where it is on screen (clamped to the new range).
    void setInnerContainerSize(const Size& size);
    const Size& getInnerContainerSize() const;

    void setDirection(ScrollDirection direction) { direction_ = direction; }
    ScrollDirection getDirection() const { return direction_; }
    bool scrollsVertically() const;
    bool scrollsHorizontally() const;

    virtual void setContentOffset(const Vec2& offset);
    Vec2 getContentOffset() const;
    Vec2 getMinContainerOffset() const;
    Vec2 getMaxContainerOffset() const { return Vec2(); }
    void jumpToTop();
    void jumpToBottom();

    void setClippingEnabled(bool enabled) { clippingEnabled_ = enabled; }
    bool isClippingEnabled() const { return clippingEnabled_; }
    void setTouchEnabled(bool enabled) { touchEnabled_ = enabled; }
    bool isTouchEnabled() const { return touchEnabled_; }
    bool isDragging() const { return dragging_; }

    void setScrollBarEnabled(bool enabled) { scrollBarEnabled_ = enabled; }
    bool isScrollBarEnabled() const { return scrollBarEnabled_; }
    void setScrollBarWidth(float width) { scrollBarWidth_ = width > 0 ? width : 0; }
    float getScrollBarWidth() const { return scrollBarWidth_; }
    void setScrollBarColor(const Color3B& color) { scrollBarColor_ = color; }
    const Color3B& getScrollBarColor() const { return scrollBarColor_; }
    void setScrollBarOpacity(uint8_t opacity) { scrollBarOpacity_ = opacity; }
    uint8_t getScrollBarOpacity() const { return scrollBarOpacity_; }
    // Distance of the bars from the view's edges: x from the right (vertical bar), y from the
    // bottom (horizontal bar), and both from the ends of the bar's track.
    void setScrollBarPositionFromCorner(const Vec2& offset) { scrollBarCorner_ = offset; }
    const Vec2& getScrollBarPositionFromCorner() const { return scrollBarCorner_; }
    // Where the vertical bar is drawn, in view space; empty when no bar shows.
    Rect getVerticalScrollBarRect() const;
    Rect getHorizontalScrollBarRect() const;

    void setDelegate(ScrollViewDelegate* delegate) { delegate_ = delegate; }
    ScrollViewDelegate* getDelegate() const { return delegate_; }

    // Children go into the container.
    void addChild(Node* child, int localZOrder) override;
    using Node::addChild;
    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildren() override;

    void visit(Renderer& renderer, const AffineTransform& parentTransform, uint8_t parentOpacity,
               const Color3B& parentColor) override;
    void onExit() override;
    std::string describe() const override;

  protected:
    ScrollView();
    bool onTouchBegan(Touch* touch) override;
    void onTouchMoved(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;
    void onTouchCancelled(Touch* touch) override;
    // After every change of the content offset.
    virtual void onScrolled();
    // A touch that ended without scrolling.
    virtual void onTapped(Touch*) {}
    Vec2 clampOffset(const Vec2& offset) const;
    void drawScrollBars(Renderer& renderer, const AffineTransform& transform, uint8_t opacity);

  private:
    void applyInnerSize();

    Node* container_ = nullptr;
    Size requestedInnerSize_;
    ScrollDirection direction_ = ScrollDirection::Vertical;
    ScrollViewDelegate* delegate_ = nullptr;
    bool clippingEnabled_ = true;
    bool touchEnabled_ = true;
    bool tracking_ = false;
    bool dragging_ = false;
    int trackedTouchId_ = -1;
    bool scrollBarEnabled_ = true;
    float scrollBarWidth_ = kDefaultScrollBarWidth;
    Color3B scrollBarColor_{52, 65, 87};
    uint8_t scrollBarOpacity_ = 255;
    Vec2 scrollBarCorner_{2, 2};
};

}  // namespace lge

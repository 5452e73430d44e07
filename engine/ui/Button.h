// Button: an image button with an optional title that reports clicks.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/runtime/Events.h"
#include "engine/scene/Node.h"
#include "engine/ui/TouchNode.h"

namespace lge {

class Label;
class Sprite;

// Where a button's pictures come from: picture files or sprite-sheet frame names.
enum class TextureResType { Local, Plist };

// An image button with an optional title. While a finger is on it, it shows its pressed image
// and grows by the zoom scale (0: not at all); a click is reported when a touch that began on
// it ends on it. Disabled, it shows its disabled image (or the normal one) and takes no
// touches. It swallows the touches it claims.
//
// Its size is its normal picture's, unless nine-slice is on and a size was set: then the
// pictures stretch to that size.
class Button : public TouchNode {
  public:
    // The tint of the normal picture while disabled, when there is no disabled picture.
    static constexpr Color3B kDisabledTint{150, 150, 150};

    enum class TouchEventType { Began, Moved, Ended, Cancelled };
    using ClickCallback = std::function<void(Ref* sender)>;
    using TouchCallback = std::function<void(Ref* sender, TouchEventType type)>;

    static constexpr float kDefaultZoomScale = 0.1f;
    static constexpr float kDefaultTitleFontSize = 24;

    static Button* create();
    static Button* create(const std::string& normalImage, const std::string& pressedImage = "",
                          const std::string& disabledImage = "",
                          TextureResType type = TextureResType::Local);

    void loadTextures(const std::string& normalImage, const std::string& pressedImage,
                      const std::string& disabledImage,
                      TextureResType type = TextureResType::Local);
    void loadTextureNormal(const std::string& image, TextureResType type = TextureResType::Local);
    void loadTexturePressed(const std::string& image, TextureResType type = TextureResType::Local);
    void loadTextureDisabled(const std::string& image, TextureResType type = TextureResType::Local);
    Sprite* getRendererNormal() const { return normal_; }
    Sprite* getRendererClicked() const { return pressed_; }
    Sprite* getRendererDisabled() const { return disabled_; }
    // The picture a player sees now.
    Sprite* getShownRenderer() const;

    void setTitleText(const std::string& text);
    const std::string& getTitleText() const;
    void setTitleColor(const Color3B& color);
    Color3B getTitleColor() const;
    void setTitleFontSize(float size);
    float getTitleFontSize() const;
    void setTitleFontName(const std::string& fontName);
    const std::string& getTitleFontName() const;
    Label* getTitleLabel() const { return title_; }

    void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    bool isPressed() const { return pressedState_; }
    void setZoomScale(float scale) { zoomScale_ = scale; }
    float getZoomScale() const { return zoomScale_; }
    // Scale of the pictures and title now: 1 + zoom while pressed, else 1.
    float getVisualScale() const;

    void setScale9Enabled(bool enabled);
    bool isScale9Enabled() const { return scale9Enabled_; }
    void setCapInsets(const Rect& insets);
    void setContentSize(const Size& size) override;

    void addClickEventListener(ClickCallback callback) { clickCallback_ = std::move(callback); }
    void addTouchEventListener(TouchCallback callback) { touchCallback_ = std::move(callback); }
    // Whether `worldPoint` lies on the button.
    bool hitTest(const Vec2& worldPoint) const;

    void onExit() override;
    // The button's own pictures and title are not children the caller added: removing
    // children leaves them in place.
    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildren() override;
    std::string describe() const override;

  protected:
    Button();
    bool onTouchBegan(Touch* touch) override;
    void onTouchMoved(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;
    void onTouchCancelled(Touch* touch) override;

  private:
    void loadInto(Sprite* sprite, const std::string& image, TextureResType type);
    void setPressed(bool pressed);
    void endTracking();
    void relayout();
    void updateShownImage();
    void notify(TouchEventType type);

    Node* visual_ = nullptr;  // holds the pictures and the title; scaled while pressed
    Sprite* normal_ = nullptr;
    Sprite* pressed_ = nullptr;
    Sprite* disabled_ = nullptr;
    Label* title_ = nullptr;
    ClickCallback clickCallback_;
    TouchCallback touchCallback_;
    Size explicitSize_;
    bool hasExplicitSize_ = false;
    bool enabled_ = true;
    bool pressedState_ = false;
    bool tracking_ = false;
    int trackedTouchId_ = -1;
    float zoomScale_ = kDefaultZoomScale;
    bool scale9Enabled_ = false;
};

}  // namespace lge

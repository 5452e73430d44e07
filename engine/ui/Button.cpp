// The image button: pictures, title, press zoom, touches and click reports.
#include "engine/ui/Button.h"

#include <sstream>

#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"

namespace lge {

// Builds and runs an image button. The three sprites and the title hang under one inner node, so
// the press zoom scales them together while the button's own box, which hitTest uses, keeps its
// size. Changes of picture, nine-slice mode or size go through relayout, which ends in
// updateShownImage to pick the visible sprite; press and enabled changes go to updateShownImage
// without a new layout. A touch is claimed in onTouchBegan, followed by its id, and let go by
// endTracking before the closing callbacks run.
Button::Button() {
    setAnchorPoint({0.5f, 0.5f});
    visual_ = Node::create();
    visual_->setAnchorPoint({0.5f, 0.5f});
    Node::addChild(visual_, 0);
    normal_ = Sprite::create();
    pressed_ = Sprite::create();
    disabled_ = Sprite::create();
    visual_->addChild(normal_);
    visual_->addChild(pressed_);
    visual_->addChild(disabled_);
    title_ = Label::createWithSystemFont("", "", kDefaultTitleFontSize, Size(),
                                         TextHAlignment::Center, TextVAlignment::Center);
    visual_->addChild(title_, 1);
    relayout();
}

Button* Button::create() {
    Button* button = new Button();
    button->autorelease();
    return button;
}

Button* Button::create(const std::string& normalImage, const std::string& pressedImage,
                       const std::string& disabledImage, TextureResType type) {
    Button* button = create();
    button->loadTextures(normalImage, pressedImage, disabledImage, type);
    return button;
}

// An empty name goes to setTexture whatever the type, so a Plist button never asks for a sprite
// frame without a name.
void Button::loadInto(Sprite* sprite, const std::string& image, TextureResType type) {
    if (image.empty()) {
        sprite->setTexture(std::string());
    } else if (type == TextureResType::Plist) {
        sprite->setSpriteFrame(image);
    } else {
        sprite->setTexture(image);
    }
}

// Empty names are passed on to their sprites as well, not skipped, so this call touches all three
// pictures.
void Button::loadTextures(const std::string& normalImage, const std::string& pressedImage,
                          const std::string& disabledImage, TextureResType type) {
    loadTextureNormal(normalImage, type);
    loadTexturePressed(pressedImage, type);
    loadTextureDisabled(disabledImage, type);
}

void Button::loadTextureNormal(const std::string& image, TextureResType type) {
    loadInto(normal_, image, type);
    relayout();
}

void Button::loadTexturePressed(const std::string& image, TextureResType type) {
    loadInto(pressed_, image, type);
    // A new layout is needed here too: the sprite may have to stretch to the nine-slice size, and
    // a picture loaded during a press can become the one shown.
    relayout();
}

void Button::loadTextureDisabled(const std::string& image, TextureResType type) {
    loadInto(disabled_, image, type);
    relayout();
}

void Button::removeChild(Node* child, bool cleanup) {
    // normal_, pressed_, disabled_ and title_ are plain pointers to nodes below visual_, so
    // visual_ has to stay in the tree for as long as the button lives.
    if (child == visual_) return;
    Node::removeChild(child, cleanup);
}

void Button::removeAllChildren() {
    // Gathered first and removed afterwards, so that no child leaves while the child list is being
    // walked.
    std::vector<Node*> added;
    for (Node* child : getChildren())
        if (child != visual_) added.push_back(child);
    for (Node* child : added) Node::removeChild(child, true);
}

// Falls back to the normal sprite when the current state has no picture of its own, even if the
// normal one has none either, so the result is never null.
Sprite* Button::getShownRenderer() const {
    if (!enabled_ && disabled_->hasPicture()) return disabled_;
    if (enabled_ && pressedState_ && pressed_->hasPicture()) return pressed_;
    return normal_;
}

void Button::updateShownImage() {
    Sprite* shown = getShownRenderer();
    for (Sprite* sprite : {normal_, pressed_, disabled_}) sprite->setVisible(sprite == shown);
    // Without a picture of its own for the disabled state a button shows its normal picture
    // dimmed, so a player can tell it will not react.
    const bool dimmed = !enabled_ && shown == normal_;
    // White is set again whenever the button is not dimmed, which undoes the tint on enabling. A
    // colour given to the normal sprite from outside therefore lasts only until the next update.
    normal_->setColor(dimmed ? kDisabledTint : Color3B::white());
    visual_->setScale(getVisualScale());
}

// With the default zoom of 0.1 a pressed button gives 1.1. setZoomScale only stores its value, so
// a change during a press shows at the next update.
float Button::getVisualScale() const {
    return pressedState_ && enabled_ ? 1 + zoomScale_ : 1;
}

void Button::relayout() {
    // A set size counts only with nine-slice on. With a 120x40 picture and a set size of 200x60,
    // the button is 120x40 with nine-slice off and 200x60 with it on.
    const Size size =
        scale9Enabled_ && hasExplicitSize_ ? explicitSize_ : normal_->getPictureSize();
    // Calls the Node version on purpose: the button's own override would record this size as an
    // explicit one and call relayout again without end.
    Node::setContentSize(size);
    visual_->setContentSize(size);
    visual_->setPosition(size.width / 2, size.height / 2);
    const Vec2 centre(size.width / 2, size.height / 2);
    for (Sprite* sprite : {normal_, pressed_, disabled_}) {
        sprite->setScale9Enabled(scale9Enabled_);
        if (scale9Enabled_) sprite->setPreferredSize(size);
        sprite->setPosition(centre);
    }
    title_->setPosition(centre);
    updateShownImage();
}

void Button::setTitleText(const std::string& text) {
    title_->setString(text);
}
const std::string& Button::getTitleText() const {
    return title_->getString();
}

void Button::setTitleColor(const Color3B& color) {
    const Color4B current = title_->getTextColor();
    // The new colour carries no alpha, so the label's current alpha is kept.
    title_->setTextColor(Color4B(color, current.a));
}

Color3B Button::getTitleColor() const {
    return title_->getTextColor().rgb();
}
void Button::setTitleFontSize(float size) {
    // The label ignores sizes of zero or below and keeps the one it has.
    title_->setSystemFontSize(size);
}
float Button::getTitleFontSize() const {
    return title_->getSystemFontSize();
}
void Button::setTitleFontName(const std::string& fontName) {
    title_->setSystemFontName(fontName);
}
const std::string& Button::getTitleFontName() const {
    return title_->getSystemFontName();
}

// A touch under way stays tracked. If the button is still disabled when that touch ends, the
// listener gets Cancelled.
void Button::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Disabling in the middle of a press ends the press; no click follows.
    if (!enabled) setPressed(false);
    // setPressed refreshes the picture only when the press state changes, so the enabled change
    // needs its own update.
    updateShownImage();
}

void Button::setScale9Enabled(bool enabled) {
    scale9Enabled_ = enabled;
    relayout();
}

void Button::setCapInsets(const Rect& insets) {
    for (Sprite* sprite : {normal_, pressed_, disabled_}) sprite->setCapInsets(insets);
}

void Button::setContentSize(const Size& size) {
    // Remembered even while nine-slice is off, so turning it on later applies this size. The
    // separate flag lets a size of zero count as set.
    explicitSize_ = size;
    hasExplicitSize_ = true;
    // The constructor's own sizing runs before the pictures exist.
    if (normal_) relayout();
}

bool Button::hitTest(const Vec2& worldPoint) const {
    // The point is brought into the button's own space, where its box starts at (0, 0) wherever
    // the button stands.
    return Rect(Vec2(), getContentSize()).containsPoint(convertToNodeSpace(worldPoint));
}

void Button::onExit() {
    // Without this, a button that leaves the scene during a press and comes back would still be
    // tracking the old touch and refuse new ones. The listener is not told.
    if (tracking_) endTracking();
    TouchNode::onExit();
}

void Button::setPressed(bool pressed) {
    if (pressedState_ == pressed) return;
    pressedState_ = pressed;
    updateShownImage();
}

// Runs before the final notify in the touch handlers, so a callback already sees the button
// released and free for another touch.
void Button::endTracking() {
    tracking_ = false;
    trackedTouchId_ = -1;
    setPressed(false);
}

void Button::notify(TouchEventType type) {
    if (touchCallback_) {
        // The copy keeps the function alive while it runs, even if it replaces or clears the
        // listener.
        TouchCallback callback = touchCallback_;
        callback(this, type);
    }
}

bool Button::onTouchBegan(Touch* touch) {
    if (tracking_ || !enabled_ || !isVisibleInTree() || !hitTest(touch->getLocation()))
        return false;
    // Holds a reference until the handler returns, because a callback may remove the button from
    // its parent and drop the last other one. The later touch handlers do the same.
    Ptr<Button> keep(this);
    tracking_ = true;
    trackedTouchId_ = touch->getId();
    setPressed(true);
    notify(TouchEventType::Began);
    return true;
}

void Button::onTouchMoved(Touch* touch) {
    if (!tracking_ || touch->getId() != trackedTouchId_) return;
    Ptr<Button> keep(this);
    // Sliding off the button releases its look and sliding back presses it again. The touch stays
    // tracked either way, and Moved is reported inside and outside.
    setPressed(enabled_ && hitTest(touch->getLocation()));
    notify(TouchEventType::Moved);
}

void Button::onTouchEnded(Touch* touch) {
    if (!tracking_ || touch->getId() != trackedTouchId_) return;
    Ptr<Button> keep(this);
    const bool inside = enabled_ && hitTest(touch->getLocation());
    endTracking();
    if (!inside) {
        notify(TouchEventType::Cancelled);
        return;
    }
    notify(TouchEventType::Ended);
    // enabled_ is read again because the Ended listener may just have disabled the button, in
    // which case no click follows.
    if (clickCallback_ && enabled_) {
        ClickCallback callback = clickCallback_;
        callback(this);
    }
}

void Button::onTouchCancelled(Touch* touch) {
    if (!tracking_ || touch->getId() != trackedTouchId_) return;
    Ptr<Button> keep(this);
    endTracking();
    notify(TouchEventType::Cancelled);
}

// Gives for example: Button 'ok.png' title "OK" disabled, followed by the node's own description.
std::string Button::describe() const {
    std::ostringstream out;
    out << "Button '" << normal_->getPictureName() << "'";
    if (!getTitleText().empty()) out << " title \"" << getTitleText() << "\"";
    if (!enabled_) out << " disabled";
    out << " " << Node::describe();
    return out.str();
}

}  // namespace lge

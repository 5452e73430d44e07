// Menu items: the base item, the label item and the sprite item.
#include "engine/ui/MenuItem.h"

#include <sstream>

#include "engine/ui/Sprite.h"

namespace lge {

// ---- MenuItem -------------------------------------------------------------------------------

MenuItem* MenuItem::create(Callback callback) {
    MenuItem* item = new MenuItem();
    item->autorelease();
    item->callback_ = std::move(callback);
    return item;
}

void MenuItem::activate() {
    // Calling an empty `std::function` would throw, so an item without a callback does nothing.
    if (!enabled_ || !callback_) return;
    // The callback may remove the item (or its whole scene); keep both alive through it.
    Ptr<MenuItem> keep(this);
    // The copy stays valid even if the callback replaces `callback_` through `setCallback` while
    // it is running.
    Callback callback = callback_;
    callback(this);
}

void MenuItem::selected() {
    selected_ = true;
}
void MenuItem::unselected() {
    selected_ = false;
}
void MenuItem::setEnabled(bool enabled) {
    enabled_ = enabled;
}

bool MenuItem::containsWorldPoint(const Vec2& worldPoint) const {
    // Testing in the item's own space lets one upright rectangle serve however the item is placed
    // or scaled. A selected label item, zoomed by 1.2, therefore also has a larger touch area: 100
    // units of width cover 120 in its parent.
    const Vec2 local = convertToNodeSpace(worldPoint);
    return Rect(Vec2(), getContentSize()).containsPoint(local);
}

std::string MenuItem::describe() const {
    std::ostringstream out;
    out << "MenuItem" << (enabled_ ? "" : " disabled") << (selected_ ? " selected" : "") << " "
        << Node::describe();
    return out.str();
}

// ---- MenuItemLabel --------------------------------------------------------------------------

MenuItemLabel* MenuItemLabel::create(Node* label, Callback callback) {
    auto* item = new MenuItemLabel();
    item->autorelease();
    item->setCallback(std::move(callback));
    item->setLabel(label);
    return item;
}

// Swaps the child label and fits the item to it. `label_` is a plain pointer to a child, so it has
// to change together with the child list.
void MenuItemLabel::setLabel(Node* label) {
    if (label_) removeChild(label_, true);
    label_ = label;
    if (!label) {
        setContentSize(Size());
        return;
    }
    // With anchor and position at zero the label fills exactly the rectangle from (0, 0) to the
    // content size, which is the one hit-tested.
    label->setAnchorPoint(Vec2());
    label->setPosition(Vec2());
    // Kept so that `setEnabled(true)` can put the colour back after the disabled one.
    labelColor_ = label->getColor();
    addChild(label);
    // The touch area is the label's size at this moment.
    setContentSize(label->getContentSize());
}

void MenuItemLabel::selected() {
    if (!isEnabled()) return;
    // The scale is saved only on the first call, so repeated calls do not add up: from 1.0 the
    // item goes to 1.2 and stays there instead of reaching 1.44.
    if (!isSelected()) restingScale_ = getScale();
    MenuItem::selected();
    setScale(restingScale_ * kSelectedZoom);
}

void MenuItemLabel::unselected() {
    // An item that was not selected keeps its scale, since `restingScale_` could be older than a
    // scale set in the meantime. The enabled flag is not checked, so an item disabled under the
    // finger still shrinks back.
    if (!isSelected()) return;
    MenuItem::unselected();
    setScale(restingScale_);
}

void MenuItemLabel::setEnabled(bool enabled) {
    // Disabling twice must not reach the code below, or the disabled colour would be saved as the
    // label's own and enabling would no longer restore it.
    if (enabled == isEnabled()) return;
    if (label_) {
        // Read again here, so a colour given to the label after `setLabel` is the one restored.
        if (!enabled) labelColor_ = label_->getColor();
        label_->setColor(enabled ? labelColor_ : disabledColor_);
    }
    MenuItem::setEnabled(enabled);
}

// ---- MenuItemSprite -------------------------------------------------------------------------

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Node* disabled,
                                       Callback callback) {
    auto* item = new MenuItemSprite();
    item->autorelease();
    item->setCallback(std::move(callback));
    item->setNormalImage(normal);
    item->setSelectedImage(selected);
    item->setDisabledImage(disabled);
    return item;
}

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Callback callback) {
    return create(normal, selected, nullptr, std::move(callback));
}

// Shared by the three image setters: `slot` refers to the member itself, so the child list and the
// member change together. A null image just empties the slot. Callers must update the visibility
// afterwards, because a newly added image may not be the one to show.
void MenuItemSprite::replaceImage(Node*& slot, Node* image) {
    if (slot == image) return;
    if (slot) removeChild(slot, true);
    slot = image;
    if (image) {
        image->setAnchorPoint(Vec2());
        image->setPosition(Vec2());
        addChild(image);
    }
}

void MenuItemSprite::setNormalImage(Node* image) {
    replaceImage(normal_, image);
    // Only the normal image sets the size, so the touch area stays the same when another image is
    // shown.
    setContentSize(image ? image->getContentSize() : Size());
    updateImagesVisibility();
}

void MenuItemSprite::setSelectedImage(Node* image) {
    replaceImage(selectedImage_, image);
    updateImagesVisibility();
}

void MenuItemSprite::setDisabledImage(Node* image) {
    replaceImage(disabled_, image);
    updateImagesVisibility();
}

// Picks the image from the current flags. Disabled wins over selected: a disabled item under the
// finger shows its disabled image or, lacking one, the normal image. The result is null when the
// fallback is needed and there is no normal image.
Node* MenuItemSprite::getShownImage() const {
    if (!isEnabled() && disabled_) return disabled_;
    if (isEnabled() && isSelected() && selectedImage_) return selectedImage_;
    return normal_;
}

// Has to run after every change of an image or a flag, as the choice is not made again at drawing
// time.
void MenuItemSprite::updateImagesVisibility() {
    Node* shown = getShownImage();
    for (Node* image : {normal_, selectedImage_, disabled_})
        if (image) image->setVisible(image == shown);
}

void MenuItemSprite::selected() {
    // The base call sets the flag that `getShownImage` reads, so it has to come first; the same
    // holds in `unselected` and `setEnabled`.
    MenuItem::selected();
    updateImagesVisibility();
}

void MenuItemSprite::unselected() {
    MenuItem::unselected();
    updateImagesVisibility();
}

void MenuItemSprite::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    updateImagesVisibility();
}

// ---- MenuItemImage --------------------------------------------------------------------------

MenuItemImage* MenuItemImage::create() {
    auto* item = new MenuItemImage();
    item->autorelease();
    return item;
}

MenuItemImage* MenuItemImage::create(const std::string& normalFile, const std::string& selectedFile,
                                     Callback callback) {
    return create(normalFile, selectedFile, "", std::move(callback));
}

MenuItemImage* MenuItemImage::create(const std::string& normalFile, const std::string& selectedFile,
                                     const std::string& disabledFile, Callback callback) {
    MenuItemImage* item = create();
    item->setCallback(std::move(callback));
    item->setNormalImageFile(normalFile);
    item->setSelectedImageFile(selectedFile);
    item->setDisabledImageFile(disabledFile);
    return item;
}

void MenuItemImage::setNormalImageFile(const std::string& file) {
    // An empty name removes the current picture, and with it the item's size.
    setNormalImage(file.empty() ? nullptr : Sprite::create(file));
}

void MenuItemImage::setSelectedImageFile(const std::string& file) {
    setSelectedImage(file.empty() ? nullptr : Sprite::create(file));
}

void MenuItemImage::setDisabledImageFile(const std::string& file) {
    setDisabledImage(file.empty() ? nullptr : Sprite::create(file));
}

// ---- MenuItemToggle -------------------------------------------------------------------------

MenuItemToggle* MenuItemToggle::createWithCallback(Callback callback,
                                                   const std::vector<MenuItem*>& items) {
    auto* toggle = new MenuItemToggle();
    toggle->autorelease();
    toggle->setCallback(std::move(callback));
    for (MenuItem* item : items) toggle->addSubItem(item);
    return toggle;
}

// Sub-items are held in `subItems_` but become children only while shown. The first one added is
// shown at once, which also gives the toggle its size; null items are skipped.
void MenuItemToggle::addSubItem(MenuItem* item) {
    if (!item) return;
    subItems_.emplace_back(item);
    if (subItems_.size() == 1) setSelectedIndex(0);
}

MenuItem* MenuItemToggle::getSelectedItem() const {
    // The check covers a toggle without sub-items, where index 0 is already out of range.
    return selectedIndex_ < subItems_.size() ? subItems_[selectedIndex_].get() : nullptr;
}

void MenuItemToggle::setSelectedIndex(size_t index) {
    if (index >= subItems_.size()) return;
    selectedIndex_ = index;
    MenuItem* item = subItems_[index].get();
    if (shown_ != item) {
        // Removed without cleanup because the item may be shown again; `subItems_` keeps it alive
        // meanwhile.
        if (shown_) removeChild(shown_, false);
        shown_ = item;
        addChild(item);
    }
    // Done even when the same item stays, so its current size is picked up. Menu items are
    // anchored at their centre by default, so an 80 by 40 item placed at (40, 20) fills the toggle
    // exactly.
    const Size& size = item->getContentSize();
    setContentSize(size);
    item->setPosition(size.width / 2, size.height / 2);
}

void MenuItemToggle::activate() {
    if (!isEnabled()) return;
    // With three items, index 2 goes to 3 % 3 = 0. The empty check avoids a remainder by zero.
    if (!subItems_.empty()) setSelectedIndex((selectedIndex_ + 1) % subItems_.size());
    // Runs the toggle's own callback; `activate()` is not called on the sub-items.
    MenuItem::activate();
}

void MenuItemToggle::selected() {
    MenuItem::selected();
    // The visible feedback, such as a label's zoom, belongs to the sub-item, so the state is
    // passed on.
    if (MenuItem* item = getSelectedItem()) item->selected();
}

void MenuItemToggle::unselected() {
    MenuItem::unselected();
    if (MenuItem* item = getSelectedItem()) item->unselected();
}

void MenuItemToggle::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    // Hidden sub-items are included, so whichever is shown next already has the right state.
    for (const Ptr<MenuItem>& item : subItems_) item->setEnabled(enabled);
}

}  // namespace lge

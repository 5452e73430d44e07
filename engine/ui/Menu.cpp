// The menu: hit-testing its items and activating the one a touch ends on.
#include "engine/ui/Menu.h"

#include <sstream>

#include "engine/runtime/Director.h"

namespace lge {

// Anchor-free positioning puts the lower-left corner at half the design size: for a 960 by 640
// design that is (480, 320), so an item at (0, 0) sits there.
Menu::Menu() {
    const Size design = Director::getInstance()->getDesignSize();
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(design);
    setPosition(design.width / 2, design.height / 2);
}

Menu* Menu::create() {
    return createWithArray({});
}

Menu* Menu::createWithItem(MenuItem* item) {
    return createWithArray({item});
}

Menu* Menu::createWithArray(const std::vector<MenuItem*>& items) {
    Menu* menu = new Menu();
    menu->autorelease();
    menu->initWithArray(items);
    return menu;
}

void Menu::initWithArray(const std::vector<MenuItem*>& items) {
    for (MenuItem* item : items)
        if (item) addChild(item);
}

void Menu::removeChild(Node* child, bool cleanup) {
    // Dropping the selection first keeps a later touch end from activating an item no longer in
    // the menu. The touch stays tracked and can still select another item.
    if (child && child == selectedItem_.get()) {
        selectedItem_->unselected();
        selectedItem_.reset();
    }
    Node::removeChild(child, cleanup);
}

void Menu::onExit() {
    // A menu left in the tracking state would refuse every new touch after entering a scene again.
    if (state_ == State::TrackingTouch) cancelTracking();
    TouchNode::onExit();
}

bool Menu::isTrackingTouch(const Touch* touch) const {
    return state_ == State::TrackingTouch && touch && touch->getId() == trackedTouchId_;
}

MenuItem* Menu::getItemForTouch(const Touch* touch) const {
    if (!touch) return nullptr;
    const std::vector<Node*>& children = getChildren();
    // Topmost first: the reverse of the drawing order.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(*it);
        // Disabled or hidden items are passed over, so they do not block an enabled item beneath
        // them.
        if (item && item->isVisible() && item->isEnabled() &&
            item->containsWorldPoint(touch->getLocation()))
            return item;
    }
    return nullptr;
}

void Menu::selectItem(MenuItem* item) {
    // Moves within one item stop here, so `selected()` is not repeated for each of them.
    if (selectedItem_.get() == item) return;
    if (selectedItem_) selectedItem_->unselected();
    selectedItem_ = item;
    if (item) item->selected();
}

bool Menu::onTouchBegan(Touch* touch) {
    // A second finger is refused here because the state is no longer Waiting.
    if (state_ != State::Waiting || !enabled_ || !isVisibleInTree()) return false;
    MenuItem* item = getItemForTouch(touch);
    if (!item) return false;
    state_ = State::TrackingTouch;
    trackedTouchId_ = touch->getId();
    selectItem(item);
    return true;
}

void Menu::onTouchMoved(Touch* touch) {
    if (!isTrackingTouch(touch)) return;
    selectItem(getItemForTouch(touch));
}

void Menu::onTouchEnded(Touch* touch) {
    if (!isTrackingTouch(touch)) return;
    // The finger may have left the item without a "moved" in between.
    if (getItemForTouch(touch) != selectedItem_.get()) selectItem(nullptr);
    activateSelected();
}

void Menu::onTouchCancelled(Touch* touch) {
    if (!isTrackingTouch(touch)) return;
    cancelTracking();
}

void Menu::finishTracking(bool activate) {
    Ptr<MenuItem> item = selectedItem_;
    Ptr<Menu> keep(this);
    // All tracking state is cleared before the callback can run, so a callback that removes the
    // menu finds it idle and `onExit` has nothing to cancel. The local references keep the item
    // and the menu alive until the end.
    selectedItem_.reset();
    state_ = State::Waiting;
    trackedTouchId_ = -1;
    if (!item) return;
    // This must come before `activate()`: a toggle forwards `unselected()` to its current
    // sub-item, and activation moves on to the next one.
    item->unselected();
    if (activate) item->activate();
}

std::string Menu::describe() const {
    std::ostringstream out;
    out << "Menu" << (enabled_ ? "" : " disabled") << " " << Node::describe();
    return out.str();
}

}  // namespace lge

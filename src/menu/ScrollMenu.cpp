// A menu inside a scrolling list: a tap starts its item, a drag scrolls the list instead.
#include "menu/ScrollMenu.h"

#include <cmath>

#include "engine/runtime/Events.h"
#include "engine/ui/ScrollView.h"

ScrollMenu::ScrollMenu() {
    setSwallowTouches(false);
}

ScrollMenu* ScrollMenu::create() {
    return createWithArray({});
}

ScrollMenu* ScrollMenu::createWithItem(lge::MenuItem* item) {
    return createWithArray({item});
}

ScrollMenu* ScrollMenu::createWithArray(const std::vector<lge::MenuItem*>& items) {
    auto* menu = new ScrollMenu();
    menu->autorelease();
    menu->initWithArray(items);
    return menu;
}

bool ScrollMenu::insideEnclosingViews(const lge::Vec2& point) const {
    for (const lge::Node* up = getParent(); up; up = up->getParent()) {
        const auto* view = dynamic_cast<const lge::ScrollView*>(up);
        if (!view) continue;
        const lge::Vec2 local = view->convertToNodeSpace(point);
        if (!lge::Rect(lge::Vec2(), view->getViewSize()).containsPoint(local)) return false;
    }
    return true;
}

bool ScrollMenu::onTouchBegan(lge::Touch* touch) {
    touchStart_ = touch->getLocation();
    touchEnd_ = touchStart_;
    if (touchStart_.y < kBandLow || touchStart_.y > kBandHigh) return false;
    if (!insideEnclosingViews(touchStart_)) return false;
    return lge::Menu::onTouchBegan(touch);
}

void ScrollMenu::onTouchMoved(lge::Touch*) {
    // The pressed look stays on the item the finger went down on while the list scrolls.
}

void ScrollMenu::onTouchEnded(lge::Touch* touch) {
    touchEnd_ = touch->getLocation();
    const bool tap = std::fabs(touchEnd_.x - touchStart_.x) <= kTapTolerance &&
                     std::fabs(touchEnd_.y - touchStart_.y) <= kTapTolerance;
    if (!tap) {
        cancelTracking();
        return;
    }
    lge::Menu::onTouchEnded(touch);
}

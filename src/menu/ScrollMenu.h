// A menu inside a scrolling list: a tap starts its item, a drag scrolls the list instead.
#pragma once

#include <vector>

#include "engine/ui/Menu.h"

// Built like any menu; only its touches differ. It takes a touch only inside the band of the
// screen where the list shows (and inside the scroll view that holds it, so a button scrolled
// out of sight under the top panel never starts), it does not follow the finger, and it starts
// its item only when the finger comes up within `kTapTolerance` of where it went down. It
// never swallows, so the list under it scrolls with the same finger.
class ScrollMenu : public lge::Menu {
  public:
    static constexpr float kBandLow = 150;
    static constexpr float kBandHigh = 1020;
    static constexpr float kTapTolerance = 30;

    static ScrollMenu* create();
    static ScrollMenu* createWithItem(lge::MenuItem* item);
    static ScrollMenu* createWithArray(const std::vector<lge::MenuItem*>& items);

    const lge::Vec2& touchStart() const { return touchStart_; }
    const lge::Vec2& touchEnd() const { return touchEnd_; }

  protected:
    ScrollMenu();
    bool onTouchBegan(lge::Touch* touch) override;
    void onTouchMoved(lge::Touch* touch) override;
    void onTouchEnded(lge::Touch* touch) override;

  private:
    // Whether the point shows through every scroll view above this menu.
    bool insideEnclosingViews(const lge::Vec2& point) const;

    lge::Vec2 touchStart_;
    lge::Vec2 touchEnd_;
};

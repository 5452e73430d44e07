// Menu: a screen-sized container of menu items that picks and activates them by touch.
#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/runtime/Events.h"
#include "engine/scene/Node.h"
#include "engine/ui/MenuItem.h"
#include "engine/ui/TouchNode.h"

namespace lge {

// A container of menu items covering the screen: placed by its lower-left corner (at the
// screen centre until moved), so items are positioned in the menu's space.
//
// Touches: on "began" it claims the touch only when an enabled, visible item lies under the
// finger (and the menu itself is enabled and visible), and selects that item; on "moved" the
// selection follows the finger; on "ended" the selected item is activated if the finger is
// still on it; on "cancelled" the selection is dropped. One finger at a time. It swallows
// the touches it claims unless told otherwise.
class Menu : public TouchNode {
  public:
    enum class State { Waiting, TrackingTouch };

    static Menu* create();
    template <typename... Items>
    static Menu* create(MenuItem* first, Items*... rest) {
        return createWithArray({first, rest...});
    }
    static Menu* createWithItem(MenuItem* item);
    static Menu* createWithArray(const std::vector<MenuItem*>& items);

    void removeChild(Node* child, bool cleanup = true) override;

    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    State getState() const { return state_; }
    MenuItem* getSelectedItem() const { return selectedItem_.get(); }

    void onExit() override;
    std::string describe() const override;

  protected:
    Menu();
    void initWithArray(const std::vector<MenuItem*>& items);

    bool onTouchBegan(Touch* touch) override;
    void onTouchMoved(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;
    void onTouchCancelled(Touch* touch) override;

    // The topmost enabled, visible item under the touch, or nullptr.
    MenuItem* getItemForTouch(const Touch* touch) const;
    // Selects `item` (nullptr: none), unselecting the previous one.
    void selectItem(MenuItem* item);
    // Ends the tracked touch: unselects, and activates the item when `activate` is set.
    void finishTracking(bool activate);
    void activateSelected() { finishTracking(true); }
    void cancelTracking() { finishTracking(false); }
    bool isTrackingTouch(const Touch* touch) const;

  private:
    Ptr<MenuItem> selectedItem_;
    State state_ = State::Waiting;
    int trackedTouchId_ = -1;
    bool enabled_ = true;
};

}  // namespace lge

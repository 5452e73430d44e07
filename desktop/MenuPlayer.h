// The part of a bot that gets through the main menu as a player would.
#pragma once

#include <functional>

#include "engine/core/Geometry.h"

class LevelScene;

namespace lge {
class MenuItem;
}

// Presses OK on the daily reward and taps the pulsing stage button of the stage list,
// scrolling the list by a drag first when that button is out of sight. It only decides and
// touches; the caller runs the frames.
class MenuPlayer {
  public:
    struct Driver {
        std::function<void(const lge::Vec2& designPoint)> tap;
        // Down at `from`, a few moves, up at `to`.
        std::function<void(const lge::Vec2& from, const lge::Vec2& to)> drag;
    };

    explicit MenuPlayer(Driver driver) : driver_(std::move(driver)) {}

    // The menu on screen (none during a transition).
    static LevelScene* menuScene();
    // The stage button that pulses (the next stage to play), or nullptr.
    static lge::MenuItem* pulsingStage(const LevelScene* menu);

    // One touch on the menu; false when there is nothing to do now.
    bool act(LevelScene* menu);

  private:
    Driver driver_;
};

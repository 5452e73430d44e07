// TourBot: drives the game for the screenshot tour, through touches and keys only.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "BoardPlayer.h"
#include "engine/core/Geometry.h"
#include "engine/runtime/Events.h"

namespace lge {
class Node;
class Scene;
}  // namespace lge

class PlayScene;

// Drives the game as a player would, through the director's touches and keys only, in exact
// frames of 1/60 s: waits for scenes, taps nodes by name, and fills a stage's board from the
// word database (optionally with one wrong letter, so that the board check fails once).
class TourBot {
  public:
    TourBot();
    static constexpr double kFrame = 1.0 / 60.0;

    // One frame of the game. While a loader thread works the frame also takes real time, as
    // on the phone, so game time does not run ahead of the loading.
    void frame();
    void frames(int count);
    void runFor(double seconds);
    // Runs frames until `condition` holds (checked before each frame) or `maxSeconds` of game
    // time pass; returns whether it held.
    bool runUntil(const std::function<bool()>& condition, double maxSeconds);

    void tap(const lge::Vec2& designPoint);
    // Taps the middle of the named node of the running scene when it is visible (and, for a
    // button, enabled); false when there is no such node.
    bool tapNamed(const std::string& name);
    void pressBack();

    // The running scene's name as the desktop host names it ("OpenScene", "PlayScene"), empty
    // during a transition.
    static std::string settledSceneName();
    // The play scene on screen, none during a transition.
    static PlayScene* playScene();
    static lge::Node* findNamed(const std::string& name);

    // Words of the stage whose cells all show their answer.
    static int wordsDone(const PlayScene* scene) { return BoardPlayer::wordsDone(scene); }

    // Types on `scene` until `stop` holds; false when the board could not be brought on or
    // `maxSeconds` passed. With `oneMistake` the first letter typed is a wrong one, kept
    // until `forgetMistake` is called (after the failure popup).
    bool play(PlayScene* scene, const std::function<bool()>& stop, double maxSeconds,
              std::string& why);
    void armMistake() { board_.armMistake(); }
    void forgetMistake() { board_.forgetMistake(); }

    double seconds() const { return static_cast<double>(frame_) * kFrame; }

  private:
    uint64_t frame_ = 0;
    BoardPlayer board_;
};

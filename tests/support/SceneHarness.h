// SceneHarness: plays scenes headlessly, frame by frame, by touch.
#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/runtime/Events.h"

namespace lge {
class Node;
class Scene;
}  // namespace lge

namespace lgtest {

// Plays scenes headlessly: a fresh writable folder, a chosen content folder, exact 1/60 s
// frames, touches and keys at design coordinates, and ways to read what a player would see.
// One harness per test; it resets the engine (and the game's singletons) when made and when
// destroyed.
class SceneHarness {
  public:
    static constexpr double kFrame = 1.0 / 60.0;

    // `dataRoot` is the packaged-content folder the game reads.
    explicit SceneHarness(const std::string& dataRoot = defaultDataRoot());
    ~SceneHarness();
    SceneHarness(const SceneHarness&) = delete;
    SceneHarness& operator=(const SceneHarness&) = delete;

    static std::string defaultDataRoot();
    const std::string& writablePath() const { return writablePath_; }

    // ---- time -------------------------------------------------------------------------------
    void frame();
    void runFrames(int frames);
    // Runs whole frames until at least `seconds` of game time have passed.
    void runFor(double seconds);
    // Runs frames until `condition` holds or `maxSeconds` pass; returns whether it held.
    bool runUntil(const std::function<bool()>& condition, double maxSeconds);
    uint64_t frames() const;
    double seconds() const;

    // ---- input ------------------------------------------------------------------------------
    // A tap: touch down, one frame, touch up, one frame.
    void tap(const lge::Vec2& point);
    void tap(float x, float y) { tap(lge::Vec2(x, y)); }
    // Taps the centre of a node's world bounding box.
    void tapNode(const lge::Node* node);
    // Down at `from`, `steps` moves (one frame each) towards `to`, up at `to`.
    void drag(const lge::Vec2& from, const lge::Vec2& to, int steps = 6);
    void touchDown(const lge::Vec2& point, int id = 0);
    void touchMove(const lge::Vec2& point, int id = 0);
    void touchUp(const lge::Vec2& point, int id = 0);
    // The Back key, delivered on release as on the phone.
    void pressBack();
    void pressKey(lge::KeyCode key);
    // Text typed on a physical keyboard (UTF-8), then one frame.
    void typeText(const std::string& text);

    // ---- what is on screen --------------------------------------------------------------------
    // The scene the game is in (the incoming one during a transition).
    lge::Scene* scene() const;
    // Every node of the current scene in drawing order (hidden subtrees included).
    std::vector<lge::Node*> allNodes() const;
    std::vector<lge::Node*> findAll(const std::function<bool(const lge::Node*)>& predicate) const;
    lge::Node* findByName(const std::string& name) const;
    lge::Node* findByTag(int tag) const;
    // A node by name that is visible on screen (itself and its ancestors visible).
    lge::Node* findVisibleByName(const std::string& name) const;

    // ---- the log ----------------------------------------------------------------------------
    // Loader threads log too, hence the copies under a lock.
    std::vector<std::string> logLines() const;
    bool logged(const std::string& fragment) const;
    int countLogged(const std::string& fragment) const;
    void clearLog();

  private:
    std::string writablePath_;
    mutable std::mutex logMutex_;
    std::vector<std::string> logLines_;
};

// A fresh empty folder below the system's temporary folder; removed by `removeTree`.
std::string makeTempDirectory(const std::string& prefix);
void removeTree(const std::string& path);
std::string readFile(const std::string& path);
// Writes `contents` to `path`, making its folders first.
void writeFile(const std::string& path, const std::string& contents);

}  // namespace lgtest

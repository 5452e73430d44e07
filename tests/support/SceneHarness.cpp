// The scene harness: frames, touches, keys and what is on screen.
#include "tests/support/SceneHarness.h"

#include <ftw.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/SaveWriter.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

#if defined(LG_HAVE_CORE)
#include "tests/support/GameReset.h"
// Defined only along with LG_HAVE_CORE, the one case in which GameReset.h is included; otherwise
// resetEverything covers just the director and the release pool.
#define LG_HARNESS_RESETS_GAME 1
#endif

namespace lgtest {

namespace {
// Puts a parent before its children, depth first. The find methods return the first match in this
// order.
void collect(lge::Node* node, std::vector<lge::Node*>& out) {
    out.push_back(node);
    for (lge::Node* child : node->getChildren()) collect(child, out);
}

// The pool is drained last, so objects that the resets before it leave there are let go too.
void resetEverything() {
    lge::Director::getInstance()->reset();
#ifdef LG_HARNESS_RESETS_GAME
    resetGameState();
#endif
    lge::ReleasePool::drain();
}
}  // namespace

std::string makeTempDirectory(const std::string& prefix) {
    // An empty TMPDIR counts as unset and falls back to /tmp.
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/" + prefix + "XXXXXX";
    // mkdtemp overwrites the six X characters in place, so pattern holds the real folder name
    // afterwards. On failure the result is an empty string.
    if (!::mkdtemp(pattern.data())) return {};
    return pattern;
}

// Deletes depth first, since remove takes a folder only once it is empty. FTW_PHYS keeps the walk
// from following symbolic links, so a link is removed and its target stays.
void removeTree(const std::string& path) {
    // The "/" check matters to the harness: it appends a slash to the folder name, so a failed
    // makeTempDirectory leaves writablePath_ as "/".
    if (path.empty() || path == "/") return;
    ::nftw(
        path.c_str(),
        [](const char* file, const struct stat*, int, struct FTW*) { return ::remove(file); }, 16,
        FTW_DEPTH | FTW_PHYS);
}

// A test looks at the files once the saves asked for so far have landed, as a restarted
// game would, and its own writes must not be overtaken by a save still queued.
std::string readFile(const std::string& path) {
    lge::SaveWriter::getInstance().flush();
    // A file that cannot be opened reads as an empty string, the same as an empty file.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void writeFile(const std::string& path, const std::string& contents) {
    lge::SaveWriter::getInstance().flush();
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << contents;
}

std::string SceneHarness::defaultDataRoot() {
    return std::string(LG_FIXTURE_DIR) + "/game";
}

// Resets first, so nothing from an earlier test is left when the new folders are set. The log sink
// captures this, which ties it to the harness's lifetime.
SceneHarness::SceneHarness(const std::string& dataRoot) {
    resetEverything();
    writablePath_ = makeTempDirectory("lexigrove-test-") + "/";
    lge::FileUtils::getInstance().setDataRoot(dataRoot);
    lge::FileUtils::getInstance().setWritablePath(writablePath_);
    lge::setLogSink([this](const std::string& line) {
        std::lock_guard<std::mutex> lock(logMutex_);
        logLines_.push_back(line);
    });
}

// The reset runs while the sink and the folder still exist, so lines logged during it are still
// collected. The sink must go before logLines_ and its mutex are destroyed.
SceneHarness::~SceneHarness() {
    resetEverything();
    lge::setLogSink(nullptr);
    removeTree(writablePath_);
}

// ---- time -----------------------------------------------------------------------------------

void SceneHarness::frame() {
    // Passes a fixed step instead of measured time, so game time does not depend on how fast the
    // machine runs.
    lge::Director::getInstance()->mainLoop(kFrame);
}

void SceneHarness::runFrames(int count) {
    for (int i = 0; i < count; ++i) frame();
}

// The small subtraction absorbs division noise that could otherwise push 30 up to 31. A real
// fraction still rounds up: 0.51 s is 30.6 frames and runs 31.
void SceneHarness::runFor(double secondsToRun) {
    // Round to whole frames so 0.5 s is exactly 30 frames.
    runFrames(static_cast<int>(std::ceil(secondsToRun / kFrame - 1e-6)));
}

// The condition is tested before each frame and once more after the last. If it already holds no
// frame runs, and a limit of 0 tests it once. For 0.02 s, 1.2 frames round up to 2, giving up to
// three tests.
bool SceneHarness::runUntil(const std::function<bool()>& condition, double maxSeconds) {
    const int limit = static_cast<int>(std::ceil(maxSeconds / kFrame));
    for (int i = 0; i < limit; ++i) {
        if (condition()) return true;
        frame();
    }
    return condition();
}

uint64_t SceneHarness::frames() const {
    return lge::Director::getInstance()->getTotalFrames();
}
double SceneHarness::seconds() const {
    return lge::Director::getInstance()->getTotalTime();
}

// ---- input ----------------------------------------------------------------------------------

void SceneHarness::touchDown(const lge::Vec2& point, int id) {
    // Raw touches go straight to the director without running a frame; the caller decides when
    // time moves on. The id tells fingers apart, so several can be down at once.
    lge::Director::getInstance()->handleTouch(lge::TouchPhase::Began, id, point);
}
void SceneHarness::touchMove(const lge::Vec2& point, int id) {
    lge::Director::getInstance()->handleTouch(lge::TouchPhase::Moved, id, point);
}
void SceneHarness::touchUp(const lge::Vec2& point, int id) {
    lge::Director::getInstance()->handleTouch(lge::TouchPhase::Ended, id, point);
}

void SceneHarness::tap(const lge::Vec2& point) {
    touchDown(point);
    // This frame lets the scene run once with the finger down before the release arrives.
    frame();
    touchUp(point);
    frame();
}

void SceneHarness::tapNode(const lge::Node* node) {
    // A null node taps nothing and reports nothing, so a test that depends on the tap should check
    // its lookup first.
    if (!node) return;
    const lge::Rect box = node->getWorldBoundingBox();
    tap(lge::Vec2(box.getMidX(), box.getMidY()));
}

void SceneHarness::drag(const lge::Vec2& from, const lge::Vec2& to, int steps) {
    touchDown(from);
    frame();
    for (int i = 1; i <= steps; ++i) {
        // Runs from 1/steps to exactly 1, so the last move lands on the end point. From x 0 to 60
        // in 6 steps the moves are at 10, 20 and so on up to 60; with the press and release frames
        // that is 8 frames.
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        touchMove(from + (to - from) * t);
        frame();
    }
    touchUp(to);
    frame();
}

void SceneHarness::pressKey(lge::KeyCode key) {
    // Press and release both arrive before the frame, so no frame runs with the key held.
    lge::Director::getInstance()->handleKey(key, true);
    lge::Director::getInstance()->handleKey(key, false);
    frame();
}

void SceneHarness::typeText(const std::string& text) {
    lge::Director::getInstance()->handleText(text);
    frame();
}

void SceneHarness::pressBack() {
    pressKey(lge::KeyCode::Back);
}

// ---- what is on screen ------------------------------------------------------------------------

lge::Scene* SceneHarness::scene() const {
    return lge::Director::getInstance()->getCurrentGameScene();
}

std::vector<lge::Node*> SceneHarness::allNodes() const {
    std::vector<lge::Node*> nodes;
    // Without a scene the list stays empty, and the find methods then return null or an empty
    // list.
    if (lge::Scene* current = scene()) collect(current, nodes);
    return nodes;
}

std::vector<lge::Node*> SceneHarness::findAll(
    const std::function<bool(const lge::Node*)>& predicate) const {
    std::vector<lge::Node*> found;
    for (lge::Node* node : allNodes())
        if (predicate(node)) found.push_back(node);
    return found;
}

lge::Node* SceneHarness::findByName(const std::string& name) const {
    // Hidden nodes match too; use findVisibleByName when the node has to be on screen.
    for (lge::Node* node : allNodes())
        if (node->getName() == name) return node;
    return nullptr;
}

lge::Node* SceneHarness::findByTag(int tag) const {
    for (lge::Node* node : allNodes())
        if (node->getTag() == tag) return node;
    return nullptr;
}

lge::Node* SceneHarness::findVisibleByName(const std::string& name) const {
    // Passes over hidden nodes of the same name and goes on to the first visible one.
    for (lge::Node* node : allNodes())
        if (node->getName() == name && node->isVisibleInTree()) return node;
    return nullptr;
}

// ---- the log --------------------------------------------------------------------------------

std::vector<std::string> SceneHarness::logLines() const {
    std::lock_guard<std::mutex> lock(logMutex_);
    return logLines_;
}

void SceneHarness::clearLog() {
    std::lock_guard<std::mutex> lock(logMutex_);
    logLines_.clear();
}

bool SceneHarness::logged(const std::string& fragment) const {
    return countLogged(fragment) > 0;
}

int SceneHarness::countLogged(const std::string& fragment) const {
    int count = 0;
    // Counts lines, not occurrences: a line holding the fragment twice adds one. logLines() takes
    // the lock itself, so this method must not hold the non-recursive logMutex_ when calling it.
    for (const std::string& line : logLines())
        if (line.find(fragment) != std::string::npos) ++count;
    return count;
}

}  // namespace lgtest

// Shared fixtures of the widget tests: a recording renderer and a running scene.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/ReportOnce.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/SpriteFrameCache.h"
#include "engine/platform/TextureCache.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/EventDispatcher.h"
#include "engine/scene/Scene.h"
#include "engine/ui/BitmapFont.h"
#include "engine/ui/SkeletonData.h"

namespace uitest {

// Lets widget tests step the engine by hand and check what it drew and logged. UiTest starts each
// test with emptied caches and a new running scene, sends touches through the director, and
// gathers log lines and listener events in vectors. drawInto lends the director a
// RecordingRenderer for one frame, after which the test reads the recorded calls back, often by
// kind. Game time passes only through frame, frames or drawInto; touches alone do not advance it.
constexpr double kFrame = 1.0 / 60.0;

// Everything the tree asked of the renderer, in order.
class RecordingRenderer : public lge::Renderer {
  public:
    // One record serves all kinds of call. Fields that a kind does not use keep their defaults, so
    // check kind before relying on the others.
    struct Call {
        std::string kind;
        const lge::Texture* texture = nullptr;
        lge::Rect rect;
        bool rotated = false;
        lge::AffineTransform transform;
        lge::Size size;
        lge::Color4B color;
        std::string text;
        bool inverted = false;
        float alphaThreshold = 0;
    };

    void drawTexture(const lge::Texture* texture, const lge::Rect& textureRect, bool rotated,
                     const lge::AffineTransform& transform, const lge::Size& size,
                     const lge::Color4B& tint) override {
        Call call;
        call.kind = "texture";
        // Only the pointer is kept, so read the texture while it is still alive, before the caches
        // are emptied again.
        call.texture = texture;
        call.rect = textureRect;
        call.rotated = rotated;
        call.transform = transform;
        call.size = size;
        call.color = tint;
        calls.push_back(call);
    }
    void drawSolidRect(const lge::AffineTransform& transform, const lge::Size& size,
                       const lge::Color4B& color) override {
        Call call;
        call.kind = "rect";
        call.transform = transform;
        call.size = size;
        call.color = color;
        calls.push_back(call);
    }
    // The unnamed arguments are dropped, so a test cannot check them through the recording.
    void drawText(const std::string& text, const std::string&, float,
                  const lge::AffineTransform& transform, const lge::Size& box, int,
                  const lge::Color4B& color) override {
        Call call;
        call.kind = "text";
        call.text = text;
        call.transform = transform;
        call.size = box;
        call.color = color;
        calls.push_back(call);
    }
    void pushClipRect(const lge::AffineTransform& transform, const lge::Size& size) override {
        Call call;
        call.kind = "pushClip";
        call.transform = transform;
        call.size = size;
        calls.push_back(call);
    }
    void popClipRect() override { calls.push_back(named("popClip")); }
    void beginStencil(bool inverted, float alphaThreshold) override {
        Call call = named("beginStencil");
        call.inverted = inverted;
        call.alphaThreshold = alphaThreshold;
        calls.push_back(call);
    }
    void endStencilBeginContent() override { calls.push_back(named("endStencilBeginContent")); }
    void endClipping() override { calls.push_back(named("endClipping")); }

    // Gives just the order of the calls, for instance to check that a pushClip is matched by a
    // later popClip.
    std::vector<std::string> kinds() const {
        std::vector<std::string> out;
        for (const Call& call : calls) out.push_back(call.kind);
        return out;
    }
    // Returns copies in call order, so the result stays valid when later draws add to calls.
    std::vector<Call> ofKind(const std::string& kind) const {
        std::vector<Call> out;
        for (const Call& call : calls)
            if (call.kind == kind) out.push_back(call);
        return out;
    }

    // Grows with every draw and is not cleared here; use a new renderer to look at one frame
    // alone.
    std::vector<Call> calls;

  private:
    static Call named(const std::string& kind) {
        Call call;
        call.kind = kind;
        return call;
    }
};

// A running scene on the fixture content, a captured log, and a clean engine afterwards.
class UiTest : public ::testing::Test {
  protected:
    void SetUp() override {
        lge::FileUtils::getInstance().setDataRoot(LG_FIXTURE_DIR "/ui");
        lge::TextureCache::getInstance().removeAllTextures();
        lge::SpriteFrameCache::getInstance().removeSpriteFrames();
        lge::BitmapFontCache::clear();
        lge::SkeletonDataCache::clear();
        // Forgets what was already reported, so that a message logged once per run can appear
        // again in each test.
        lge::ReportOnce::reset();
        // The sink captures this fixture, so it must be replaced before the fixture is destroyed;
        // TearDown does that. It is set before the scene is made, so lines logged from then on are
        // caught.
        previousSink_ =
            lge::setLogSink([this](const std::string& line) { logLines.push_back(line); });
        scene = lge::Scene::create();
        lge::Director::getInstance()->runWithScene(scene);
    }

    void TearDown() override {
        // The director is reset while the capturing sink is still in place, so lines logged as the
        // scene ends still go to logLines.
        lge::Director::getInstance()->reset();
        lge::setLogSink(previousSink_);
    }

    void frame() { lge::Director::getInstance()->mainLoop(kFrame); }
    void frames(int count) {
        for (int i = 0; i < count; ++i) frame();
    }
    // Draws the running scene once into `renderer`.
    void drawInto(RecordingRenderer& renderer) {
        // The renderer is attached for this single frame and then detached, because it usually
        // lives on the test's stack. The frame also moves game time on by 1/60 s.
        lge::Director::getInstance()->setRenderer(&renderer);
        frame();
        lge::Director::getInstance()->setRenderer(nullptr);
    }

    void touch(lge::TouchPhase phase, const lge::Vec2& point, int id = 0) {
        lge::Director::getInstance()->handleTouch(phase, id, point);
    }
    // No frame runs between down and up, so both arrive at the same game time.
    void tap(const lge::Vec2& point) {
        touch(lge::TouchPhase::Began, point);
        touch(lge::TouchPhase::Ended, point);
    }
    // Down at `from`, `steps` moves to `to`, up at `to`.
    void drag(const lge::Vec2& from, const lge::Vec2& to, int steps = 4) {
        touch(lge::TouchPhase::Began, from);
        for (int i = 1; i <= steps; ++i) {
            // With 4 steps t is 0.25, 0.5, 0.75 and 1: a drag from y = 800 to y = 160 moves
            // through 640, 480, 320 and 160. The last move is already at the end point, so the
            // release adds no distance.
            const float t = static_cast<float>(i) / static_cast<float>(steps);
            touch(lge::TouchPhase::Moved, from + (to - from) * t);
        }
        touch(lge::TouchPhase::Ended, to);
    }

    // A layer-wide listener that claims everything (as the play scene's is) and logs phases.
    lge::EventListenerTouchOneByOne* listenOn(lge::Node* node, const std::string& name,
                                              bool swallow = true) {
        auto* listener = lge::EventListenerTouchOneByOne::create();
        listener->setSwallowTouches(swallow);
        // Returning true claims the touch, which is what lets the ended callback follow. Both
        // callbacks write to events through this, so the listener must not be used after the
        // fixture is gone.
        listener->onTouchBegan = [this, name](lge::Touch*) {
            events.push_back(name + ":began");
            return true;
        };
        listener->onTouchEnded = [this, name](lge::Touch*) { events.push_back(name + ":ended"); };
        lge::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
            listener, node);
        return listener;
    }

    size_t logCount(const std::string& fragment) const {
        size_t count = 0;
        // Counts lines, not occurrences: a line holding the fragment twice adds one.
        for (const std::string& line : logLines)
            if (line.find(fragment) != std::string::npos) ++count;
        return count;
    }

    lge::Scene* scene = nullptr;
    std::vector<std::string> logLines;
    std::vector<std::string> events;

  private:
    lge::LogSink previousSink_;
};

}  // namespace uitest

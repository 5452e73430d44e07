// OpenScene: the title screen, which loads the word database.
#pragma once

#include <functional>

#include "app/UThread.h"
#include "engine/scene/Scene.h"

namespace lge {
class ProgressBar;
class SkeletonNode;
class Sprite;
}  // namespace lge

class OpenScene;

// Loads the word database of the current language while the title shows.
class LoadingThread_open : public UThread {
  public:
    ~LoadingThread_open() override;
    void _Run() override;

    // Runs on the loader thread after the load and before the report; tests use it to hold
    // the loader back. Set it only while no loader runs.
    static std::function<void()> beforeReportForTests;

    OpenScene* owner = nullptr;
    // Written by the thread once, read by the title's poll.
    ULoaderFlags flags;

    // Whether the loader has reported its end, and whether the load succeeded; both read
    // under the flags' mutex, so any thread may ask.
    bool loadDone() { return flags.isDone(); }
    bool loadSucceeded() { return flags.hasSucceeded(); }
};

// The title: an animated logo and a gauge that fills while the word database loads. It leaves
// in the first frame in which the gauge shows 100 % and the data is ready.
class OpenScene : public lge::Layer {
  public:
    static constexpr const char* kBackground = "bg.webp";
    static constexpr const char* kGaugeEmpty = "main/main_img_gauge_0.webp";
    static constexpr const char* kGaugeFull = "main/main_img_gauge_1.webp";
    static constexpr const char* kTitleSkeleton = "spine/main_title.json";
    static constexpr const char* kTitleAtlas = "spine/main_title.atlas";
    static constexpr float kPollInterval = 0.1f;
    static constexpr float kLeaveDelay = 0.9f;
    static constexpr float kLeaveFadeSeconds = 0.5f;

    static lge::Scene* createScene();
    static OpenScene* create();
    ~OpenScene() override;

    void startLoadThread();
    void readLoadThread(float dt);
    void update(float dt) override;

    lge::Sprite* gaugeBackground = nullptr;
    lge::ProgressBar* gaugeBar = nullptr;
    lge::SkeletonNode* titleAnimation = nullptr;
    bool readyToLeave = false;
    LoadingThread_open loadingThread;

  private:
    OpenScene() = default;
    bool init();
    void leave();
    void bounceGauge(float lastDrop);
};

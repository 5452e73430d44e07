// MoreScene: the more-games screen, twelve of the maker's other games.
#pragma once

#include "engine/scene/Scene.h"
#include "promo/MoreManager.h"

namespace lge {
class EventListenerKeyboard;
}

// Twelve promoted games on the downloaded background, in a grid laid out for the screen
// type; installed games are dimmed and badged. An icon opens its store page, the more button
// the Java side's own page; start, close and the Back key leave for the title (first pass at
// launch) or the main menu.
class MoreScene : public lge::Layer {
  public:
    static constexpr const char* kSceneName = "MoreScene";
    static constexpr float kFadeSeconds = 0.2f;
    static constexpr uint8_t kInstalledOpacity = 75;
    static constexpr float kPulseSeconds = 0.35f;
    static constexpr float kPulsePause = 0.01f;
    static constexpr float kPulseGrowth = 1.03f;

    // A new scene holding one MoreScene (the two factories are the same).
    static lge::Scene* createScene();
    static lge::Scene* scene();
    static MoreScene* create();

    // Leaves the screen (start, close, Back).
    void leave();

    // What the screen shows (tests read them).
    _IconInfo iconList[MoreManager::kIconsShown];
    _MoreEtcImgInfo etcInfo;
    int shownIcons = 0;

  private:
    MoreScene() = default;
    bool init();
    void buildGrid(float s, float width, float height);
    void buildButtons(float s, float width, float height);

    lge::EventListenerKeyboard* keyListener_ = nullptr;
    bool leaving_ = false;
};

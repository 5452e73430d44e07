// AgreeLayer: the terms and privacy agreement screen of Korean devices.
#pragma once

#include "engine/runtime/Events.h"
#include "engine/scene/Scene.h"

namespace lge {
class EventListenerKeyboard;
class MenuItem;
class Sprite;
}  // namespace lge

// The agreement screen: two rows to check (terms, privacy) with links to their pages and an
// OK button enabled only while both are checked. OK records the agreement and goes on as the
// launch would have; the Back key ends the application.
class AgreeLayer : public lge::Layer {
  public:
    static constexpr const char* kBoard = "agree/Board.png";
    static constexpr const char* kInBoard = "agree/InBoard.png";
    static constexpr const char* kServiceRow = "agree/CheckButton_Service.png";
    static constexpr const char* kPrivacyRow = "agree/CheckButton_Privacy.png";
    static constexpr const char* kLink = "agree/LinkButton.png";
    static constexpr const char* kOk = "agree/OkButton.png";
    static constexpr const char* kCheck = "agree/Check.png";

    // Item tags of the screen's menu.
    static constexpr int kTagServiceRow = 0;
    static constexpr int kTagPrivacyRow = 1;
    static constexpr int kTagServiceLink = 2;
    static constexpr int kTagPrivacyLink = 3;
    static constexpr int kTagOk = 4;

    // A new scene holding one agreement screen.
    static lge::Scene* createScene();
    static AgreeLayer* create();

    // Every item of the screen's menu lands here; `item` tells which by its tag.
    void cb_button_touched(lge::Ref* item);

    bool serviceChecked = false;
    bool privacyChecked = false;

  private:
    AgreeLayer() = default;
    bool init();
    // The Back key: ends the game, as declining the agreement does.
    void onBackKey();
    void refreshOk();

    lge::Sprite* board_ = nullptr;
    lge::Sprite* serviceCheck_ = nullptr;
    lge::Sprite* privacyCheck_ = nullptr;
    lge::MenuItem* okItem_ = nullptr;
    lge::EventListenerKeyboard* keyListener_ = nullptr;
    bool left_ = false;
};

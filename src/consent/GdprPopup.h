// GdprPopup: the GDPR consent dialog in its three forms.
#pragma once

#include <functional>
#include <string>

#include "engine/scene/Scene.h"

namespace lge {
class EventListenerKeyboard;
class MenuItem;
class Node;
}  // namespace lge

// The dialog's form.
enum GdprPopupBtnType {
    GDPR_FIRST = 0,     // first consent: the notice and one agree button
    GDPR_REVIEW = 1,    // review from the options: agree and disagree
    GDPR_WITHDRAW = 2,  // what withdrawing means: yes and no
};

// The consent dialog, drawn from the sprite sheet "pList/gdpr.plist". Agreeing stores the
// consent and closes it; on the first form "no" and the Back key end the application; on
// the review form disagreeing shows the withdrawal notice, whose "yes" withdraws consent and
// ends the application. The Back key never gives consent.
class GdprPopup : public lge::Layer {
  public:
    // The English sheet; each other puzzle language has "pList/gdpr_<code>.plist" with the
    // same frames in its own words.
    static constexpr const char* kSheet = "pList/gdpr.plist";
    static constexpr uint8_t kDimAlpha = 204;
    static constexpr float kEndDelay = 0.3f;
    static constexpr int kOverMenuZ = 1000;

    using CloseAction = std::function<void()>;

    // A new dialog of `form`; `onClose` runs when it closes without ending the application.
    // The caller adds it to a scene.
    static GdprPopup* CreateLayer(int form, CloseAction onClose);

    // Opens the review form over the options panel `panel` (on top of its scene); `onClosed`
    // runs when the dialog closes. The main menu's GDPR entry calls it.
    static void openReview(lge::Node* panel, CloseAction onClosed);

    void OnClick_Yes();
    void OnClick_No();
    void OnClick_LearnMore();
    // The Back key's action, by form.
    void OnClick_Cancle();

    // The sheet drawn for an interface language (English for a language without its own).
    static std::string sheetForLanguage(int uiLanguage);

    int form() const { return form_; }
    // Shows the nodes of `form`, hides the others.
    void showForm(int form);

  private:
    GdprPopup() = default;
    bool init(int form, CloseAction onClose);
    lge::MenuItem* button(const char* frame, const char* name, float x, float y,
                          void (GdprPopup::*action)());
    void close();
    void endApplication();

    int form_ = GDPR_FIRST;
    CloseAction onClose_;
    lge::Node* root_ = nullptr;
    lge::Node* gdprTitle_ = nullptr;
    lge::Node* noticeTitle_ = nullptr;
    lge::MenuItem* agreeA_ = nullptr;
    lge::MenuItem* agreeB_ = nullptr;
    lge::MenuItem* disagree_ = nullptr;
    lge::MenuItem* yes_ = nullptr;
    lge::MenuItem* no_ = nullptr;
    lge::EventListenerKeyboard* keyListener_ = nullptr;
    bool finished_ = false;
};

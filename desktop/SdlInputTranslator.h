// SdlInputTranslator: window events as the phone's kind of input.
#pragma once

#ifdef LG_HAVE_SDL

#include <SDL.h>

#include "engine/core/Geometry.h"
#include "engine/runtime/Events.h"

namespace lge {
class View;
}

// What one SDL event means to the game.
struct HostInput {
    enum class Kind { None, Touch, Key, Resize, Quit, Background, Foreground };
    Kind kind = Kind::None;
    lge::TouchPhase phase = lge::TouchPhase::Began;
    int touchId = 0;
    lge::Vec2 location;  // design coordinates
    lge::KeyCode key = lge::KeyCode::None;
    bool pressed = false;
    int width = 0;  // new window size
    int height = 0;
};

// Turns window events into the phone's kind of input: the left mouse button and the first
// finger on a touch screen are one finger (touch id 0) in design coordinates; Escape and the
// Android Back key are the Back key. Window sizes and mouse positions are in window points,
// the units of the view's frame.
class SdlInputTranslator {
  public:
    static constexpr int kTouchId = 0;

    HostInput translate(const SDL_Event& event, const lge::View& view, int windowWidth,
                        int windowHeight);
    bool isTouching() const { return mouseDown_ || fingerDown_; }

  private:
    bool mouseDown_ = false;
    bool fingerDown_ = false;
    SDL_FingerID finger_ = 0;
};

#endif  // LG_HAVE_SDL

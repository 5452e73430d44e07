// SdlInputTranslator: window events as the phone's kind of input.
#pragma once

#ifdef LG_HAVE_SDL

#include <string>

#include <SDL.h>

#include "engine/core/Geometry.h"
#include "engine/runtime/Events.h"

namespace lge {
class View;
}

// What one SDL event means to the game.
struct HostInput {
    enum class Kind {
        None,
        Touch,
        Key,
        Text,
        Resize,
        Quit,
        Background,
        Foreground,
        ToggleFullscreen
    };
    Kind kind = Kind::None;
    lge::TouchPhase phase = lge::TouchPhase::Began;
    int touchId = 0;
    lge::Vec2 location;  // design coordinates
    lge::KeyCode key = lge::KeyCode::None;
    bool pressed = false;
    std::string text;  // typed text, UTF-8
    int width = 0;     // new window size
    int height = 0;
};

// Turns window events into the phone's kind of input: the left mouse button and the first
// finger on a touch screen are one finger (touch id 0) in design coordinates; Escape and the
// Android Back key are the Back key. Window sizes and mouse positions are in window points;
// points map to the design space through the letterbox the game is shown in (so a point on
// the bands lies outside the design space).
//
// The physical keyboard: typed text (SDL text input, so an input method works) goes to the
// game as text; Backspace, Tab, Shift+Tab, the arrows and Enter as their key codes (Backspace
// and the arrows repeat while held); F11 and Alt+Enter toggle fullscreen; Ctrl+Q and Cmd+Q
// quit. While an input method is composing, the keys are its own.
class SdlInputTranslator {
  public:
    static constexpr int kTouchId = 0;

    HostInput translate(const SDL_Event& event, const lge::View& view, int windowWidth,
                        int windowHeight);
    bool isTouching() const { return mouseDown_ || fingerDown_; }
    bool isComposing() const { return composing_; }

  private:
    HostInput translateKey(const SDL_KeyboardEvent& key);

    bool composing_ = false;
    bool mouseDown_ = false;
    bool fingerDown_ = false;
    SDL_FingerID finger_ = 0;
};

#endif  // LG_HAVE_SDL

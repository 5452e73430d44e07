// Turning SDL window events into touches and keys.
#include "SdlInputTranslator.h"

#ifdef LG_HAVE_SDL

#include "engine/core/Letterbox.h"
#include "engine/runtime/View.h"

namespace {

// Every touch carries the same id, whether it comes from the mouse or a finger, so the game sees a
// single pointer. translate() must therefore never let both be down at once; its two flags see to
// that.
HostInput touch(lge::TouchPhase phase, const lge::Vec2& location) {
    HostInput input;
    input.kind = HostInput::Kind::Touch;
    input.phase = phase;
    input.touchId = SdlInputTranslator::kTouchId;
    input.location = location;
    return input;
}

// The game is letterboxed in the window, so points go through the letterbox, not the
// whole window.
lge::Vec2 toDesign(const lge::View& view, const lge::Vec2& point, int windowWidth,
                   int windowHeight) {
    // The point and the window size must be in the same units, here window points, or the scale
    // and the bands come out wrong.
    return lge::letterboxToDesign(
        point, lge::Size(static_cast<float>(windowWidth), static_cast<float>(windowHeight)),
        view.getDesignResolutionSize());
}

// None means the key is not one the game takes as a key code; translateKey() then returns an empty
// input. Letters end up here too, since they arrive separately as SDL_TEXTINPUT.
lge::KeyCode gameKey(SDL_Keycode key, bool shift) {
    switch (key) {
        case SDLK_BACKSPACE:
            return lge::KeyCode::Backspace;
        case SDLK_TAB:
            return shift ? lge::KeyCode::BackTab : lge::KeyCode::Tab;
        case SDLK_LEFT:
            return lge::KeyCode::Left;
        case SDLK_RIGHT:
            return lge::KeyCode::Right;
        case SDLK_UP:
            return lge::KeyCode::Up;
        case SDLK_DOWN:
            return lge::KeyCode::Down;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return lge::KeyCode::Enter;
        default:
            return lge::KeyCode::None;
    }
}

}  // namespace

// The order of the tests matters: window shortcuts first, then Back, then the game's keys. Only
// the last group is held back while an input method composes, so fullscreen, quit and Back still
// get through.
HostInput SdlInputTranslator::translateKey(const SDL_KeyboardEvent& key) {
    HostInput input;
    const bool down = key.type == SDL_KEYDOWN;
    const Uint16 mods = key.keysym.mod;
    const SDL_Keycode code = key.keysym.sym;
    const bool enter = code == SDLK_RETURN || code == SDLK_KP_ENTER;
    // The window's own keys act once, when pressed.
    if ((code == SDLK_F11 || (enter && (mods & KMOD_ALT))) && !(mods & (KMOD_CTRL | KMOD_GUI))) {
        // A repeat or a release still returns here with kind None. With Alt held, Enter going down
        // toggles fullscreen, and neither its repeats nor its release reach the game as Enter.
        if (down && !key.repeat) input.kind = HostInput::Kind::ToggleFullscreen;
        return input;
    }
    if (code == SDLK_q && (mods & (KMOD_CTRL | KMOD_GUI))) {
        if (down && !key.repeat) input.kind = HostInput::Kind::Quit;
        return input;
    }
    // The scancode is compared as well as the keycode, so the physical key counts as Back even
    // where the keyboard layout gives it another symbol.
    if (code == SDLK_ESCAPE || code == SDLK_AC_BACK || key.keysym.scancode == SDL_SCANCODE_ESCAPE ||
        key.keysym.scancode == SDL_SCANCODE_AC_BACK) {
        if (down && key.repeat) return input;  // held down: one press
        input.kind = HostInput::Kind::Key;
        input.key = lge::KeyCode::Back;
        input.pressed = down;
        return input;
    }
    const lge::KeyCode game = gameKey(code, (mods & KMOD_SHIFT) != 0);
    // Presses and releases are both dropped during composition, because Enter, Backspace and the
    // arrows then work on the unfinished text.
    if (game == lge::KeyCode::None || composing_) return input;
    // Deleting and moving go on while the key is held; the others act once.
    const bool repeats = game == lge::KeyCode::Backspace || game == lge::KeyCode::Left ||
                         game == lge::KeyCode::Right || game == lge::KeyCode::Up ||
                         game == lge::KeyCode::Down;
    // Holding Left gives press, press and so on, then one release; holding Enter gives one press
    // and one release.
    if (down && key.repeat && !repeats) return input;
    input.kind = HostInput::Kind::Key;
    input.key = game;
    input.pressed = down;
    return input;
}

// One event gives at most one input, and kind None means there is nothing to do. The touch and
// composing state lives on between calls, so a stream of events has to go through the same
// translator. Only mouse and finger events use the window size.
HostInput SdlInputTranslator::translate(const SDL_Event& event, const lge::View& view,
                                        int windowWidth, int windowHeight) {
    HostInput input;
    switch (event.type) {
        case SDL_QUIT:
            input.kind = HostInput::Kind::Quit;
            break;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    input.kind = HostInput::Kind::Resize;
                    input.width = event.window.data1;
                    input.height = event.window.data2;
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                    input.kind = HostInput::Kind::Background;
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                    input.kind = HostInput::Kind::Foreground;
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    // A finger that leaves with the focus never comes up: the touch is over.
                    if (isTouching()) {
                        // With both flags cleared, a motion or release that arrives late finds no
                        // open touch and gives nothing, so Cancelled is the last the game hears of
                        // it. The location sent with it is just a zero point.
                        mouseDown_ = fingerDown_ = false;
                        input = touch(lge::TouchPhase::Cancelled, lge::Vec2());
                    }
                    break;
                default:
                    break;
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEMOTION: {
            // Touch screens also send mouse events; the finger events below count instead.
            if (event.type == SDL_MOUSEMOTION ? event.motion.which == SDL_TOUCH_MOUSEID
                                              : event.button.which == SDL_TOUCH_MOUSEID)
                break;
            // A finger already down keeps the pointer until it lifts; a mouse press meanwhile
            // leaves mouseDown_ false, so its release is dropped too.
            if (fingerDown_) break;
            const int x = event.type == SDL_MOUSEMOTION ? event.motion.x : event.button.x;
            const int y = event.type == SDL_MOUSEMOTION ? event.motion.y : event.button.y;
            const lge::Vec2 location =
                toDesign(view, lge::Vec2(static_cast<float>(x), static_cast<float>(y)), windowWidth,
                         windowHeight);
            if (event.type == SDL_MOUSEMOTION) {
                // Motion without the left button held is mere hovering, which a touch screen has
                // no match for.
                if (mouseDown_) input = touch(lge::TouchPhase::Moved, location);
            } else if (event.button.button == SDL_BUTTON_LEFT) {
                const bool down = event.type == SDL_MOUSEBUTTONDOWN;
                // This also drops a release without a press, such as the one that follows a touch
                // cancelled by lost focus: down and mouseDown_ are then both false.
                if (down == mouseDown_) break;  // a second press without a release
                mouseDown_ = down;
                input = touch(down ? lge::TouchPhase::Began : lge::TouchPhase::Ended, location);
            }
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // A finger that lands while the button is held is never recorded, so its later motion
            // and lift are ignored even once the button is up.
            if (mouseDown_) break;
            // One finger at a time: the others are ignored until it is lifted.
            if (event.type == SDL_FINGERDOWN) {
                if (fingerDown_) break;
                fingerDown_ = true;
                finger_ = event.tfinger.fingerId;
            } else if (!fingerDown_ || event.tfinger.fingerId != finger_) {
                break;
            }
            // SDL gives finger positions as fractions of the window, so they are scaled to window
            // points first: 0.5 across a window 800 wide becomes 400.
            const lge::Vec2 location =
                toDesign(view,
                         lge::Vec2(event.tfinger.x * static_cast<float>(windowWidth),
                                   event.tfinger.y * static_cast<float>(windowHeight)),
                         windowWidth, windowHeight);
            lge::TouchPhase phase = lge::TouchPhase::Moved;
            if (event.type == SDL_FINGERDOWN) phase = lge::TouchPhase::Began;
            if (event.type == SDL_FINGERUP) {
                phase = lge::TouchPhase::Ended;
                // finger_ keeps its old id, which does no harm because it is compared only while
                // fingerDown_ is set.
                fingerDown_ = false;
            }
            input = touch(phase, location);
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            input = translateKey(event.key);
            break;
        case SDL_TEXTEDITING:
            // An empty editing text means that the composition is over or was given up, so the
            // keys go back to the game.
            composing_ = event.edit.text[0] != '\0';
            break;
        case SDL_TEXTINPUT:
            // Committed text ends the composition, so the next key counts without waiting for an
            // empty editing event.
            composing_ = false;
            input.kind = HostInput::Kind::Text;
            input.text = event.text.text;
            break;
        default:
            break;
    }
    return input;
}

#endif  // LG_HAVE_SDL

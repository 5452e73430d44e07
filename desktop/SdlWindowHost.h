// SdlWindowHost: shows the game in a window or in an off-screen picture.
#pragma once

#ifdef LG_HAVE_SDL

#include <memory>
#include <string>

#include <SDL.h>

#include "SdlInputTranslator.h"
#include "WindowState.h"
#include "engine/core/Geometry.h"

namespace lge {
class Scene;
class SdlFontLibrary;
class SdlOffscreenCanvas;
class SdlRenderer;
}  // namespace lge

class AppDelegate;
struct DesktopOptions;

// Shows the game on the desktop: a resizable window played with the mouse and keyboard, the
// game letterboxed in it with sky-coloured bands (never stretched), drawn at the display's
// pixel density; F11 and Alt+Enter toggle fullscreen, and the size and fullscreen state are
// kept in the save folder for the next run. Or,
// for screenshots on a machine without a display, an off-screen picture drawn by the software
// renderer while the program's own loop runs the frames.
//
// With a screenshot folder, a PNG of the screen is written for every scene the game changes
// to (once its transition is over and it has drawn a few frames), for every popup that opens
// on it ("012-PlayScene-failure.png", once it has popped in; the clear screen once its badge
// and buttons have grown in, never before: one that has not appeared when its scene leaves or
// the run ends gets no picture) and one at the end; with
// `screenshotAfterPopups`, also one of the scene once a popup on it has closed
// ("013-PlayScene-after-failure.png", a popup giving way to another does not count).
class SdlWindowHost {
  public:
    enum class Mode { None, Window, Offscreen };
    // Frames a new scene draws, after its transition, before its screenshot.
    static constexpr int kSettleFrames = 20;
    // Off-screen, while a picture is due, one frame in this many is drawn.
    static constexpr int kOffscreenDrawEvery = 4;

    SdlWindowHost(const DesktopOptions& options, AppDelegate& app);
    ~SdlWindowHost();
    SdlWindowHost(const SdlWindowHost&) = delete;
    SdlWindowHost& operator=(const SdlWindowHost&) = delete;

    // Before the launch entry: opens a window when one is wanted and a display is there, else
    // an off-screen picture when screenshots are wanted, else nothing (the null renderer
    // stays). Installs the view, the renderer, the font metrics, the sound and the
    // screenshot hook. Returns the mode it opened.
    Mode open();
    Mode mode() const { return mode_; }

    // The window's frame loop with real frame times, until the window is closed, the
    // director ends or the game time of --seconds has passed. Returns the exit status.
    int runWindow();
    // After each frame of the autoplay bot, which runs the frames itself in 1/60 s steps as
    // headless: the window's own events are handled (closing, resizing, fullscreen; the
    // player's touches and keys are not, the bot plays), and the frame is held to its real
    // length. False once the window is to close.
    bool afterBotFrame();
    // The last screenshot and the memory report; hands the engine back its null renderer.
    void finish();

    // One window event, as the frame loop handles it (tests send synthetic ones).
    void handleEvent(const SDL_Event& event);
    // Whether a quit was asked for (the window closed, Ctrl+Q, Cmd+Q).
    bool quitRequested() const { return quit_; }
    // Fullscreen on the window's display (F11, Alt+Enter, --fullscreen), or back to the
    // window's size; false when the window cannot change.
    bool setFullscreen(bool on);
    bool isFullscreen() const { return fullscreen_; }
    // What "window.json" keeps: the size out of fullscreen and the fullscreen state. It is
    // written when fullscreen changes and at the end.
    WindowState windowState() const;
    SDL_Window* window() const { return window_; }

    // Where the game stands in a window of this size (points, origin top left): the design
    // shape, as large as fits, centred; the rest are the sky-coloured bands.
    static lge::Rect gameArea(int windowWidth, int windowHeight);

    // "007-PlayScene.png"
    static std::string screenshotFileName(int index, const std::string& sceneName);
    // The class name a player would recognise: the scene's, or its first layer's.
    static std::string sceneName(const lge::Scene* scene);
    // The popup or panel on top of the play scene or the main menu ("clear", "failure",
    // "shop", "pause", ...), empty when none is.
    static std::string popupName(const lge::Scene* scene);

  private:
    // Whether the popup a picture is waiting for has finished appearing on the scene (only
    // the clear screen takes time; empty: the bare scene, always there).
    static bool popupReady(const lge::Scene* scene, const std::string& popup);
    // Takes the picture that is waiting, if any: at once when `dueNow`, else (its scene is
    // leaving or the run ends) only if its popup has appeared.
    void takePendingShot(bool dueNow);
    bool openWindow();
    bool openOffscreen();
    // Shrinks the window to fit the display's usable area, keeping its shape.
    void fitToDisplay();
    void attachToEngine();
    void onSceneChanged(lge::Scene* scene);
    void onFrameEnd();
    void takeScreenshot(const std::string& name);

    const DesktopOptions& options_;
    AppDelegate& app_;
    Mode mode_ = Mode::None;
    int width_;  // the window (or off-screen picture) asked for
    int height_;
    int windowedWidth_;  // the last size out of fullscreen
    int windowedHeight_;
    bool videoStarted_ = false;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* windowRenderer_ = nullptr;
    bool vsync_ = false;
    uint64_t lastBotFrame_ = 0;  // performance counter at the end of the bot's last frame
    std::shared_ptr<lge::SdlFontLibrary> fonts_;
    std::unique_ptr<lge::SdlRenderer> renderer_;
    std::unique_ptr<lge::SdlOffscreenCanvas> canvas_;
    SdlInputTranslator input_;
    bool quit_ = false;
    bool fullscreen_ = false;
    bool audioInstalled_ = false;
    bool finished_ = false;

    // Screenshots.
    int shotIndex_ = 0;
    std::string pendingShot_;    // scene waiting for its picture
    std::string pendingPopup_;   // the popup that picture is of; empty: the bare scene
    bool drawThisFrame_ = true;  // off-screen: the frame running now is drawn
    std::string shownPopup_;     // the popup on screen at the last look
    int pendingFrames_ = 0;
    uint64_t framesSeen_ = 0;
    uint64_t peakUploadedBytes_ = 0;
    uint64_t peakCacheBytes_ = 0;
};

#endif  // LG_HAVE_SDL

// AppDelegate: the engine's entries into the game.
#pragma once

// The engine's entries into the game: launch, background, foreground and screen size.
class AppDelegate {
  public:
    static constexpr const char* kViewName = "LexiGrove";
    static constexpr float kDesignWidth = 720;
    static constexpr float kDesignHeight = 1280;
    static constexpr double kFrameInterval = 1.0 / 60.0;

    // Sets up the display, loads the save files and runs the first scene. Returns true.
    bool applicationDidFinishLaunching();
    // Everything stops: scheduling and actions.
    void applicationDidEnterBackground();
    void applicationWillEnterForeground();
    // The drawing surface changed to (width, height) pixels.
    void applicationScreenSizeChanged(int width, int height);
};

// WindowState: the window's size and fullscreen state, kept between runs.
#pragma once

#include <string>

// The window's size (window points, when not fullscreen) and whether it was fullscreen,
// kept as "window.json" in the save folder so the next run opens the way the last one left.
struct WindowState {
    static constexpr const char* kFileName = "window.json";
    static constexpr int kMinWidth = 90;
    static constexpr int kMinHeight = 160;
    static constexpr int kMaxSide = 16384;

    int width = 0;  // 0: none kept
    int height = 0;
    bool fullscreen = false;

    bool hasSize() const { return width > 0 && height > 0; }

    // Reads "window.json" from `folder`; a missing or malformed file, or a size out of
    // bounds, gives no size (and, malformed, a log line).
    static WindowState load(const std::string& folder);
    // Replaces "window.json" in `folder` atomically; false (logged) when it cannot.
    bool save(const std::string& folder) const;
    std::string toJson() const;
};

// SdlOffscreenCanvas: a picture in memory drawn by the software renderer, with no display.
#pragma once

#include <memory>
#include <string>

#include "engine/backend/sdl/SdlRenderer.h"

namespace lge {

class SdlFontLibrary;

// A picture in memory that the SDL backend draws into with the software renderer: no
// display and no video driver needed. Screenshots on machines without a screen, and tests.
class SdlOffscreenCanvas {
  public:
    // False from `isOpen` (logged) when the surface or the renderer cannot be made.
    SdlOffscreenCanvas(int width, int height, std::shared_ptr<SdlFontLibrary> fonts = nullptr);
    ~SdlOffscreenCanvas();
    SdlOffscreenCanvas(const SdlOffscreenCanvas&) = delete;
    SdlOffscreenCanvas& operator=(const SdlOffscreenCanvas&) = delete;

    bool isOpen() const { return renderer_ != nullptr; }
    int width() const { return width_; }
    int height() const { return height_; }
    // Draws into the canvas; valid while the canvas lives.
    SdlRenderer& renderer() { return *renderer_; }
    // The pixels (ARGB8888) of what was drawn last.
    SDL_Surface* surface() const { return surface_; }
    bool savePng(const std::string& path) { return renderer_ && renderer_->saveFramePng(path); }

  private:
    int width_;
    int height_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* sdlRenderer_ = nullptr;
    std::unique_ptr<SdlRenderer> renderer_;
};

}  // namespace lge

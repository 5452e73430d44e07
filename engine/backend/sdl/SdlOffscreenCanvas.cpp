// Creating the in-memory surface and software renderer of an off-screen canvas.
#include "engine/backend/sdl/SdlOffscreenCanvas.h"

#include "engine/core/Log.h"

namespace lge {

// Makes an ARGB8888 surface, an SDL software renderer that draws into it, and an SdlRenderer on
// top. It stops at the first failure, so renderer_ stays null and isOpen gives false.
SdlOffscreenCanvas::SdlOffscreenCanvas(int width, int height, std::shared_ptr<SdlFontLibrary> fonts)
    : width_(width), height_(height) {
    if (width <= 0 || height <= 0) {
        log("SdlOffscreenCanvas: bad size %dx%d", width, height);
        return;
    }
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface_) sdlRenderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!sdlRenderer_) {
        log("SdlOffscreenCanvas: cannot make a %dx%d software renderer: %s", width, height,
            SDL_GetError());
        return;
    }
    renderer_ = std::make_unique<SdlRenderer>(sdlRenderer_, std::move(fonts));
}

SdlOffscreenCanvas::~SdlOffscreenCanvas() {
    // Goes first: the SdlRenderer's destructor still destroys its target textures, which belong to
    // sdlRenderer_.
    renderer_.reset();
    if (sdlRenderer_) SDL_DestroyRenderer(sdlRenderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

}  // namespace lge

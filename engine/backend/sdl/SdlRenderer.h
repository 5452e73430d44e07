// SdlRenderer: the Renderer that draws the node tree into an SDL_Renderer.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <SDL.h>

#include "engine/render/Renderer.h"

namespace lge {

class SdlFontLibrary;
class SdlTextCache;
struct SdlRenderContext;

// Draws the node tree into an SDL_Renderer: a window's or a software renderer on a surface.
// The design space is stretched to the output on both axes (exact fit), y up, or, letterboxed,
// shown whole and undistorted in the middle of the output with bands of one colour around it
// (nothing is drawn on the bands).
//
// Pictures are decoded (SDL_image) and uploaded the first time they are drawn and hang on
// their Texture's backend slot, so they go when the texture cache lets go of the picture.
// Every quad is two textured triangles, so rotation, non-uniform scale, tint and opacity are
// drawn exactly. Stencil clipping draws the mask and the content into target textures and
// multiplies the content's alpha by the mask's (or its inverse); renderers without custom
// blend modes (the software one) do that multiplication on the CPU.
class SdlRenderer : public Renderer {
  public:
    struct Options {
        // Draw into a texture of the output's size and copy it to the output at the end of
        // the frame, so the last frame can be read back after it was presented (windows).
        bool keepFrame = false;
        // Present the output at the end of every frame (windows).
        bool present = false;
        // Multiply stencils on the CPU even when custom blend modes are there (tests).
        bool forceCpuStencil = false;
    };

    SdlRenderer(SDL_Renderer* renderer, std::shared_ptr<SdlFontLibrary> fonts);
    SdlRenderer(SDL_Renderer* renderer, std::shared_ptr<SdlFontLibrary> fonts,
                const Options& options);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    SDL_Renderer* sdlRenderer() const { return renderer_; }
    const std::shared_ptr<SdlFontLibrary>& fonts() const { return fonts_; }

    void setDesignSize(const Size& size);
    const Size& getDesignSize() const { return designSize_; }
    void setClearColor(const Color4B& color) { clearColor_ = color; }
    // Letterboxed output with bands of `bands` (from the next frame), or stretched again.
    void setLetterbox(bool on, const Color4B& bands = Color4B(0, 0, 0, 255)) {
        letterbox_ = on;
        bandColor_ = bands;
    }
    bool isLetterboxed() const { return letterbox_; }
    // Where the design space lies on the output, in pixels, as of the last frame begun.
    const SDL_Rect& designArea() const { return area_; }
    // Called at the end of every frame, after drawing and before presenting; also for frames
    // that were skipped.
    void setFrameEndCallback(std::function<void()> callback) { frameEnd_ = std::move(callback); }
    // While set, frames are not drawn at all (the last one drawn stays): an off-screen run
    // that only wants some frames as pictures need not pay for the others.
    void setSkipFrames(bool skip) { skipFrames_ = skip; }
    bool isSkippingFrames() const { return skipFrames_; }

    // Output size in pixels, as of the last frame begun.
    int outputWidth() const { return outputWidth_; }
    int outputHeight() const { return outputHeight_; }
    // Whether stencils are multiplied with custom blend modes (else on the CPU).
    bool usesBlendModeStencil() const { return blendModeStencil_; }

    // The last frame drawn, as ARGB8888 pixels (the caller frees the surface); nullptr when
    // there is none.
    SDL_Surface* readFrame();
    // The last frame drawn as a PNG file; false (logged) when it cannot be written.
    bool saveFramePng(const std::string& path);

    // Pictures uploaded by this renderer and still alive, and their decoded size.
    size_t uploadedTextureCount() const;
    uint64_t uploadedTextureBytes() const;
    const SdlTextCache& textCache() const { return *textCache_; }

    // ---- Renderer ---------------------------------------------------------------------------
    void beginFrame() override;
    void endFrame() override;
    void drawTexture(const Texture* texture, const Rect& textureRect, bool rotated,
                     const AffineTransform& transform, const Size& size,
                     const Color4B& tint) override;
    void drawSolidRect(const AffineTransform& transform, const Size& size,
                       const Color4B& color) override;
    void drawText(const std::string& text, const std::string& font, float fontSize,
                  const AffineTransform& transform, const Size& box, int alignment,
                  const Color4B& color) override;
    void pushClipRect(const AffineTransform& transform, const Size& size) override;
    void popClipRect() override;
    void beginStencil(bool inverted, float alphaThreshold) override;
    void endStencilBeginContent() override;
    void endClipping() override;

  private:
    struct Clip {
        SDL_Rect rect{0, 0, 0, 0};
        bool empty = false;
    };
    struct StencilLevel {
        bool inverted = false;
        float threshold = 1;
        bool drawingMask = true;
        SDL_Texture* previousTarget = nullptr;
        SDL_Texture* mask = nullptr;
        SDL_Texture* content = nullptr;
    };
    struct TargetPair {
        SDL_Texture* mask = nullptr;
        SDL_Texture* content = nullptr;
    };

    SDL_FPoint toPixels(const Vec2& design) const;
    // The uploaded picture (or, while a stencil mask with a threshold is drawn, its
    // thresholded copy); nullptr when it cannot be shown.
    SDL_Texture* textureFor(const Texture* texture, int* width, int* height, bool* opaque);
    void drawQuad(SDL_Texture* texture, const SDL_FPoint uv[4], const AffineTransform& transform,
                  const Size& size, const Color4B& color);
    void setTarget(SDL_Texture* target);
    void applyClip();
    void clearTarget(const Color4B& color);
    TargetPair& targetsForDepth(size_t depth);
    void releaseTargets();
    void multiplyOnCpu(const StencilLevel& level);
    bool stencilThresholdActive() const;

    SDL_Renderer* renderer_;
    std::shared_ptr<SdlFontLibrary> fonts_;
    Options options_;
    std::shared_ptr<SdlRenderContext> context_;
    std::unique_ptr<SdlTextCache> textCache_;
    Size designSize_{720, 1280};
    Color4B clearColor_{0, 0, 0, 255};
    bool letterbox_ = false;
    Color4B bandColor_{0, 0, 0, 255};
    SDL_Rect area_{0, 0, 0, 0};
    int outputWidth_ = 0;
    int outputHeight_ = 0;
    float scaleX_ = 1;
    float scaleY_ = 1;
    uint64_t frame_ = 0;
    bool frameOpen_ = false;
    bool skipFrames_ = false;
    bool frameSkipped_ = false;
    bool blendModeStencil_ = false;
    bool softwareRenderer_ = false;
    SDL_BlendMode eraseMode_ = SDL_BLENDMODE_INVALID;
    SDL_BlendMode keepMode_ = SDL_BLENDMODE_INVALID;
    SDL_BlendMode premultipliedMode_ = SDL_BLENDMODE_INVALID;

    SDL_Texture* canvas_ = nullptr;
    SDL_Texture* currentTarget_ = nullptr;
    std::vector<Clip> clips_;
    std::vector<StencilLevel> stencils_;
    std::vector<TargetPair> targetPool_;
    SDL_Texture* cpuComposite_ = nullptr;
    std::vector<uint32_t> cpuMask_;
    std::vector<uint32_t> cpuContent_;
    std::function<void()> frameEnd_;
};

}  // namespace lge

// Renderer: what the node tree asks of a drawing backend.
#pragma once

#include <string>

#include "engine/core/Geometry.h"

namespace lge {

class Texture;

// What the node tree asks of a drawing backend. Transforms map node space to design space
// (720 x 1280, origin lower left); the backend maps design space to its pixels.
class Renderer {
  public:
    virtual ~Renderer() = default;

    virtual void beginFrame() {}
    virtual void endFrame() {}

    // A texture region drawn into the rectangle (0,0)-(size) of node space.
    virtual void drawTexture(const Texture* texture, const Rect& textureRect, bool rotated,
                             const AffineTransform& transform, const Size& size,
                             const Color4B& tint) = 0;
    virtual void drawSolidRect(const AffineTransform& transform, const Size& size,
                               const Color4B& color) = 0;
    // Text already laid out by the label: one line at a baseline-free box (0,0)-(size).
    virtual void drawText(const std::string& text, const std::string& font, float fontSize,
                          const AffineTransform& transform, const Size& box, int alignment,
                          const Color4B& color) = 0;

    // Clipping to a rectangle in node space (scroll views); nested clips intersect.
    virtual void pushClipRect(const AffineTransform& transform, const Size& size) = 0;
    virtual void popClipRect() = 0;

    // Stencil clipping: what is drawn between begin and end of the stencil forms the mask;
    // content drawn until `endClipping` shows inside the mask (or outside when inverted).
    virtual void beginStencil(bool inverted, float alphaThreshold) = 0;
    virtual void endStencilBeginContent() = 0;
    virtual void endClipping() = 0;
};

// Draws nothing; counts what it was asked so tests can tell a frame was visited.
class NullRenderer : public Renderer {
  public:
    void drawTexture(const Texture*, const Rect&, bool, const AffineTransform&, const Size&,
                     const Color4B&) override {
        ++textureDraws;
    }
    void drawSolidRect(const AffineTransform&, const Size&, const Color4B&) override {
        ++rectDraws;
    }
    void drawText(const std::string&, const std::string&, float, const AffineTransform&,
                  const Size&, int, const Color4B&) override {
        ++textDraws;
    }
    void pushClipRect(const AffineTransform&, const Size&) override { ++clipDepth; }
    void popClipRect() override { --clipDepth; }
    void beginStencil(bool, float) override { ++stencilDepth; }
    void endStencilBeginContent() override {}
    void endClipping() override { --stencilDepth; }

    long textureDraws = 0;
    long rectDraws = 0;
    long textDraws = 0;
    int clipDepth = 0;
    int stencilDepth = 0;
};

}  // namespace lge

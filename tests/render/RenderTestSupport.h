// Shared set-up of the render tests: off-screen canvases and reference pictures.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/backend/sdl/SdlFontLibrary.h"
#include "engine/backend/sdl/SdlOffscreenCanvas.h"
#include "engine/core/Geometry.h"

namespace lge {
class Node;
}

namespace rendertest {

// No window and no sound card in CI: SDL gets its off-screen video and dummy audio drivers.
void useHeadlessDrivers();
std::string fixtureDir();

struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;  // ARGB8888, rows top to bottom

    static Image fromSurface(const SDL_Surface* surface);
    static Image load(const std::string& path);  // empty image when unreadable
    bool save(const std::string& path) const;
    uint32_t at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
    bool empty() const { return pixels.empty(); }
};

struct ImageDiff {
    bool sameSize = false;
    size_t differing = 0;  // pixels with a channel off by more than the tolerance
    int maxDelta = 0;
    int firstX = -1;
    int firstY = -1;
};
ImageDiff compareImages(const Image& a, const Image& b, int tolerance);

// Per-channel tolerance and the share of pixels allowed beyond it (edges drawn a pixel apart
// by another renderer or font version).
constexpr int kChannelTolerance = 40;
constexpr double kAllowedShare = 0.004;

// Compares with tests/fixtures/render/expected/<name>.png. With LG_WRITE_RENDER_REFERENCES=1
// in the environment the reference is (re)written instead. A mismatch leaves the picture
// drawn beside the test's temporary files for a look.
void expectMatchesReference(const Image& actual, const std::string& name);
void expectSimilar(const Image& actual, const Image& expected, const std::string& what);

// Draws node trees on a 360 x 640 software canvas (half the design size) with real fonts.
class RenderTest : public ::testing::Test {
  public:
    // A scene-sized node with a dark grey backdrop, the start of every test picture.
    static lge::Node* backdrop();

  protected:
    static constexpr int kWidth = 360;
    static constexpr int kHeight = 640;

    void SetUp() override;
    void TearDown() override;

    // One frame of `root` (the tree is released afterwards unless kept elsewhere).
    Image render(lge::Node* root);
    Image renderWith(lge::SdlRenderer& renderer, lge::Node* root);

    std::shared_ptr<lge::SdlFontLibrary> fonts_;
    std::unique_ptr<lge::SdlOffscreenCanvas> canvas_;
    std::string oldDataRoot_;
};

}  // namespace rendertest

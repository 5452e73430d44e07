// The letterboxed output: the design space whole and undistorted, bands of one colour around.
#include <cstdlib>

#include "RenderTestSupport.h"
#include "engine/backend/sdl/SdlRenderer.h"
#include "engine/core/Letterbox.h"
#include "engine/scene/Scene.h"

namespace rendertest {
namespace {

constexpr uint32_t kBand = 0xFFB3E0ED;  // the sky colour (179, 224, 237)
constexpr uint32_t kGame = 0xFF3C3C46;  // the backdrop
constexpr uint32_t kMark = 0xFFFF0000;

int widthOfRun(const Image& image, int y, uint32_t colour) {
    int count = 0;
    for (int x = 0; x < image.width; ++x) count += image.at(x, y) == colour;
    return count;
}

int heightOfRun(const Image& image, int x, uint32_t colour) {
    int count = 0;
    for (int y = 0; y < image.height; ++y) count += image.at(x, y) == colour;
    return count;
}

class Letterbox : public RenderTest {};

TEST_F(Letterbox, TheGameKeepsItsShapeInAnyWindowAndNothingDrawsOnTheBands) {
    struct Case {
        int width, height;  // output pixels
        int left, top;      // where the game starts
        int gameWidth, gameHeight;
    };
    const Case cases[] = {
        {540, 960, 0, 0, 540, 960},        // the game's own shape: no bands
        {1000, 960, 230, 0, 540, 960},     // wide: bands left and right
        {540, 1200, 0, 120, 540, 960},     // tall: bands above and below
        {1080, 2400, 0, 240, 1080, 1920},  // a dense display, twice the pixels
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        lge::SdlOffscreenCanvas canvas(c.width, c.height, fonts_);
        ASSERT_TRUE(canvas.isOpen());
        lge::SdlRenderer& renderer = canvas.renderer();
        renderer.setLetterbox(true, lge::Color4B(179, 224, 237, 255));
        lge::Node* root = backdrop();
        // A 100 x 100 square in the middle, and one reaching off the design space to the left.
        lge::ColorLayer* square = lge::ColorLayer::create(lge::Color4B(255, 0, 0, 255), 100, 100);
        square->setPosition(310, 590);
        root->addChild(square);
        lge::ColorLayer* outside = lge::ColorLayer::create(lge::Color4B(255, 0, 0, 255), 400, 50);
        outside->setPosition(-300, 100);
        root->addChild(outside);
        const Image image = renderWith(renderer, root);
        ASSERT_EQ(image.width, c.width);

        const SDL_Rect& area = renderer.designArea();
        EXPECT_EQ(area.x, c.left);
        EXPECT_EQ(area.y, c.top);
        EXPECT_EQ(area.w, c.gameWidth);
        EXPECT_EQ(area.h, c.gameHeight);
        // Bands in the sky colour, the game inside them.
        if (c.left > 0) {
            EXPECT_EQ(image.at(c.left - 1, c.height / 2), kBand);
            EXPECT_EQ(image.at(c.width - c.left, c.height / 2), kBand);
        }
        if (c.top > 0) {
            EXPECT_EQ(image.at(c.width / 2, c.top - 1), kBand);
            EXPECT_EQ(image.at(c.width / 2, c.height - c.top), kBand);
        }
        EXPECT_EQ(image.at(c.left, c.top), kGame);
        EXPECT_EQ(image.at(c.left + c.gameWidth - 1, c.top + c.gameHeight - 1), kGame);
        // The square is square, of the size the game's scale gives it.
        const int side = 100 * c.gameWidth / 720;
        const int middleX = c.left + c.gameWidth / 2, middleY = c.top + c.gameHeight / 2;
        EXPECT_NEAR(widthOfRun(image, middleY, kMark), side, 1);
        EXPECT_NEAR(heightOfRun(image, middleX, kMark), side, 1);
        // What lies left of the design space is cut at its edge.
        const int outsideY = c.top + c.gameHeight - (125 * c.gameHeight / 1280);
        EXPECT_NEAR(widthOfRun(image, outsideY, kMark), 100 * c.gameWidth / 720, 1);
    }
}

TEST(LetterboxMaths, APointOfTheWindowAndItsPixelOnADenseDisplayMeanOneDesignPoint) {
    // Mouse points count window points, the renderer counts pixels; at twice the density the
    // pixel of a design point is twice its window point.
    const lge::Size design(720, 1280);
    const lge::Size points(500, 480), pixels(1000, 960);
    for (const lge::Vec2& point : {lge::Vec2(115, 0), lge::Vec2(250, 240), lge::Vec2(384, 479)}) {
        const lge::Vec2 fromPoints = lge::letterboxToDesign(point, points, design);
        const lge::Vec2 fromPixels = lge::letterboxToDesign(point * 2, pixels, design);
        EXPECT_NEAR(fromPoints.x, fromPixels.x, 1e-3);
        EXPECT_NEAR(fromPoints.y, fromPixels.y, 1e-3);
    }
    // A surface of no size has no letterbox to speak of.
    const lge::Rect none = lge::letterboxRect(lge::Size(0, 0), design);
    EXPECT_EQ(none.size.width, 0);
    EXPECT_EQ(lge::letterboxRect(lge::Size(300, 200), lge::Size(0, 0)).size.width, 300);
}

}  // namespace
}  // namespace rendertest

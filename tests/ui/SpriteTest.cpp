// Sprites: pictures, sheet frames, missing pictures and nine-slice scaling.
#include "engine/ui/Sprite.h"

#include "UiTestSupport.h"

using namespace lge;
using uitest::RecordingRenderer;

namespace {

// Checks Sprite and Scale9Sprite from two sides: what the getters report after creation, and what
// reaches the renderer when the running scene is drawn. Where drawing matters, a test adds the
// sprite to the fixture's scene, calls drawInto with a RecordingRenderer and reads back the
// texture calls. The expected numbers depend on the fixture pictures, such as the 80 x 40 button.
// Positions count upwards from the bottom, while source rectangles count from the picture's top.
class SpriteTest : public uitest::UiTest {};

TEST_F(SpriteTest, TakesItsSizeAndNameFromThePicture) {
    struct Case {
        std::string file;
        Size size;
    };
    for (const Case& c :
         {Case{"ingame/button.png", {80, 40}}, Case{"ingame/bar.webp", {200, 20}}}) {
        Sprite* sprite = Sprite::create(c.file);
        EXPECT_TRUE(sprite->hasPicture()) << c.file;
        EXPECT_EQ(sprite->getContentSize(), c.size) << c.file;
        EXPECT_EQ(sprite->getPictureName(), c.file);
        EXPECT_EQ(sprite->getTextureFile(), c.file);
        EXPECT_EQ(sprite->getAnchorPoint(), Vec2(0.5f, 0.5f));
    }
}

TEST_F(SpriteTest, ShowsASheetFrameByName) {
    // The sheet must be loaded first, because createWithSpriteFrameName looks the name up among
    // the frames already in the cache.
    ASSERT_EQ(SpriteFrameCache::getInstance().addSpriteFramesWithFile("sheets/ui.plist"), 1u);
    Sprite* sprite = Sprite::createWithSpriteFrameName("key.png");
    scene->addChild(sprite);
    EXPECT_EQ(sprite->getPictureName(), "key.png");
    EXPECT_EQ(sprite->getSpriteFrameName(), "key.png");
    EXPECT_EQ(sprite->getContentSize(), Size(30, 20));

    RecordingRenderer renderer;
    drawInto(renderer);
    const auto draws = renderer.ofKind("texture");
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].rect, Rect(0, 0, 30, 20));
    // The draw gets the whole 64-pixel-wide sheet as its texture; only the 30 x 20 rectangle picks
    // out the frame.
    EXPECT_EQ(draws[0].texture->getPixelsWide(), 64u);

    // Switching to a file forgets the frame.
    sprite->setTexture("ingame/button.png");
    EXPECT_EQ(sprite->getPictureName(), "ingame/button.png");
    EXPECT_EQ(sprite->getSpriteFrameName(), "");
    EXPECT_EQ(sprite->getContentSize(), Size(80, 40));
}

TEST_F(SpriteTest, AMissingPictureIsLoggedOnceAndDrawsNothing) {
    Sprite* first = Sprite::create("ingame/nothing_here.webp");
    Sprite* second = Sprite::create("ingame/nothing_here.webp");
    Sprite* frame = Sprite::createWithSpriteFrameName("no_such_frame.png");
    Sprite* frameAgain = Sprite::createWithSpriteFrameName("no_such_frame.png");
    for (Sprite* sprite : {first, second, frame, frameAgain}) {
        scene->addChild(sprite);
        EXPECT_FALSE(sprite->hasPicture());
        EXPECT_EQ(sprite->getContentSize(), Size(0, 0));
    }
    // What was asked for is still known, for whoever looks at the screen.
    EXPECT_EQ(first->getPictureName(), "ingame/nothing_here.webp");
    EXPECT_EQ(frame->getPictureName(), "no_such_frame.png");
    // Two sprites asked for the same file, yet one line is expected. SetUp resets ReportOnce, so
    // earlier tests cannot use up that line.
    EXPECT_EQ(logCount("nothing_here.webp"), 1u);
    EXPECT_EQ(logCount("no_such_frame.png"), 1u);

    RecordingRenderer renderer;
    drawInto(renderer);
    // The second draw shows that a missing picture stays silent on later frames too.
    drawInto(renderer);
    EXPECT_TRUE(renderer.calls.empty());
    EXPECT_EQ(logCount("nothing_here.webp"), 1u);
}

TEST_F(SpriteTest, DrawsWithItsDisplayedColourAndFlips) {
    Node* parent = Node::create();
    // The child sprite keeps its own full opacity, so the 128 in the expected colour can only come
    // down from the parent through this switch.
    parent->setCascadeOpacityEnabled(true);
    parent->setOpacity(128);
    Sprite* sprite = Sprite::create("ingame/button.png");
    sprite->setColor(Color3B(166, 166, 166));
    sprite->setPosition(100, 100);
    sprite->setFlippedX(true);
    parent->addChild(sprite);
    scene->addChild(parent);

    RecordingRenderer renderer;
    drawInto(renderer);
    const auto draws = renderer.ofKind("texture");
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].color, Color4B(166, 166, 166, 128));
    EXPECT_EQ(draws[0].size, Size(80, 40));
    // Mirrored: the picture's left edge lands on the sprite's right edge.
    const Vec2 left = draws[0].transform.apply(Vec2(0, 0));
    const Vec2 right = draws[0].transform.apply(Vec2(80, 0));
    // Centred on x = 100 and 80 wide, the sprite spans 60 to 140; flipped, the picture's x = 0
    // lands on 140. The vertical axis is not flipped, so y is 100 - 20 = 80.
    EXPECT_FLOAT_EQ(left.x, 140);
    EXPECT_FLOAT_EQ(right.x, 60);
    EXPECT_FLOAT_EQ(left.y, 80);
}

TEST_F(SpriteTest, NineSliceKeepsTheCornersAndStretchesTheMiddle) {
    // The rectangle is the stretchable middle. In an 80 x 40 picture it leaves caps of 10 on every
    // side: 80 - 10 - 60 = 10 and 40 - 10 - 20 = 10.
    Scale9Sprite* sprite = Scale9Sprite::create("ingame/button.png", Rect(10, 10, 60, 20));
    EXPECT_EQ(sprite->getContentSize(), Size(80, 40));
    sprite->setPreferredSize(Size(200, 100));
    // A zero anchor puts the lower left corner on the scene's origin, so the positions below can
    // be read as offsets within the sprite.
    sprite->setAnchorPoint(Vec2());
    scene->addChild(sprite);

    RecordingRenderer renderer;
    drawInto(renderer);
    const auto pieces = renderer.ofKind("texture");
    ASSERT_EQ(pieces.size(), 9u);
    // Top-left corner: the picture's first 10 x 10 pixels, drawn 10 x 10 at the top left.
    EXPECT_EQ(pieces[0].rect, Rect(0, 0, 10, 10));
    EXPECT_EQ(pieces[0].size, Size(10, 10));
    EXPECT_EQ(pieces[0].transform.apply(Vec2()), Vec2(0, 90));
    // Centre: 60 x 20 pixels stretched to 180 x 80.
    EXPECT_EQ(pieces[4].rect, Rect(10, 10, 60, 20));
    EXPECT_EQ(pieces[4].size, Size(180, 80));
    // Bottom-right corner.
    EXPECT_EQ(pieces[8].rect, Rect(70, 30, 10, 10));
    EXPECT_EQ(pieces[8].transform.apply(Vec2()), Vec2(190, 0));

    // Smaller than both caps: the caps shrink, nothing is drawn inside out.
    sprite->setPreferredSize(Size(10, 10));
    RecordingRenderer small;
    drawInto(small);
    for (const auto& piece : small.ofKind("texture")) {
        EXPECT_GE(piece.size.width, 0);
        EXPECT_GE(piece.size.height, 0);
    }
    // The caps need 20 each way but get 10, which leaves no room for a middle row or column, so
    // four of the nine pieces remain. The count also keeps the loop above from passing on an empty
    // list.
    EXPECT_EQ(small.ofKind("texture").size(), 4u);
}

}  // namespace

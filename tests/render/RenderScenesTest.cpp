// Screenshots of small scenes on the software renderer, against reference pictures.
#include <functional>
#include <string>
#include <vector>

#include "RenderTestSupport.h"
#include "engine/backend/sdl/SdlRenderer.h"
#include "engine/core/Log.h"
#include "engine/platform/SpriteFrame.h"
#include "engine/platform/TextureCache.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/ClippingNode.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "tests/support/TempDirAndLog.h"

namespace rendertest {
namespace {

using lge::Color3B;
using lge::Color4B;
using lge::Node;
using lge::Size;
using lge::Vec2;

// A rectangle that clips what it holds, the way scroll views do.
class ClipBox : public Node {
  public:
    // The box is handed to the release pool, so it lives on only if a parent or an lge::Ptr takes
    // hold of it.
    static ClipBox* create(const Size& size) {
        auto* box = new ClipBox();
        box->autorelease();
        box->setContentSize(size);
        return box;
    }
    // The early return for a hidden box stands before the push, so each push meets its pop. An
    // unbalanced push would go on clipping whatever is drawn after this node.
    void visit(lge::Renderer& renderer, const lge::AffineTransform& parentTransform,
               uint8_t parentOpacity, const Color3B& parentColor) override {
        if (!isVisible()) return;
        // The clip is the box's own content rectangle under its full transform, so it follows the
        // box's position and scale. Node::visit is given the parent's transform, not this product,
        // or the box's own transform would count twice.
        renderer.pushClipRect(parentTransform * getNodeToParentTransform(), getContentSize());
        Node::visit(renderer, parentTransform, parentOpacity, parentColor);
        renderer.popClipRect();
    }
};

// The position places the anchor point, which is the centre unless a caller says otherwise. A
// negative scale mirrors the picture.
lge::Sprite* sprite(const std::string& file, Vec2 position, float scaleX, float scaleY,
                    float rotation = 0, Vec2 anchor = Vec2(0.5f, 0.5f)) {
    lge::Sprite* picture = lge::Sprite::create(file);
    picture->setPosition(position);
    picture->setScale(scaleX, scaleY);
    picture->setRotation(rotation);
    picture->setAnchorPoint(anchor);
    return picture;
}

// Here x and y are the lower left corner, unlike the centre used by sprite() above: a 720 x 1280
// layer at 0, 0 covers the design space.
lge::ColorLayer* layer(Color4B color, float x, float y, float width, float height) {
    lge::ColorLayer* fill = lge::ColorLayer::create(color, width, height);
    fill->setPosition(x, y);
    return fill;
}

// An empty size leaves the text free. With a size, the text is wrapped and aligned inside a box of
// those dimensions, centred on the position.
lge::Label* label(const std::string& text, float size, Vec2 position, Size dimensions = Size(),
                  lge::TextHAlignment alignment = lge::TextHAlignment::Center) {
    lge::Label* words = lge::Label::createWithSystemFont(text, "", size, dimensions, alignment);
    words->setPosition(position);
    return words;
}

// Coloured stripes, so what a stencil lets through is plain to see.
void addStripes(Node* root) {
    const Color4B colors[] = {{230, 120, 40, 255}, {40, 170, 90, 255}, {60, 110, 220, 255}};
    // Nine stripes of 80 make 720, the full design width, and the three colours repeat three
    // times.
    for (int i = 0; i < 9; ++i) root->addChild(layer(colors[i % 3], 80.0f * i, 0, 80, 1280));
}

struct SceneCase {
    const char* name;
    // A function and not a finished tree, because the list of cases is made when the tests are
    // registered, before any fixture has set up the canvas and the data root. Each test builds its
    // own nodes when it runs.
    std::function<Node*()> build;
};
// googletest calls this to name the parameter in its messages. Without it the raw bytes of the
// struct would be printed.
void PrintTo(const SceneCase& scene, std::ostream* out) {
    *out << scene.name;
}

// The list is built on first use, so it does not depend on the order in which globals are
// initialised. The name of a case also picks its reference picture and ends the test's name, so
// renaming a case means renaming its picture.
const std::vector<SceneCase>& sceneCases() {
    static const std::vector<SceneCase> cases = {
        {"sprite_transform",
         [] {
             Node* root = RenderTest::backdrop();
             // Turned, stretched unevenly and held off-centre: each mistake moves pixels.
             root->addChild(sprite("arrow.png", Vec2(360, 700), 5, 3, 30, Vec2(0.25f, 0.75f)));
             root->addChild(sprite("arrow.png", Vec2(160, 250), -3, 3));  // mirrored
             // Anchored at its top right corner: 64 x 32 scaled by 3 and 6 is 192 x 192, which
             // fills x 508 to 700 and y 1068 to 1260, just inside the design space.
             root->addChild(sprite("arrow.png", Vec2(700, 1260), 3, 6, 0, Vec2(1, 1)));
             lge::Sprite* parent = sprite("arrow.png", Vec2(520, 260), 2, 2, -90);
             // The child sits at the parent's top right corner, (64, 32) in the parent's unscaled
             // space. Its scale becomes 0.5 * 2 = 1 and its turn -90 + 45 = -45, so a wrong order
             // of transforms moves it.
             parent->addChild(sprite("arrow.png", Vec2(64, 32), 0.5f, 0.5f, 45));
             root->addChild(parent);
             return root;
         }},
        {"sprite_tint_fade",
         [] {
             Node* root = RenderTest::backdrop();
             // A light ground behind the two faded sprites, which makes blending with what lies
             // below easy to tell from a darker tint.
             root->addChild(layer(Color4B(250, 250, 250, 255), 0, 0, 720, 400));
             lge::Sprite* tinted = sprite("arrow.png", Vec2(360, 950), 6, 6);
             tinted->setColor(Color3B(255, 160, 0));
             root->addChild(tinted);
             lge::Sprite* faded = sprite("arrow.png", Vec2(200, 200), 4, 4);
             faded->setOpacity(100);
             root->addChild(faded);
             // Opacity that cascades from a parent fades the child as well.
             lge::Sprite* parent = sprite("arrow.png", Vec2(520, 200), 4, 4);
             // The opacity set next reaches the child only because of this flag; 128 of 255 leaves
             // both at about half.
             parent->setCascadeOpacityEnabled(true);
             parent->setOpacity(128);
             parent->addChild(sprite("arrow.png", Vec2(32, 60), 0.5f, 0.5f));
             root->addChild(parent);
             return root;
         }},
        {"color_layers",
         [] {
             Node* root = RenderTest::backdrop();
             root->addChild(layer(Color4B(200, 30, 30, 255), 40, 60, 300, 200));
             // Half transparent and drawn second, it overlaps the red layer from 200 to 340 across
             // and 150 to 260 up. The mixed colour there shows both the blending and the drawing
             // order.
             root->addChild(layer(Color4B(30, 200, 30, 128), 200, 150, 400, 400));
             lge::ColorLayer* turned = layer(Color4B(240, 240, 60, 255), 260, 800, 300, 150);
             turned->setRotation(20);  // layers turn about their centre
             root->addChild(turned);
             return root;
         }},
        {"clip_rect",
         [] {
             Node* root = RenderTest::backdrop();
             ClipBox* outer = ClipBox::create(Size(300, 400));
             outer->setPosition(100, 500);
             // The fill reaches past the box on every side, so only the clip can give the visible
             // 300 x 400 its edges. The arrow, 512 long at this scale, is cut in the same way.
             outer->addChild(layer(Color4B(250, 250, 250, 255), -200, -200, 1000, 1000));
             outer->addChild(sprite("arrow.png", Vec2(150, 200), 8, 8, 20));
             // A clip inside a clip shows only where both are.
             ClipBox* inner = ClipBox::create(Size(300, 120));
             // Positions add up, so the inner box covers x 300 to 600 and y 540 to 660. The outer
             // box ends at x = 400, which leaves a visible piece of 100 x 120.
             inner->setPosition(200, 40);
             inner->addChild(layer(Color4B(200, 40, 200, 255), 0, 0, 600, 600));
             outer->addChild(inner);
             root->addChild(outer);
             ClipBox* outside = ClipBox::create(Size(100, 100));
             outside->setPosition(900, 100);  // off screen: its content never shows
             // The offsets cancel the box's position, so this red fill would cover the whole
             // screen if the clip failed.
             outside->addChild(layer(Color4B(255, 0, 0, 255), -900, -100, 720, 1280));
             root->addChild(outside);
             return root;
         }},
        {"stencil_hole",
         [] {
             // The tutorial's darkening with a clear hole where the mask picture is opaque.
             Node* root = RenderTest::backdrop();
             addStripes(root);
             lge::Sprite* mask = sprite("mask.png", Vec2(360, 760), 5, 4);
             lge::ClippingNode* clip = lge::ClippingNode::create(mask);
             // Inverted, the content is drawn where the mask is not, which turns the mask into the
             // hole. Scaled by 5 and 4, the 64 x 64 picture makes it at most 320 x 256.
             clip->setInverted(true);
             clip->setAlphaThreshold(1.0f);
             clip->addChild(layer(Color4B(0, 0, 0, 200), 0, 0, 720, 1280));
             root->addChild(clip);
             return root;
         }},
        {"stencil_threshold",
         [] {
             // Not inverted, with a threshold: a hard-edged disc of the picture.
             Node* root = RenderTest::backdrop();
             lge::Sprite* mask = sprite("mask.png", Vec2(360, 640), 6, 6);
             lge::ClippingNode* clip = lge::ClippingNode::create(mask);
             clip->setAlphaThreshold(0.5f);
             addStripes(clip);
             // At 8 times its size the arrow is 512 long, more than the 384 of the mask, so both
             // ends must be cut by the stencil.
             clip->addChild(sprite("arrow.png", Vec2(360, 640), 8, 8, 10));
             root->addChild(clip);
             // Drawn after the clipping node and outside it. It must appear whole, which shows
             // that the stencil no longer acts on later siblings.
             root->addChild(layer(Color4B(255, 255, 255, 255), 0, 0, 720, 100));
             return root;
         }},
        {"text",
         [] {
             Node* root = RenderTest::backdrop();
             root->addChild(label("Hello, LexiGrove", 56, Vec2(360, 1160)));
             lge::Label* russian = label("Привет, мир", 48, Vec2(360, 1040));
             russian->setTextColor(Color4B(255, 220, 60, 255));
             root->addChild(russian);
             // Chinese, Japanese and Korean share one label, so glyphs of all three have to be
             // found and set on one line.
             root->addChild(label("你好 こんにちは 한국어", 48, Vec2(360, 920)));
             lge::Label* wrapped = label("The quick brown fox jumps over the lazy dog", 40,
                                         Vec2(360, 640), Size(560, 240), lge::TextHAlignment::Left);
             // The panel has exactly the label's box: 360 ± 280 across and 640 ± 120 up. It is
             // added before the text so that it lies behind it, and makes any line that runs out
             // of the box visible.
             root->addChild(layer(Color4B(90, 90, 110, 255), 80, 520, 560, 240));
             root->addChild(wrapped);
             root->addChild(
                 label("right", 40, Vec2(360, 360), Size(560, 60), lge::TextHAlignment::Right));
             lge::Label* turned = label("turned", 64, Vec2(360, 180));
             turned->setRotation(-15);
             // The uneven scale together with the turn shows in which order the two are applied to
             // text.
             turned->setScale(1.5f, 1);
             root->addChild(turned);
             return root;
         }},
    };
    return cases;
}

class SceneScreenshotTest : public RenderTest, public ::testing::WithParamInterface<SceneCase> {};

TEST_P(SceneScreenshotTest, MatchesItsReferencePicture) {
    const SceneCase& scene = GetParam();
    // build() runs here, after the fixture's SetUp, so the pictures and fonts it asks for can be
    // found.
    expectMatchesReference(render(scene.build()), scene.name);
}

INSTANTIATE_TEST_SUITE_P(Scenes, SceneScreenshotTest, ::testing::ValuesIn(sceneCases()),
                         [](const ::testing::TestParamInfo<SceneCase>& info) {
                             // googletest accepts only letters, digits and underscores in such a
                             // name, and each must be unique, so the names of the cases are bound
                             // by the same rule.
                             return std::string(info.param.name);
                         });

// ---- pictures that must look alike ---------------------------------------------------------

using PictureTest = RenderTest;

TEST_F(PictureTest, SourcesOfTheSamePictureDrawAlike) {
    // ASSERT_TRUE leaves with a plain return, which needs a function returning void; hence the
    // picture goes out through a parameter. After a failure the image stays empty.
    auto draw = [&](lge::Sprite* picture, Image& out) {
        ASSERT_TRUE(picture->hasPicture()) << picture->describe();
        Node* root = backdrop();
        picture->setPosition(360, 640);
        picture->setScale(6, 4);
        picture->setRotation(15);
        root->addChild(picture);
        out = render(root);
    };
    Image png, webp, sheet;
    draw(lge::Sprite::create("arrow.png"), png);
    draw(lge::Sprite::create("arrow.webp"), webp);
    // The sheet stores the arrow a quarter turn clockwise, surrounded by green.
    lge::Texture* sheetTexture = lge::TextureCache::getInstance().addImage("arrow_sheet.png");
    ASSERT_NE(sheetTexture, nullptr);
    // The rectangle gives the arrow's upright size, 64 x 32, and the flag says it is stored
    // turned. A wrong corner or a missed turn would bring the green surroundings into the picture.
    lge::Ptr<lge::SpriteFrame> frame(new lge::SpriteFrame(
        "arrow", sheetTexture, lge::Rect(8, 4, 64, 32), true, Vec2(), Size(64, 32)));
    // Gives up the reference that came with new. The Ptr holds its own, so the frame is freed when
    // the Ptr goes and does not leak.
    frame->release();
    draw(lge::Sprite::createWithSpriteFrame(frame.get()), sheet);

    // The plain picture itself must show: the drawn frame is not just the backdrop.
    const Image nothing = render(backdrop());
    EXPECT_GT(compareImages(png, nothing, kChannelTolerance).differing, 5000u);
    expectSimilar(webp, png, "WebP file against PNG file");
    expectSimilar(sheet, png, "rotated sheet frame against the plain picture");
}

TEST_F(PictureTest, MissingOrBrokenPicturesDrawNothingAndAreReportedOnce) {
    lgtest::LogCapture log;
    const Image nothing = render(backdrop());
    // Two rounds, because only a second attempt at the same broken file can show that the report
    // is not repeated.
    for (int frame = 0; frame < 2; ++frame) {
        Node* root = backdrop();
        root->addChild(sprite("no_such_picture.png", Vec2(360, 640), 4, 4));
        root->addChild(sprite("corrupt.png", Vec2(360, 640), 4, 4));
        expectSimilar(render(root), nothing, "missing and corrupt pictures");
    }
    EXPECT_EQ(log.countContaining("corrupt.png"), 1u);
}

TEST_F(PictureTest, EachPictureIsUploadedOnceAndFreedWithTheCache) {
    lge::SdlRenderer& renderer = canvas_->renderer();
    {
        Node* root = backdrop();
        root->addChild(sprite("arrow.png", Vec2(200, 200), 2, 2));
        root->addChild(sprite("arrow.png", Vec2(400, 400), 3, 3));
        root->addChild(sprite("mask.png", Vec2(400, 900), 3, 3));
        // Holds the tree through both renders and the cache sweep below, so its sprites go on
        // using their textures.
        lge::Ptr<Node> keep(root);
        render(root);
        render(root);
        // Three sprites drawn twice, but only two different files, hence two uploads.
        EXPECT_EQ(renderer.uploadedTextureCount(), 2u);
        // Four bytes for each pixel: (2048 + 4096) * 4 = 24576.
        EXPECT_EQ(renderer.uploadedTextureBytes(), (64u * 32u + 64u * 64u) * 4u);
        // Still shown: the cache keeps them.
        lge::TextureCache::getInstance().removeUnusedTextures();
        EXPECT_EQ(renderer.uploadedTextureCount(), 2u);
    }
    // The end of the block dropped one reference, and the pool may hold others. Only after
    // draining it are the textures unused, so sweeping the cache first could leave them in place.
    lge::ReleasePool::drain();
    lge::TextureCache::getInstance().removeUnusedTextures();
    EXPECT_EQ(lge::TextureCache::getInstance().getLoadedTextureCount(), 0u);
    // Emptying the cache must also free the copies the renderer made, or its textures would pile
    // up from scene to scene.
    EXPECT_EQ(renderer.uploadedTextureCount(), 0u);
    EXPECT_EQ(renderer.uploadedTextureBytes(), 0u);
}

TEST_F(PictureTest, APictureOutlivesTheRendererThatUploadedItAndIsUploadedAgain) {
    // The Ptr keeps this one tree alive across both canvases, so the second render starts from
    // sprites that have already been drawn elsewhere.
    lge::Ptr<Node> root(backdrop());
    root->addChild(sprite("arrow.png", Vec2(360, 640), 4, 4));
    const Image first = render(root.get());
    // A new canvas (a new SDL renderer) while the texture cache keeps the picture.
    canvas_ = std::make_unique<lge::SdlOffscreenCanvas>(kWidth, kHeight, fonts_);
    const Image second = render(root.get());
    // The count belongs to the new renderer, so 1 means the picture was uploaded again here and
    // the handle of the old renderer was not reused.
    EXPECT_EQ(canvas_->renderer().uploadedTextureCount(), 1u);
    expectSimilar(second, first, "the same tree on a second renderer");
}

}  // namespace
}  // namespace rendertest

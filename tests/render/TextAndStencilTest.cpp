// Labels measured with the fonts they are drawn with; the text cache; stencils drawn with
// custom blend modes on a GPU renderer when this machine has one.
#include <SDL_ttf.h>
#include <dlfcn.h>
#include <link.h>

#include <string>
#include <vector>

#include "RenderTestSupport.h"
#include "engine/backend/sdl/SdlRenderer.h"
#include "engine/backend/sdl/SdlTextCache.h"
#include "engine/backend/sdl/TtfFontMetrics.h"
#include "engine/platform/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/ui/ClippingNode.h"
#include "engine/ui/FontMetrics.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"

namespace rendertest {
namespace {

using lge::Color4B;
using lge::Node;
using lge::Vec2;

// Columns of the picture where anything brighter than the backdrop was drawn.
std::pair<int, int> litColumns(const Image& image) {
    int first = -1, last = -1;
    for (int x = 0; x < image.width; ++x) {
        for (int y = 0; y < image.height; ++y) {
            if ((image.at(x, y) & 0xff) > 140) {
                if (first < 0) first = x;
                last = x;
                break;
            }
        }
    }
    return {first, last};
}

using TextTest = RenderTest;

TEST_F(TextTest, ALabelIsAsWideAsTheTextDrawn) {
    // Narrow and wide letters: a guess from the font size alone would be far off.
    const std::vector<std::string> texts = {"Mississippi illicit", "WWW MMM", "Съешь же ещё",
                                            "한국어 日本語"};
    for (const std::string& text : texts) {
        lge::Label* words = lge::Label::createWithSystemFont(text, "", 48);
        words->setPosition(360, 640);
        Node* root = lge::Scene::create();
        root->addChild(words);
        const float width = words->getContentSize().width;
        const auto lit = litColumns(render(root));
        ASSERT_GE(lit.first, 0) << text << ": nothing drawn";
        // Half-size canvas; side bearings of the first and last glyph are the slack.
        const float drawn = static_cast<float>(lit.second - lit.first + 1) * 2;
        EXPECT_NEAR(drawn, width, 14) << text;
        const float centre = static_cast<float>(lit.first + lit.second + 1);  // x 2 / 2
        EXPECT_NEAR(centre, 360, 8) << text;
    }
}

TEST_F(TextTest, LineHeightAndAdvancesComeFromTheFont) {
    const std::string file = fonts_->fileForName("");
    ASSERT_FALSE(file.empty());
    TTF_Font* font = fonts_->font(file, 100);
    ASSERT_NE(font, nullptr);
    const lge::FontMetrics& metrics = lge::FontMetrics::get();
    EXPECT_NEAR(metrics.lineHeight("", 100), TTF_FontLineSkip(font), 2);
    int w = 0, h = 0;
    ASSERT_EQ(TTF_SizeUTF8(font, "Mississippi", &w, &h), 0);
    float sum = 0;
    for (char c : std::string("Mississippi"))
        sum += metrics.advance(static_cast<char32_t>(c), "", 100);
    EXPECT_NEAR(sum, w, 8);  // hinting moves each glyph by a fraction of a pixel
    EXPECT_EQ(metrics.advance(U'\n', "", 100), 0);
}

TEST_F(TextTest, DrawnStringsAreCachedAndDroppedWhenNoLongerShown) {
    lge::SdlRenderer& renderer = canvas_->renderer();
    lge::Ptr<Node> root(lge::Scene::create());
    root->addChild(lge::Label::createWithSystemFont("cached", "", 40));
    root->addChild(lge::Label::createWithSystemFont("also cached", "", 40));
    render(root.get());
    render(root.get());
    EXPECT_EQ(renderer.textCache().size(), 2u);
    lge::Ptr<Node> empty(lge::Scene::create());
    for (uint64_t frame = 0; frame <= lge::SdlTextCache::kFramesKept + 1; ++frame)
        render(empty.get());
    EXPECT_EQ(renderer.textCache().size(), 0u);
    EXPECT_EQ(renderer.textCache().bytes(), 0u);
}

// ---- stencils on a renderer with custom blend modes ------------------------------------------

// The GL driver keeps allocations for the life of the process and is unloaded when the window
// goes; pinned, its libraries keep their names, so the leak checker can be told about them
// (lsan.supp) instead of reporting them as leaks of unknown code.
void pinLoadedLibraries() {
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*) {
            if (info->dlpi_name && *info->dlpi_name)
                dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            return 0;
        },
        nullptr);
}

class GpuStencilTest : public RenderTest {
  protected:
    void SetUp() override {
        RenderTest::SetUp();
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "no video: " << SDL_GetError();
        window_ = SDL_CreateWindow("render test", 0, 0, kWidth, kHeight, SDL_WINDOW_HIDDEN);
        if (!window_) GTEST_SKIP() << "no off-screen window: " << SDL_GetError();
        sdlRenderer_ =
            SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
        if (!sdlRenderer_) GTEST_SKIP() << "no accelerated renderer: " << SDL_GetError();
        pinLoadedLibraries();
        lge::SdlRenderer::Options options;
        options.keepFrame = true;
        renderer_ = std::make_unique<lge::SdlRenderer>(sdlRenderer_, fonts_, options);
        if (!renderer_->usesBlendModeStencil())
            GTEST_SKIP() << "renderer has no custom blend modes";
    }
    void TearDown() override {
        lge::ReleasePool::drain();
        lge::TextureCache::getInstance().removeAllTextures();
        renderer_.reset();
        if (sdlRenderer_) SDL_DestroyRenderer(sdlRenderer_);
        if (window_) SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        RenderTest::TearDown();
    }

    SDL_Window* window_ = nullptr;
    SDL_Renderer* sdlRenderer_ = nullptr;
    std::unique_ptr<lge::SdlRenderer> renderer_;
};

Node* stencilScene(bool inverted, float threshold) {
    Node* root = RenderTest::backdrop();
    const Color4B colors[] = {{230, 120, 40, 255}, {40, 170, 90, 255}, {60, 110, 220, 255}};
    Node* holder = inverted ? root : Node::create();
    for (int i = 0; i < 9; ++i) {
        lge::ColorLayer* stripe = lge::ColorLayer::create(colors[i % 3], 80, 1280);
        stripe->setPosition(80.0f * i, 0);
        holder->addChild(stripe);
    }
    lge::Sprite* mask = lge::Sprite::create("mask.png");
    mask->setPosition(360, 700);
    mask->setScale(5, 4);
    lge::ClippingNode* clip = lge::ClippingNode::create(mask);
    clip->setInverted(inverted);
    clip->setAlphaThreshold(threshold);
    if (inverted) {
        clip->addChild(lge::ColorLayer::create(Color4B(0, 0, 0, 200), 720, 1280));
    } else {
        clip->addChild(holder);
    }
    root->addChild(clip);
    return root;
}

TEST_F(GpuStencilTest, BlendModeStencilsDrawLikeTheCpuOnes) {
    struct Case {
        bool inverted;
        float threshold;
    };
    for (const Case& c : {Case{true, 1.0f}, Case{false, 0.5f}, Case{true, 0.3f}}) {
        const std::string what = std::string(c.inverted ? "inverted" : "plain") + " threshold " +
                                 std::to_string(c.threshold);
        const Image cpu = render(stencilScene(c.inverted, c.threshold));
        const Image gpu = renderWith(*renderer_, stencilScene(c.inverted, c.threshold));
        expectSimilar(gpu, cpu, what);
        // And the stencil did something: the mask's middle shows the stripes as they are,
        // a corner far from it is darkened (inverted) or shows the backdrop (plain).
        for (const Image* image : {&cpu, &gpu}) {
            const uint32_t middle = image->at(180, 290), corner = image->at(20, 20);
            const uint32_t stripe = 0xff28aa5a;  // the green stripe under the mask's middle
            EXPECT_LE(compareImages(Image{1, 1, {middle}}, Image{1, 1, {stripe}}, 12).differing, 0u)
                << what << ": middle " << std::hex << middle;
            const uint32_t expectedCorner = c.inverted ? 0xff321a09 : 0xff3c3c46;
            EXPECT_LE(
                compareImages(Image{1, 1, {corner}}, Image{1, 1, {expectedCorner}}, 12).differing,
                0u)
                << what << ": corner " << std::hex << corner;
        }
    }
}

}  // namespace
}  // namespace rendertest

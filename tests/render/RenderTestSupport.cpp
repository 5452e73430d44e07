// Shared set-up of the render tests: SDL drivers, fonts, canvases and picture comparison.
#include "RenderTestSupport.h"

#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>

#include "engine/backend/sdl/TtfFontMetrics.h"
#include "engine/core/Ref.h"
#include "engine/core/ReportOnce.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/ui/FontMetrics.h"

// SDL and its drivers keep a few allocations in system libraries for the life of the
// process; those, and only those, are listed in the suppression file.
extern "C" const char* __lsan_default_options() {
    return "suppressions=" LG_SOURCE_DIR "/tests/render/lsan.supp:print_suppressions=0";
}

namespace rendertest {

// The final 1 makes setenv replace a value already in the environment. SDL reads these variables
// when its subsystems start, so this has to run before the first SDL initialisation, and SetUp
// calls it first.
void useHeadlessDrivers() {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
}

std::string fixtureDir() {
    return LG_FIXTURE_DIR "/render";
}

// Copies the picture, so the surface stays with the caller and may be freed straight afterwards. A
// null surface or a failed conversion gives an empty image, which load and renderWith pass on
// instead of failing themselves.
Image Image::fromSurface(const SDL_Surface* surface) {
    Image image;
    if (!surface) return image;
    SDL_Surface* argb =
        SDL_ConvertSurfaceFormat(const_cast<SDL_Surface*>(surface), SDL_PIXELFORMAT_ARGB8888, 0);
    if (!argb) return image;
    image.width = argb->w;
    image.height = argb->h;
    image.pixels.resize(static_cast<size_t>(argb->w) * argb->h);
    // SDL may pad its rows, so the source advances by pitch in bytes, while the copy is packed to
    // exactly the width, as at() expects.
    for (int y = 0; y < argb->h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(
            static_cast<const uint8_t*>(argb->pixels) + y * argb->pitch);
        // Screens have no transparency: compare colours only.
        for (int x = 0; x < argb->w; ++x)
            image.pixels[static_cast<size_t>(y) * argb->w + x] = row[x] | 0xff000000u;
    }
    SDL_FreeSurface(argb);
    return image;
}

Image Image::load(const std::string& path) {
    SDL_Surface* surface = IMG_Load(path.c_str());
    Image image = fromSurface(surface);
    if (surface) SDL_FreeSurface(surface);
    return image;
}

bool Image::save(const std::string& path) const {
    if (empty()) return false;
    // This surface borrows the vector's memory instead of copying it, so pixels must stay
    // unchanged until it is freed. The pitch is width * 4 because the rows are packed.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(pixels.data()), width, height, 32,
                                           width * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return false;
    // The format without alpha keeps transparency out of the PNG. If the conversion fails, rgb is
    // null: saving is skipped and SDL_FreeSurface ignores the null.
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGB888, 0);
    const bool ok = rgb && IMG_SavePNG(rgb, path.c_str()) == 0;
    SDL_FreeSurface(rgb);
    SDL_FreeSurface(surface);
    return ok;
}

ImageDiff compareImages(const Image& a, const Image& b, int tolerance) {
    ImageDiff diff;
    // Two empty images do not count as the same size, so a picture that failed to load can't match
    // another one.
    diff.sameSize = a.width == b.width && a.height == b.height && !a.empty();
    if (!diff.sameSize) return diff;
    for (int y = 0; y < a.height; ++y) {
        for (int x = 0; x < a.width; ++x) {
            const uint32_t p = a.at(x, y), q = b.at(x, y);
            int delta = 0;
            // Shifts 0, 8 and 16 pick blue, green and red; alpha is left out. A pixel's delta is
            // its worst channel, not the sum: 0xff102030 against 0xff10205a gives 0x5a - 0x30 =
            // 42, just beyond a tolerance of 40.
            for (int shift = 0; shift < 24; shift += 8) {
                const int d = std::abs(static_cast<int>((p >> shift) & 0xff) -
                                       static_cast<int>((q >> shift) & 0xff));
                delta = std::max(delta, d);
            }
            diff.maxDelta = std::max(diff.maxDelta, delta);
            if (delta > tolerance) {
                // Only the first pixel over the tolerance, in row order, sets the position. With
                // none over it firstX stays -1, even when maxDelta is above 0.
                if (diff.differing++ == 0) {
                    diff.firstX = x;
                    diff.firstY = y;
                }
            }
        }
    }
    return diff;
}

namespace {
std::string hex(uint32_t pixel) {
    char text[16];
    std::snprintf(text, sizeof text, "#%06x", pixel & 0xffffffu);
    return text;
}
}  // namespace

// The ASSERT macros leave this function only, so the calling test carries on after a fatal failure
// here.
void expectSimilar(const Image& actual, const Image& expected, const std::string& what) {
    ASSERT_FALSE(actual.empty()) << what << ": nothing was drawn";
    const ImageDiff diff = compareImages(actual, expected, kChannelTolerance);
    ASSERT_TRUE(diff.sameSize) << what << ": drawn " << actual.width << "x" << actual.height
                               << ", expected " << expected.width << "x" << expected.height;
    // Rounded down: a 360 x 640 picture may have 0.004 * 360 * 640 = 921.6, so 921 pixels beyond
    // the tolerance, and a very small picture none.
    const size_t allowed = static_cast<size_t>(kAllowedShare * actual.width * actual.height);
    EXPECT_LE(diff.differing, allowed)
        << what << ": " << diff.differing << " pixels differ (max delta " << diff.maxDelta
        << "), first at (" << diff.firstX << ", " << diff.firstY << "): drawn "
        << (diff.firstX >= 0 ? hex(actual.at(diff.firstX, diff.firstY)) : "") << ", expected "
        << (diff.firstX >= 0 ? hex(expected.at(diff.firstX, diff.firstY)) : "");
}

void expectMatchesReference(const Image& actual, const std::string& name) {
    const std::string path = fixtureDir() + "/expected/" + name + ".png";
    const char* write = std::getenv("LG_WRITE_RENDER_REFERENCES");
    // Unset, empty or starting with 0 means compare. Otherwise the reference is overwritten and
    // the function returns without comparing anything, so such a run says nothing about the
    // drawing.
    if (write && *write && *write != '0') {
        ASSERT_TRUE(actual.save(path)) << "cannot write " << path;
        std::printf("wrote reference %s\n", path.c_str());
        return;
    }
    const Image expected = Image::load(path);
    ASSERT_FALSE(expected.empty()) << "no reference picture " << path
                                   << " (LG_WRITE_RENDER_REFERENCES=1 writes it; look at it first)";
    const ImageDiff diff = compareImages(actual, expected, kChannelTolerance);
    const size_t allowed = static_cast<size_t>(kAllowedShare * actual.width * actual.height);
    // The drawn picture is saved before expectSimilar runs, as the same comparison there reports
    // the sizes, the pixel count and the first difference. A mismatch therefore shows up as two
    // failures.
    if (!diff.sameSize || diff.differing > allowed) {
        const std::string drawn = ::testing::TempDir() + "render-" + name + ".png";
        actual.save(drawn);
        ADD_FAILURE() << name << ": drawn picture (" << drawn << ") differs from " << path;
    }
    expectSimilar(actual, expected, name);
}

// The drivers are chosen before anything opens SDL, and the old data root is read before it is
// replaced so that TearDown can put it back. The metrics and the canvas get the same font library,
// which lets a label be measured with the fonts it is drawn with.
void RenderTest::SetUp() {
    useHeadlessDrivers();
    oldDataRoot_ = lge::FileUtils::getInstance().getDataRoot();
    lge::FileUtils::getInstance().setDataRoot(fixtureDir());
    lge::TextureCache::getInstance().removeAllTextures();
    lge::ReportOnce::reset();
    fonts_ = std::make_shared<lge::SdlFontLibrary>();
    lge::FontMetrics::install(std::make_shared<lge::TtfFontMetrics>(fonts_));
    canvas_ = std::make_unique<lge::SdlOffscreenCanvas>(kWidth, kHeight, fonts_);
    ASSERT_TRUE(canvas_->isOpen());
}

// GoogleTest runs this even when SetUp failed. The pool is drained first so that nodes waiting for
// release go while the canvas still exists, and the canvas goes before this fixture's hold on the
// fonts.
void RenderTest::TearDown() {
    lge::ReleasePool::drain();
    // Pictures go while the renderer that uploaded them is there to free their textures.
    lge::TextureCache::getInstance().removeAllTextures();
    lge::FontMetrics::install(nullptr);
    canvas_.reset();
    fonts_.reset();
    lge::FileUtils::getInstance().setDataRoot(oldDataRoot_);
}

Image RenderTest::renderWith(lge::SdlRenderer& renderer, lge::Node* root) {
    // Holds the tree for the whole frame and lets go on return. A caller that draws the same root
    // twice needs its own lge::Ptr to it.
    lge::Ptr<lge::Node> keep(root);
    renderer.beginFrame();
    // Identity, 255 and white are neutral starting values: the root gets no inherited movement,
    // fading or tint.
    root->visit(renderer, lge::AffineTransform::identity(), 255, lge::Color3B::white());
    renderer.endFrame();
    SDL_Surface* frame = renderer.readFrame();
    Image image = Image::fromSurface(frame);
    if (frame) SDL_FreeSurface(frame);
    return image;
}

Image RenderTest::render(lge::Node* root) {
    return renderWith(canvas_->renderer(), root);
}

lge::Node* RenderTest::backdrop() {
    lge::Scene* scene = lge::Scene::create();
    // The layer is in design units, twice the canvas size each way, so it fills the 360 x 640
    // picture. Its colour reads back as 0xff3c3c46, which the stencil test expects in an uncovered
    // corner.
    scene->addChild(lge::ColorLayer::create(lge::Color4B(60, 60, 70, 255), 720, 1280));
    return scene;
}

}  // namespace rendertest

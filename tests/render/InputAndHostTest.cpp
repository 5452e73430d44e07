// Window input as the game sees it, and the desktop host's screenshots.
#include <sys/stat.h>

#include <cstdio>
#include <string>
#include <vector>

#include "DesktopOptions.h"
#include "RenderTestSupport.h"
#include "SdlInputTranslator.h"
#include "SdlWindowHost.h"
#include "app/AppDelegate.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/Transition.h"
#include "engine/runtime/View.h"
#include "engine/scene/Scene.h"
#include "engine/ui/FontMetrics.h"

namespace rendertest {
namespace {

using lge::TouchPhase;
using lge::Vec2;

// Feeds hand-made SDL events to the input translator and checks the touches, keys and resizes it
// returns, then runs the window host off-screen and checks the pictures it writes. The small
// builders below fill just the event fields the tests need. The translator remembers a held touch
// from call to call, so the order of events inside a test matters. The Director is a singleton
// shared by the resize and host tests, which reset it before they use it.
lge::View exactFitView(float width, float height) {
    lge::View view("LexiGrove");
    view.setFrameSize(width, height);
    view.setDesignResolutionSize(720, 1280, lge::ResolutionPolicy::ExactFit);
    return view;
}

SDL_Event mouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event event{};
    event.type = type;
    event.button.button = button;
    event.button.x = x;
    event.button.y = y;
    // Zero stands for an ordinary mouse. SDL marks mouse events made from touches with
    // SDL_TOUCH_MOUSEID instead, and the translator treats those differently.
    event.button.which = 0;
    return event;
}

SDL_Event mouseMotion(int x, int y) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.x = x;
    event.motion.y = y;
    return event;
}

// SDL gives finger positions as fractions of the window, 0 to 1, while mouse positions are in
// window points. That is why the callers divide by the window size for a finger only.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.fingerId = id;
    event.tfinger.x = x;
    event.tfinger.y = y;
    return event;
}

// SDL sets the repeat flag on the extra key-down events of a key that is held.
SDL_Event key(Uint32 type, SDL_Scancode code, bool repeat = false) {
    SDL_Event event{};
    event.type = type;
    event.key.keysym.scancode = code;
    event.key.repeat = repeat ? 1 : 0;
    return event;
}

struct MappingCase {
    int windowWidth, windowHeight;
    int x, y;       // window point, origin top left
    Vec2 expected;  // design point, origin lower left
};

// The scale is the smaller of width / 720 and height / 1280, with the rest split into two equal
// bands, and y is turned upside down. For a 1000 x 960 window the scale is 0.75 and each side band
// is 230, so x = 100 gives (100 - 230) / 0.75 = -173.333. Points on a band thus map outside the
// design space and are not clamped to its edge.
TEST(WindowInput, MouseAndFingerPointsMapToDesignCoordinatesAtBothWindowSizes) {
    const std::vector<MappingCase> cases = {
        {540, 960, 0, 0, {0, 1280}},
        {540, 960, 540, 960, {720, 0}},
        {540, 960, 270, 480, {360, 640}},
        {540, 960, 135, 720, {180, 320}},
        {1080, 1920, 0, 1920, {0, 0}},
        {1080, 1920, 540, 960, {360, 640}},
        {1080, 1920, 270, 480, {180, 960}},
        {1080, 1920, 1080, 0, {720, 1280}},
        // Wider than the game: 540 x 960 in the middle, bands of 230 left and right.
        {1000, 960, 230, 0, {0, 1280}},
        {1000, 960, 500, 480, {360, 640}},
        {1000, 960, 770, 960, {720, 0}},
        {1000, 960, 100, 480, {-173.333f, 640}},
        // Taller: 540 x 960 with bands of 120 above and below.
        {540, 1200, 270, 600, {360, 640}},
        {540, 1200, 0, 120, {0, 1280}},
        {540, 1200, 270, 1140, {360, -80}},
    };
    for (const MappingCase& c : cases) {
        const lge::View view =
            exactFitView(static_cast<float>(c.windowWidth), static_cast<float>(c.windowHeight));
        // Each case needs a new translator, because the press is never released and a held touch
        // would make the next press count for nothing.
        SdlInputTranslator mouse;
        const HostInput down = mouse.translate(mouseButton(SDL_MOUSEBUTTONDOWN, c.x, c.y), view,
                                               c.windowWidth, c.windowHeight);
        ASSERT_EQ(down.kind, HostInput::Kind::Touch);
        EXPECT_EQ(down.phase, TouchPhase::Began);
        EXPECT_EQ(down.touchId, 0);
        EXPECT_NEAR(down.location.x, c.expected.x, 1e-3)
            << c.windowWidth << " at " << c.x << "," << c.y;
        EXPECT_NEAR(down.location.y, c.expected.y, 1e-3)
            << c.windowWidth << " at " << c.x << "," << c.y;

        SdlInputTranslator touch;
        const HostInput fingerDown =
            touch.translate(finger(SDL_FINGERDOWN, 7, static_cast<float>(c.x) / c.windowWidth,
                                   static_cast<float>(c.y) / c.windowHeight),
                            view, c.windowWidth, c.windowHeight);
        ASSERT_EQ(fingerDown.kind, HostInput::Kind::Touch);
        // The tolerance is wider than for the mouse: the point goes through a float fraction of
        // the window and back.
        EXPECT_NEAR(fingerDown.location.x, c.expected.x, 1e-2);
        EXPECT_NEAR(fingerDown.location.y, c.expected.y, 1e-2);
    }
}

// One translator runs through the whole test, so each step relies on the state the one before it
// left. Moving or adding an event changes what the later checks see.
TEST(WindowInput, OneFingerAtATime) {
    const lge::View view = exactFitView(540, 960);
    SdlInputTranslator input;
    // Mouse: moves count only while the button is held; other buttons do nothing.
    EXPECT_EQ(input.translate(mouseMotion(10, 10), view, 540, 960).kind, HostInput::Kind::None);
    EXPECT_EQ(
        input.translate(mouseButton(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_RIGHT), view, 540, 960)
            .kind,
        HostInput::Kind::None);
    EXPECT_EQ(input.translate(mouseButton(SDL_MOUSEBUTTONDOWN, 10, 10), view, 540, 960).phase,
              TouchPhase::Began);
    const HostInput moved = input.translate(mouseMotion(270, 480), view, 540, 960);
    EXPECT_EQ(moved.phase, TouchPhase::Moved);
    // The window is scaled by 0.75, so y is 1280 - 480 / 0.75 = 640.
    EXPECT_NEAR(moved.location.y, 640, 1e-3);
    // A finger while the mouse is down is not a second touch.
    EXPECT_EQ(input.translate(finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f), view, 540, 960).kind,
              HostInput::Kind::None);
    EXPECT_EQ(input.translate(mouseButton(SDL_MOUSEBUTTONUP, 270, 480), view, 540, 960).phase,
              TouchPhase::Ended);
    // A second release finds no touch to end and must give nothing, or the game would see an end
    // without a beginning.
    EXPECT_EQ(input.translate(mouseButton(SDL_MOUSEBUTTONUP, 270, 480), view, 540, 960).kind,
              HostInput::Kind::None);

    // Fingers: the first one down is the touch; others are ignored until it is lifted.
    EXPECT_EQ(input.translate(finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f), view, 540, 960).phase,
              TouchPhase::Began);
    EXPECT_EQ(input.translate(finger(SDL_FINGERDOWN, 2, 0.1f, 0.1f), view, 540, 960).kind,
              HostInput::Kind::None);
    EXPECT_EQ(input.translate(finger(SDL_FINGERMOTION, 2, 0.2f, 0.2f), view, 540, 960).kind,
              HostInput::Kind::None);
    EXPECT_EQ(input.translate(finger(SDL_FINGERMOTION, 1, 0.25f, 0.5f), view, 540, 960).phase,
              TouchPhase::Moved);
    // The mouse events a touch screen sends as well are not counted twice.
    SDL_Event synthetic = mouseButton(SDL_MOUSEBUTTONUP, 10, 10);
    // This release arrives while finger 1 is still down. If it counted, it would end the touch
    // early and the finger's own release below would have nothing left to end.
    synthetic.button.which = SDL_TOUCH_MOUSEID;
    EXPECT_EQ(input.translate(synthetic, view, 540, 960).kind, HostInput::Kind::None);
    const HostInput up = input.translate(finger(SDL_FINGERUP, 1, 0.25f, 0.5f), view, 540, 960);
    EXPECT_EQ(up.phase, TouchPhase::Ended);
    // A quarter of 540 is 135 window points, and 135 / 0.75 = 180.
    EXPECT_NEAR(up.location.x, 180, 1e-2);

    // Losing the focus mid-touch cancels the touch.
    input.translate(mouseButton(SDL_MOUSEBUTTONDOWN, 10, 10), view, 540, 960);
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    EXPECT_EQ(input.translate(focus, view, 540, 960).phase, TouchPhase::Cancelled);
    // Cancelling also clears the held state, so a release that comes after the focus is lost has
    // nothing to act on.
    EXPECT_FALSE(input.isTouching());
}

TEST(WindowInput, EscapeAndTheAndroidBackKeyAreTheBackKey) {
    const lge::View view = exactFitView(540, 960);
    SdlInputTranslator input;
    for (SDL_Scancode code : {SDL_SCANCODE_ESCAPE, SDL_SCANCODE_AC_BACK}) {
        const HostInput down = input.translate(key(SDL_KEYDOWN, code), view, 540, 960);
        EXPECT_EQ(down.kind, HostInput::Kind::Key);
        // The press checks the plain number and the release below checks the name, so together
        // they pin KeyCode::Back to 6.
        EXPECT_EQ(static_cast<int>(down.key), 6);
        EXPECT_TRUE(down.pressed);
        // Holding the key must count as one press, so the repeated key-down gives nothing.
        EXPECT_EQ(input.translate(key(SDL_KEYDOWN, code, true), view, 540, 960).kind,
                  HostInput::Kind::None);
        const HostInput up = input.translate(key(SDL_KEYUP, code), view, 540, 960);
        EXPECT_EQ(up.key, lge::KeyCode::Back);
        EXPECT_FALSE(up.pressed);
    }
    EXPECT_EQ(input.translate(key(SDL_KEYUP, SDL_SCANCODE_A), view, 540, 960).kind,
              HostInput::Kind::None);
}

// Follows a resize along its whole path: SDL event, translated input, the app's entry point, the
// Director's view, and finally the mapping of the next tap.
TEST(WindowInput, AResizeReachesTheScreenSizeEntryAndTheMapping) {
    lge::Director* director = lge::Director::getInstance();
    director->reset();
    auto owned = std::make_unique<lge::View>("LexiGrove");
    owned->setFrameSize(540, 960);
    owned->setDesignResolutionSize(720, 1280, lge::ResolutionPolicy::ExactFit);
    director->setView(std::move(owned));
    // Ownership has moved to the Director, so the view is reached through it from here on. The
    // reference sees the new frame size without being fetched again.
    lge::View& view = *director->getView();

    SdlInputTranslator input;
    SDL_Event resized{};
    resized.type = SDL_WINDOWEVENT;
    resized.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    resized.window.data1 = 1080;
    resized.window.data2 = 1920;
    // The last two arguments are still the old window size; the new one travels inside the event.
    const HostInput resize = input.translate(resized, view, 540, 960);
    ASSERT_EQ(resize.kind, HostInput::Kind::Resize);
    AppDelegate app;
    app.applicationScreenSizeChanged(resize.width, resize.height);
    EXPECT_EQ(view.getFrameSize(), lge::Size(1080, 1920));
    // At 1080 x 1920 the scale is 1.5, so the tap maps to 540 / 1.5 = 360 and 1280 - 960 / 1.5 =
    // 640. With the old frame size it would land somewhere else.
    const HostInput tap =
        input.translate(mouseButton(SDL_MOUSEBUTTONDOWN, 540, 960), view, 1080, 1920);
    EXPECT_NEAR(tap.location.x, 360, 1e-3);
    EXPECT_NEAR(tap.location.y, 640, 1e-3);
    director->reset();
}

// ---- screenshots from the host ---------------------------------------------------------------

class FirstLayer : public lge::Layer {
  public:
    // The host puts the layer's class name into the screenshot's file name, so this has to be a
    // class of its own and not a bare ColorLayer. The fill covers the whole design space, so one
    // pixel is enough to recognise it.
    static FirstLayer* create() {
        auto* layer = new FirstLayer();
        layer->autorelease();
        layer->addChild(lge::ColorLayer::create(lge::Color4B(200, 40, 40, 255), 720, 1280));
        return layer;
    }
};
class SecondLayer : public lge::Layer {
  public:
    static SecondLayer* create() {
        auto* layer = new SecondLayer();
        layer->autorelease();
        layer->addChild(lge::ColorLayer::create(lge::Color4B(40, 40, 200, 255), 720, 1280));
        return layer;
    }
};

// The scene itself is a plain lge::Scene, so a name such as "FirstLayer" can only come from the
// child added here.
lge::Scene* sceneWith(lge::Layer* layer) {
    lge::Scene* scene = lge::Scene::create();
    scene->addChild(layer);
    return scene;
}

// Shows one scene, fades to another and finishes. Exactly three pictures are expected: one for
// each scene and one at the end, none for the transition between them.
TEST(DesktopHost, HeadlessScreenshotsAtEverySceneChangeAndAtTheEnd) {
    useHeadlessDrivers();
    lge::Director* director = lge::Director::getInstance();
    director->reset();
    // mkdtemp writes the final name over the X characters, so this must be a writable array and
    // not a pointer to a literal.
    char folder[] = "/tmp/lexigrove-shots-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);

    DesktopOptions options;
    options.headless = true;
    options.screenshotDir = folder;
    // 180 x 320 is a quarter of 720 x 1280 each way, so the game fills the picture without bands.
    options.windowWidth = 180;
    options.windowHeight = 320;
    AppDelegate app;
    // Remembered before the host opens, to check below that the same renderer comes back.
    lge::Renderer* null = director->getRenderer();
    {
        SdlWindowHost host(options, app);
        ASSERT_EQ(host.open(), SdlWindowHost::Mode::Offscreen);
        EXPECT_NE(director->getRenderer(), null);
        director->getView()->setDesignResolutionSize(720, 1280, lge::ResolutionPolicy::ExactFit);
        director->runWithScene(sceneWith(FirstLayer::create()));
        // Thirty frames of 1/60 s make half a second, in which the first scene is shown and its
        // picture taken.
        for (int i = 0; i < 30; ++i) director->mainLoop(1.0 / 60);
        director->replaceScene(lge::TransitionFade::create(0.3f, sceneWith(SecondLayer::create())));
        // One second of frames outlasts the 0.3 s fade, so the second scene is on its own and
        // fully opaque when its picture is taken.
        for (int i = 0; i < 60; ++i) director->mainLoop(1.0 / 60);
        host.finish();
        // The engine gets its null renderer back; labels measure with the estimate again.
        EXPECT_EQ(director->getRenderer(), null);
    }
    director->reset();

    struct Shot {
        std::string file;
        uint32_t colour;
    };
    // Colours are written as ARGB: (200, 40, 40) is c8, 28, 28 in hexadecimal, behind a full alpha
    // of ff.
    const std::vector<Shot> shots = {{"001-FirstLayer.png", 0xffc82828},
                                     {"002-SecondLayer.png", 0xff2828c8},
                                     {"003-end-SecondLayer.png", 0xff2828c8}};
    for (const Shot& shot : shots) {
        const std::string path = std::string(folder) + "/" + shot.file;
        const Image image = Image::load(path);
        ASSERT_FALSE(image.empty()) << path;
        EXPECT_EQ(image.width, 180);
        EXPECT_EQ(image.height, 320);
        EXPECT_EQ(image.at(90, 160), shot.colour) << path;
        // Each expected file is deleted once checked, because rmdir below succeeds only on an
        // empty folder. Any extra screenshot therefore fails the test.
        std::remove(path.c_str());
    }
    EXPECT_EQ(::rmdir(folder), 0) << "unexpected files in " << folder;
}

// Without a folder for screenshots there is nothing to draw for, so open() reports Mode::None and
// leaves the engine's renderer as it was.
TEST(DesktopHost, HeadlessWithoutScreenshotsKeepsTheNullRenderer) {
    useHeadlessDrivers();
    lge::Director* director = lge::Director::getInstance();
    director->reset();
    lge::Renderer* null = director->getRenderer();
    DesktopOptions options;
    options.headless = true;
    AppDelegate app;
    SdlWindowHost host(options, app);
    EXPECT_EQ(host.open(), SdlWindowHost::Mode::None);
    EXPECT_EQ(director->getRenderer(), null);
}

TEST(DesktopHost, ScreenshotNamesCarryTheSceneClass) {
    // Numbers are padded to three digits, which keeps the files in order of time when sorted by
    // name. An empty scene name becomes "scene".
    EXPECT_EQ(SdlWindowHost::screenshotFileName(7, "PlayScene"), "007-PlayScene.png");
    EXPECT_EQ(SdlWindowHost::screenshotFileName(12, ""), "012-scene.png");
    lge::Ptr<lge::Scene> scene(sceneWith(SecondLayer::create()));
    EXPECT_EQ(SdlWindowHost::sceneName(scene.get()), "SecondLayer");
    lge::Ptr<lge::Scene> bare(lge::Scene::create());
    // With no child layer to name it, the scene's own class name is used; a null scene below gives
    // "none".
    EXPECT_EQ(SdlWindowHost::sceneName(bare.get()), "Scene");
    EXPECT_EQ(SdlWindowHost::sceneName(nullptr), "none");
    // Both pointers let go before the pool is drained, so the pool holds the last references and
    // the scenes are destroyed here rather than in a later test.
    scene.reset();
    bare.reset();
    lge::ReleasePool::drain();  // what the factories handed to the pool
}

}  // namespace
}  // namespace rendertest

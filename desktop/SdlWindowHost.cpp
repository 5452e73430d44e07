// The desktop window: its frame loop, input, resizing and screenshots.
#include "SdlWindowHost.h"

#ifdef LG_HAVE_SDL

#include <cxxabi.h>

#include <algorithm>
#include <cmath>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "ClearScreenWatch.h"
#include "DesktopLog.h"
#include "DesktopOptions.h"
#include "WindowState.h"
#include "app/AppDelegate.h"
#include "app/SkyFade.h"
#include "engine/backend/sdl/SdlAudioBackend.h"
#include "engine/backend/sdl/SdlFontLibrary.h"
#include "engine/backend/sdl/SdlOffscreenCanvas.h"
#include "engine/backend/sdl/SdlRenderer.h"
#include "engine/backend/sdl/SdlTextCache.h"
#include "engine/backend/sdl/TtfFontMetrics.h"
#include "engine/core/Letterbox.h"
#include "engine/core/Log.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/TextureCache.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/View.h"
#include "engine/scene/Scene.h"
#include "engine/ui/FontMetrics.h"
#include "menu/LevelScene.h"
#include "play/PlayScene.h"

namespace {

// Longest frame time passed on: after a stall (a dragged window, a debugger) the game goes
// on from where it was instead of jumping.
constexpr double kMaxFrameTime = 0.25;

// Looks at the environment alone, and an empty variable counts as unset. A named SDL driver is
// enough, since some drivers need no display server. If the display turns out not to work,
// openWindow() fails and open() goes on from there.
bool hasDisplay() {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    return (x11 && *x11) || (wayland && *wayland) || (driver && *driver);
}

std::string demangle(const char* name) {
    int status = 0;
    // __cxa_demangle allocates its result with malloc, so it is released with free. If it fails,
    // the raw name is used.
    std::unique_ptr<char, void (*)(void*)> readable(
        abi::__cxa_demangle(name, nullptr, nullptr, &status), std::free);
    std::string result = status == 0 && readable ? readable.get() : name;
    // Drops the namespace: "lge::Scene" becomes "Scene".
    const size_t colon = result.rfind("::");
    return colon == std::string::npos ? result : result.substr(colon + 2);
}

double megabytes(uint64_t bytes) {
    return static_cast<double>(bytes) / (1024.0 * 1024.0);
}

}  // namespace

SdlWindowHost::SdlWindowHost(const DesktopOptions& options, AppDelegate& app)
    : options_(options),
      app_(app),
      width_(options.windowWidth),
      height_(options.windowHeight),
      windowedWidth_(options.windowWidth),
      windowedHeight_(options.windowHeight) {}

// Unhooks the engine first, in case the owner has not called finish(), then takes things down in
// reverse order of dependence: the engine's renderer or canvas before the fonts they share, the
// SDL renderer before its window. A window left by a half-failed openWindow() is released here as
// well.
SdlWindowHost::~SdlWindowHost() {
    finish();
    // Pictures nobody holds any more go while their renderer is still there to free them.
    lge::TextureCache::getInstance().removeUnusedTextures();
    renderer_.reset();
    canvas_.reset();
    fonts_.reset();
    if (windowRenderer_) SDL_DestroyRenderer(windowRenderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    SDL_Quit();
}

// Index 12 and "PlayScene" give "012-PlayScene.png". The zero padding keeps a sorted folder in the
// order of the shots up to 999.
std::string SdlWindowHost::screenshotFileName(int index, const std::string& sceneName) {
    char prefix[16];
    std::snprintf(prefix, sizeof prefix, "%03d-", index);
    return prefix + (sceneName.empty() ? std::string("scene") : sceneName) + ".png";
}

std::string SdlWindowHost::sceneName(const lge::Scene* scene) {
    if (!scene) return "none";
    // typeid on the dereferenced pointer gives the class of the actual object, not the declared
    // lge::Scene.
    std::string name = demangle(typeid(*scene).name());
    // Scenes are mostly a plain scene around the layer that is the game's scene class.
    if (name == "Scene" && !scene->getChildren().empty()) {
        const lge::Node* layer = scene->getChildren().front();
        name = demangle(typeid(*layer).name());
    }
    return name;
}

std::string SdlWindowHost::popupName(const lge::Scene* scene) {
    if (!scene) return {};
    for (const lge::Node* child : scene->getChildren()) {
        if (const auto* play = dynamic_cast<const PlayScene*>(child)) {
            // The topmost first: the review prompt stands on the clear screen, a
            // confirmation on the pause panel, the pause panel on the failure popup.
            if (play->reviewShown) return "review";
            if (play->clearScreenShown) return "clear";
            if (play->giveUpPromptShown) return "give-up";
            if (play->retryPromptShown) return "retry";
            if (play->pauseShown) return "pause";
            if (play->shopShown) return "shop";
            if (play->failurePopupShown) return "failure";
            if (play->clueZoomShown) return "clue-zoom";
            return {};
        }
        if (const auto* menu = dynamic_cast<const LevelScene*>(child)) {
            switch (menu->popup()) {
                case LevelScene::Popup::None:
                    return {};
                case LevelScene::Popup::Exit:
                    return "exit";
                case LevelScene::Popup::Google:
                    return "sign-in";
                case LevelScene::Popup::Options:
                    return "options";
                case LevelScene::Popup::Shop:
                    return "shop";
                case LevelScene::Popup::Daily:
                    return "daily";
                case LevelScene::Popup::Reward:
                    return "reward";
                case LevelScene::Popup::Language:
                    return "language";
                case LevelScene::Popup::Consent:
                    return "consent";
            }
        }
    }
    return {};
}

SdlWindowHost::Mode SdlWindowHost::open() {
    if (mode_ != Mode::None) return mode_;
    const bool wantScreenshots = !options_.screenshotDir.empty();
    if (wantScreenshots && !lge::FileUtils::createDirectories(options_.screenshotDir)) {
        DesktopLog::notice("lexigrove: cannot create the screenshot folder %s",
                           options_.screenshotDir.c_str());
    }
    if (!options_.headless) {
        if (!hasDisplay()) {
            DesktopLog::notice("lexigrove: no display found%s",
                               wantScreenshots ? ", drawing off-screen" : ", running headless");
        } else if (openWindow()) {
            mode_ = Mode::Window;
        }
    }
    if (mode_ == Mode::None && wantScreenshots && openOffscreen()) mode_ = Mode::Offscreen;
    if (mode_ != Mode::None) attachToEngine();
    return mode_;
}

bool SdlWindowHost::openWindow() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        DesktopLog::notice("lexigrove: no video (%s)", SDL_GetError());
        return false;
    }
    videoStarted_ = true;
    // The size the last run left, unless one was asked for; never more than the screen holds.
    const WindowState kept = WindowState::load(options_.saveDir);
    if (!options_.windowSizeGiven && kept.hasSize()) {
        width_ = kept.width;
        height_ = kept.height;
    }
    if (!options_.windowSizeGiven) fitToDisplay();
    // High density: the renderer draws at the output's pixels, not the window's points.
    window_ =
        SDL_CreateWindow(AppDelegate::kViewName, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         width_, height_, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        DesktopLog::notice("lexigrove: cannot open a window (%s)", SDL_GetError());
        return false;
    }
    windowedWidth_ = width_;
    windowedHeight_ = height_;
    windowRenderer_ = SDL_CreateRenderer(
        window_, -1,
        SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE);
    if (!windowRenderer_)
        windowRenderer_ =
            SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    if (!windowRenderer_) {
        DesktopLog::notice("lexigrove: cannot draw into the window (%s)", SDL_GetError());
        return false;
    }
    // Letters come as text, so an input method can compose syllables and kana.
    SDL_StartTextInput();
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(windowRenderer_, &info);
    vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    int pixelsWide = 0, pixelsHigh = 0;
    SDL_GetRendererOutputSize(windowRenderer_, &pixelsWide, &pixelsHigh);
    lge::log("lexigrove: window %dx%d (%dx%d pixels), renderer %s", width_, height_, pixelsWide,
             pixelsHigh, info.name ? info.name : "?");
    fonts_ = std::make_shared<lge::SdlFontLibrary>();
    lge::SdlRenderer::Options rendererOptions;
    rendererOptions.keepFrame = !options_.screenshotDir.empty();
    rendererOptions.present = true;
    renderer_ = std::make_unique<lge::SdlRenderer>(windowRenderer_, fonts_, rendererOptions);
    // The game stands in for the phone's music and effects.
    lge::AudioEngine::getInstance().setBackend(std::make_shared<lge::SdlAudioBackend>());
    audioInstalled_ = true;
    if (options_.fullscreen || kept.fullscreen) setFullscreen(true);
    return true;
}

void SdlWindowHost::fitToDisplay() {
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) return;
    // Room for the window's frame; the game's shape is kept.
    const int maxWidth = usable.w * 95 / 100, maxHeight = usable.h * 95 / 100;
    if (width_ <= maxWidth && height_ <= maxHeight) return;
    const double scale =
        std::min(static_cast<double>(maxWidth) / width_, static_cast<double>(maxHeight) / height_);
    width_ = std::max(WindowState::kMinWidth, static_cast<int>(width_ * scale));
    height_ = std::max(WindowState::kMinHeight, static_cast<int>(height_ * scale));
}

bool SdlWindowHost::openOffscreen() {
    fonts_ = std::make_shared<lge::SdlFontLibrary>();
    canvas_ = std::make_unique<lge::SdlOffscreenCanvas>(width_, height_, fonts_);
    if (!canvas_->isOpen()) {
        canvas_.reset();
        return false;
    }
    lge::log("lexigrove: drawing off-screen at %dx%d", width_, height_);
    return true;
}

void SdlWindowHost::attachToEngine() {
    lge::Director* director = lge::Director::getInstance();
    int width = width_, height = height_;
    if (window_) SDL_GetWindowSize(window_, &width, &height);
    // The launch entry keeps a view that is there and sets its design resolution.
    if (!director->getView())
        director->setView(std::make_unique<lge::View>(AppDelegate::kViewName));
    // The game's screen is the letterboxed part of the window.
    const lge::Rect area = gameArea(width, height);
    director->getView()->setFrameSize(area.size.width, area.size.height);

    lge::SdlRenderer& renderer = canvas_ ? canvas_->renderer() : *renderer_;
    renderer.setDesignSize(lge::Size(AppDelegate::kDesignWidth, AppDelegate::kDesignHeight));
    renderer.setLetterbox(true, lge::Color4B(kSkyColor.r, kSkyColor.g, kSkyColor.b, 255));
    renderer.setFrameEndCallback([this] { onFrameEnd(); });
    director->setRenderer(&renderer);
    // Labels measure with the fonts they are drawn with.
    lge::FontMetrics::install(std::make_shared<lge::TtfFontMetrics>(fonts_));
    if (!options_.screenshotDir.empty())
        director->setSceneChangedCallback([this](lge::Scene* scene) { onSceneChanged(scene); });
}

void SdlWindowHost::handleEvent(const SDL_Event& event) {
    lge::Director* director = lge::Director::getInstance();
    lge::View* view = director->getView();
    if (!view) return;
    int width = 0, height = 0;
    if (window_) SDL_GetWindowSize(window_, &width, &height);
    const HostInput input = input_.translate(event, *view, width, height);
    switch (input.kind) {
        case HostInput::Kind::Touch:
            director->handleTouch(input.phase, input.touchId, input.location);
            break;
        case HostInput::Kind::Key:
            director->handleKey(input.key, input.pressed);
            break;
        case HostInput::Kind::Text:
            director->handleText(input.text);
            break;
        case HostInput::Kind::ToggleFullscreen:
            setFullscreen(!fullscreen_);
            break;
        case HostInput::Kind::Resize: {
            if (!fullscreen_ && window_ &&
                !(SDL_GetWindowFlags(window_) & (SDL_WINDOW_MAXIMIZED | SDL_WINDOW_FULLSCREEN))) {
                windowedWidth_ = input.width;
                windowedHeight_ = input.height;
            }
            const lge::Rect area = gameArea(input.width, input.height);
            app_.applicationScreenSizeChanged(static_cast<int>(std::lround(area.size.width)),
                                              static_cast<int>(std::lround(area.size.height)));
            break;
        }
        case HostInput::Kind::Background:
            app_.applicationDidEnterBackground();
            break;
        case HostInput::Kind::Foreground:
            app_.applicationWillEnterForeground();
            break;
        case HostInput::Kind::Quit:
            quit_ = true;
            break;
        case HostInput::Kind::None:
            break;
    }
}

int SdlWindowHost::runWindow() {
    if (mode_ != Mode::Window) return 1;
    lge::Director* director = lge::Director::getInstance();
    // A negative limit means no limit.
    const double limit = options_.seconds.value_or(-1.0);
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    double gameTime = 0;
    // The small tolerance absorbs rounding in the summed frame times: with a limit of 1, a sum of
    // 0.9999999999 counts as reached.
    while (!quit_ && !director->isEnded() && (limit < 0 || gameTime + 1e-9 < limit)) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) handleEvent(event);
        if (quit_) break;
        const Uint64 now = SDL_GetPerformanceCounter();
        double dt = static_cast<double>(now - last) / frequency;
        last = now;
        // The capped value also goes into gameTime, so a stall of 3 seconds uses up 0.25 seconds
        // of the limit.
        if (dt > kMaxFrameTime) dt = kMaxFrameTime;
        director->mainLoop(dt);
        gameTime += dt;
        if (!vsync_) {
            // Without vertical sync, wait out the rest of the frame interval.
            const double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / frequency;
            // With an interval of 1/60 s and 5 ms spent, about 11.7 ms remain and the delay is cut
            // to 11 whole milliseconds. A rest of 1 ms or less is not slept at all.
            const double rest = director->getAnimationInterval() - spent;
            if (rest > 0.001) SDL_Delay(static_cast<Uint32>(rest * 1000));
        }
    }
    return 0;
}

lge::Rect SdlWindowHost::gameArea(int windowWidth, int windowHeight) {
    return lge::letterboxRect(
        lge::Size(static_cast<float>(windowWidth), static_cast<float>(windowHeight)),
        lge::Size(AppDelegate::kDesignWidth, AppDelegate::kDesignHeight));
}

WindowState SdlWindowHost::windowState() const {
    WindowState state;
    state.width = windowedWidth_;
    state.height = windowedHeight_;
    state.fullscreen = fullscreen_;
    return state;
}

bool SdlWindowHost::afterBotFrame() {
    if (mode_ != Mode::Window) return true;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
            case SDL_QUIT:
            case SDL_WINDOWEVENT:
                handleEvent(event);
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                // Quitting and fullscreen still work; the game's keys are the bot's.
                SdlInputTranslator keys;
                const HostInput input =
                    keys.translate(event, *lge::Director::getInstance()->getView(), 1, 1);
                if (input.kind == HostInput::Kind::Quit) quit_ = true;
                if (input.kind == HostInput::Kind::ToggleFullscreen) setFullscreen(!fullscreen_);
                break;
            }
            default:
                break;
        }
    }
    if (!vsync_) {
        const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
        const Uint64 now = SDL_GetPerformanceCounter();
        if (lastBotFrame_ != 0) {
            const double spent = static_cast<double>(now - lastBotFrame_) / frequency;
            const double rest = lge::Director::getInstance()->getAnimationInterval() - spent;
            if (rest > 0.001) SDL_Delay(static_cast<Uint32>(rest * 1000));
        }
        lastBotFrame_ = SDL_GetPerformanceCounter();
    }
    return !quit_;
}

bool SdlWindowHost::setFullscreen(bool on) {
    if (!window_) return false;
    if (on == fullscreen_) return true;
    // The desktop's own resolution: no mode change, the game is letterboxed in it.
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        DesktopLog::notice("lexigrove: cannot %s fullscreen (%s)", on ? "enter" : "leave",
                           SDL_GetError());
        return false;
    }
    fullscreen_ = on;
    // Kept at once: a run that ends badly still opens the next one as the player left it.
    windowState().save(options_.saveDir);
    return true;
}

// ---- screenshots ----------------------------------------------------------------------------

void SdlWindowHost::onSceneChanged(lge::Scene* scene) {
    // A scene that is replaced before its picture was taken still gets one: what is on
    // screen now is the last frame it drew.
    takePendingShot(false);
    pendingShot_ = sceneName(scene);
    pendingPopup_.clear();
    pendingFrames_ = kSettleFrames;
    shownPopup_.clear();
}

bool SdlWindowHost::popupReady(const lge::Scene* scene, const std::string& popup) {
    if (popup != "clear" || !scene) return true;
    for (const lge::Node* child : scene->getChildren())
        if (const auto* play = dynamic_cast<const PlayScene*>(child))
            return clearScreenSettled(*play);
    return false;
}

void SdlWindowHost::takePendingShot(bool dueNow) {
    if (pendingShot_.empty()) return;
    // A popup still on its way in would be photographed under its name without being on the
    // picture: a run that ends, or a scene that leaves, before it has appeared gets no
    // picture of it.
    const lge::Scene* scene = lge::Director::getInstance()->getRunningScene();
    if (dueNow || popupReady(scene, pendingPopup_))
        takeScreenshot(pendingShot_);
    else
        lge::log("lexigrove: no screenshot %s, it had not appeared yet", pendingShot_.c_str());
    pendingShot_.clear();
    pendingPopup_.clear();
}

void SdlWindowHost::onFrameEnd() {
    lge::Director* director = lge::Director::getInstance();
    lge::SdlRenderer& renderer = canvas_ ? canvas_->renderer() : *renderer_;
    renderer.setDesignSize(director->getDesignSize());
    peakUploadedBytes_ = std::max(peakUploadedBytes_, renderer.uploadedTextureBytes());
    peakCacheBytes_ =
        std::max(peakCacheBytes_, lge::TextureCache::getInstance().getTotalPixelBytes());
    // Off-screen, the frame photographed must be one that was drawn.
    const bool drawn = !canvas_ || drawThisFrame_;
    const bool ready = popupReady(director->getRunningScene(), pendingPopup_);
    if (!pendingShot_.empty() && !director->isInTransition() && --pendingFrames_ <= 0 && ready &&
        drawn)
        takePendingShot(true);
    // A popup that opened on the scene gets its own picture once it has popped in; one that
    // opens while the scene's picture is due is looked at again after it.
    if (!options_.screenshotDir.empty() && pendingShot_.empty() && !director->isInTransition()) {
        lge::Scene* scene = director->getRunningScene();
        const std::string popup = popupName(scene);
        if (popup != shownPopup_) {
            const std::string closed = shownPopup_;
            shownPopup_ = popup;
            if (!popup.empty()) {
                pendingShot_ = sceneName(scene) + "-" + popup;
                pendingPopup_ = popup;
                // The panels pop in at once; the clear screen, which grows in over two
                // seconds, is also waited for until it has.
                pendingFrames_ = kSettleFrames;
            } else if (options_.screenshotAfterPopups) {
                // Back to the bare scene: what the player plays on once the popup is gone.
                pendingShot_ = sceneName(scene) + "-after-" + closed;
                pendingFrames_ = kSettleFrames;
            }
        }
    }
    if (canvas_) {
        // Off-screen, only some frames become pictures. While one is due, every few frames
        // are drawn (a scene replaced before its picture is photographed from the last of
        // them) and the frame to be taken, once what it shows is there; otherwise none (the
        // end draws its own).
        ++framesSeen_;
        const bool due = !pendingShot_.empty();
        const bool subjectThere = popupReady(director->getRunningScene(), pendingPopup_);
        drawThisFrame_ = due && ((pendingFrames_ <= 1 && subjectThere) ||
                                 framesSeen_ % kOffscreenDrawEvery == 0);
        renderer.setSkipFrames(!drawThisFrame_);
    }
}

void SdlWindowHost::takeScreenshot(const std::string& name) {
    lge::SdlRenderer& renderer = canvas_ ? canvas_->renderer() : *renderer_;
    // The index moves on before the save, so a picture that cannot be written leaves a gap in the
    // numbers.
    const std::string path = options_.screenshotDir + "/" + screenshotFileName(++shotIndex_, name);
    if (renderer.saveFramePng(path)) lge::log("lexigrove: screenshot %s", path.c_str());
}

void SdlWindowHost::finish() {
    if (finished_ || mode_ == Mode::None) return;
    finished_ = true;
    if (window_) windowState().save(options_.saveDir);
    lge::Director* director = lge::Director::getInstance();
    lge::SdlRenderer& renderer = canvas_ ? canvas_->renderer() : *renderer_;
    renderer.setFrameEndCallback(nullptr);
    if (canvas_ && director->getRunningScene()) {
        // The last frames may have been skipped: draw the screen as it is now.
        renderer.setSkipFrames(false);
        renderer.beginFrame();
        director->getRunningScene()->visit(renderer, lge::AffineTransform::identity(), 255,
                                           lge::Color3B::white());
        renderer.endFrame();
    }
    if (!options_.screenshotDir.empty()) {
        takePendingShot(false);
        takeScreenshot("end-" + sceneName(director->getCurrentGameScene()));
    }
    lge::log(
        "lexigrove: pictures in the cache now %s; peak %.2f MiB decoded in the cache, "
        "%.2f MiB uploaded (now %zu pictures, %.2f MiB); text cache %zu strings, %.2f MiB",
        lge::TextureCache::getInstance().getMemoryReport().c_str(), megabytes(peakCacheBytes_),
        megabytes(peakUploadedBytes_), renderer.uploadedTextureCount(),
        megabytes(renderer.uploadedTextureBytes()), renderer.textCache().size(),
        megabytes(renderer.textCache().bytes()));
    renderer.setFrameEndCallback(nullptr);
    director->setSceneChangedCallback(nullptr);
    if (director->getRenderer() == &renderer) director->setRenderer(nullptr);
    lge::FontMetrics::install(nullptr);
    if (audioInstalled_) {
        lge::AudioEngine::getInstance().setBackend(nullptr);
        audioInstalled_ = false;
    }
}

#endif  // LG_HAVE_SDL

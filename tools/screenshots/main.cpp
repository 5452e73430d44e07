// screenshot-tour OUT_DIR [--seed N] [--consent]
//
// Boots the game on the shipped content with a fresh save folder, plays it off-screen at
// 540 x 960 through touches and the Back key, and writes one PNG per screen into OUT_DIR:
// the splash, the title, the first stage's tutorial, the enlarged clue, the clear screen, a
// later board in play, the pause panel and its two confirmations, the coin shop, the failure
// popup and the review prompt; then the main menu with its daily reward, the exit
// confirmation, the menu's shop, the options panel with a granted reward, the language list
// and the sign-in panel, and a tap on the pulsing stage. Prints every picture written and every
// picture, font or skeleton the game could not load; exits 1 when a screen was not reached.
//
// With --consent it boots instead as a player who has played before on a Korean device in
// Germany, with a sample more-games catalogue served from 127.0.0.1: the agreement, the GDPR
// dialog's three forms and the more-games screen.
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include <SDL.h>

#include "DesktopHost.h"
#include "DesktopOptions.h"
#include "TourBot.h"
#include "app/AppDelegate.h"
#include "app/ServerSettings.h"
#include "bridge/JNIMgr.h"
#include "data/AppMgr.h"
#include "data/GameClock.h"
#include "engine/backend/sdl/SdlFontLibrary.h"
#include "engine/backend/sdl/SdlOffscreenCanvas.h"
#include "engine/backend/sdl/SdlRenderer.h"
#include "engine/backend/sdl/TtfFontMetrics.h"
#include "engine/core/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/TextureCache.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/View.h"
#include "engine/ui/FontMetrics.h"
#include "engine/ui/Sprite.h"
#include "menu/LevelScene.h"
#include "play/PlayScene.h"
#include "promo/MoreManagerJni.h"
#include "tests/support/LocalHttpServer.h"

namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 960;
constexpr uint32_t kDefaultSeed = 7;
// Game time allowed to reach a screen, and to play a stage.
constexpr double kReachSeconds = 60;
constexpr double kStageSeconds = 600;
// Time a popup is given to finish its entrance before its picture.
constexpr double kPopupSettle = 0.6;
// Games in the consent pass's sample catalogue: one more than the screen shows.
constexpr int kSampleGames = 13;
constexpr int kGermanLanguageId = 0;
// The instant the tour's game is launched at (12 May 2026, 09:30 UTC). The game reads its wall
// clock for the installation id the options panel shows, the order of the more-games screen
// and the daily reward's day; with the clock pinned they are the same on every run, as the
// seed makes the boards the same.
constexpr std::time_t kLaunchInstant = 1778578200;

// Log lines that mean something a scene asked for is not there.
bool reportsMissing(const std::string& line) {
    for (const char* what : {"cannot read", "cannot decode", "is not a picture", "no sprite frame",
                             "not found", "missing"})
        if (line.find(what) != std::string::npos) return true;
    return false;
}

class Tour {
  public:
    Tour(std::string outDir, lge::SdlOffscreenCanvas& canvas)
        : outDir_(std::move(outDir)), canvas_(canvas) {}

    bool run();
    // The consent and more-games pass (--consent).
    bool runConsent();
    const std::vector<std::string>& written() const { return written_; }
    const std::string& failure() const { return failure_; }

  private:
    bool shoot(const std::string& name);
    bool fail(const std::string& why) {
        failure_ = why;
        return false;
    }
    bool reachScene(const std::string& name) {
        return bot_.runUntil([&] { return TourBot::settledSceneName() == name; }, kReachSeconds);
    }
    // Waits until the named node is on screen.
    bool reachNode(const std::string& name) {
        return bot_.runUntil(
            [&] {
                const lge::Node* node = TourBot::findNamed(name);
                return node && node->isVisibleInTree();
            },
            kReachSeconds);
    }
    static LevelScene* menuScene() {
        lge::Scene* running = lge::Director::getInstance()->getRunningScene();
        if (!running) return nullptr;
        for (lge::Node* child : running->getChildren())
            if (auto* menu = dynamic_cast<LevelScene*>(child)) return menu;
        return nullptr;
    }
    PlayScene* reachNewPlayScene(const PlayScene* previous) {
        PlayScene* found = nullptr;
        bot_.runUntil(
            [&] {
                found = TourBot::playScene();
                return found && found != previous;
            },
            kReachSeconds);
        return found != previous ? found : nullptr;
    }
    bool tapNamedOnce(const std::string& name) {
        if (!reachNode(name) || !bot_.tapNamed(name)) return fail("cannot tap " + name);
        return true;
    }

    std::string outDir_;
    lge::SdlOffscreenCanvas& canvas_;
    TourBot bot_;
    std::vector<std::string> written_;
    std::string failure_;
};

bool Tour::shoot(const std::string& name) {
    // Only the frames that become pictures are drawn.
    canvas_.renderer().setSkipFrames(false);
    bot_.frame();
    canvas_.renderer().setSkipFrames(true);
    const std::string path = outDir_ + "/" + name + ".png";
    if (!canvas_.savePng(path)) return fail("cannot write " + path);
    written_.push_back(path);
    std::printf("%6.1f s  %s\n", bot_.seconds(), path.c_str());
    std::fflush(stdout);
    return true;
}

bool Tour::run() {
    std::string why;

    // The splash, halfway through its time on screen.
    if (!reachScene("IntroScene")) return fail("no splash");
    bot_.runFor(0.8);
    if (!shoot("01-splash")) return false;

    // The title once its animation has played in and the gauge is filling.
    if (!reachScene("OpenScene")) return fail("no title");
    bot_.runFor(1.6);
    if (!shoot("02-title")) return false;

    // A new player goes straight to stage 1, under the tutorial.
    PlayScene* scene = reachNewPlayScene(nullptr);
    if (!scene) return fail("the first stage did not start");
    bot_.runFor(1.5);
    if (scene->tutorialFinished) return fail("stage 1 started without its tutorial");
    if (!shoot("03-tutorial")) return false;

    // First tutorial step: touch the clue panel; the pointer changes to a tap.
    const lge::Rect panel = scene->questionPanel->getWorldBoundingBox();
    const lge::Vec2 panelMiddle(panel.getMidX(), panel.getMidY());
    bot_.tap(panelMiddle);
    bot_.runFor(0.8);
    if (!scene->tutorialStep1Done) return fail("the tutorial did not take the first touch");
    if (!shoot("04-tutorial-tap")) return false;

    // Second step: the tap opens the enlarged clue and ends the tutorial.
    bot_.tap(panelMiddle);
    if (!bot_.runUntil([&] { return scene->clueZoomShown; }, 2.0))
        return fail("the enlarged clue did not open");
    bot_.runFor(kPopupSettle);
    if (!shoot("05-clue-zoom")) return false;
    if (!tapNamedOnce("ClueZoomClose")) return false;

    // Stage 1 played to the end: the clear screen with its buttons grown in.
    if (!bot_.play(
            scene, [&] { return scene->cleared; }, kStageSeconds, why))
        return fail("stage 1: " + why);
    if (!reachNode("ResultNext")) return fail("no next-stage button");
    bot_.runFor(1.0);
    if (!shoot("06-clear")) return false;
    if (!tapNamedOnce("ResultNext")) return false;

    // Stage 2: a board in play, three words done and the next one selected.
    PlayScene* stage2 = reachNewPlayScene(scene);
    if (!stage2) return fail("stage 2 did not start");
    scene = stage2;
    bot_.runFor(1.5);
    if (!bot_.play(
            scene, [&] { return TourBot::wordsDone(scene) >= 3; }, kStageSeconds, why))
        return fail("stage 2: " + why);
    bot_.runFor(1.0);
    if (!shoot("07-board")) return false;

    // The pause panel, the give-up confirmation and the retry confirmation; "no" goes back to
    // the panel, the Back key closes it.
    if (!tapNamedOnce("Pause")) return false;
    bot_.runFor(kPopupSettle);
    if (!scene->pauseShown) return fail("the pause panel did not open");
    if (!shoot("08-pause")) return false;
    if (!tapNamedOnce("PauseMenu")) return false;
    bot_.runFor(kPopupSettle);
    if (!scene->giveUpPromptShown) return fail("no give-up confirmation");
    if (!shoot("09-give-up")) return false;
    if (!tapNamedOnce("PromptNo")) return false;
    bot_.runFor(kPopupSettle);
    if (!tapNamedOnce("PauseRetry")) return false;
    bot_.runFor(kPopupSettle);
    if (!scene->retryPromptShown) return fail("no retry confirmation");
    if (!shoot("10-retry")) return false;
    if (!tapNamedOnce("PromptNo")) return false;
    bot_.runFor(kPopupSettle);
    bot_.pressBack();
    bot_.runFor(0.3);
    if (scene->pauseShown) return fail("the Back key did not close the pause panel");

    // The coin shop from the coin display's plus; the Back key closes it.
    if (!tapNamedOnce("CoinPlus")) return false;
    bot_.runFor(kPopupSettle);
    if (!scene->shopShown) return fail("the shop did not open");
    if (!shoot("11-shop")) return false;
    bot_.pressBack();
    bot_.runFor(0.3);
    if (scene->shopShown) return fail("the Back key did not close the shop");

    // The rest of the board with one wrong letter: the check fails and the popup comes up.
    bot_.armMistake();
    if (!bot_.play(
            scene, [&] { return scene->failurePopupShown; }, kStageSeconds, why))
        return fail("stage 2 with a mistake: " + why);
    bot_.runFor(kPopupSettle);
    if (!shoot("12-failure")) return false;
    if (!tapNamedOnce("FailureClose")) return false;
    bot_.forgetMistake();
    if (!bot_.play(
            scene, [&] { return scene->cleared; }, kStageSeconds, why))
        return fail("stage 2 after the failure: " + why);
    if (!reachNode("ResultNext")) return fail("no next-stage button after stage 2");
    bot_.runFor(1.0);
    if (!tapNamedOnce("ResultNext")) return false;

    // The third clear asks for a review.
    PlayScene* stage3 = reachNewPlayScene(scene);
    if (!stage3) return fail("stage 3 did not start");
    scene = stage3;
    bot_.runFor(1.5);
    if (!bot_.play(
            scene, [&] { return scene->cleared; }, kStageSeconds, why))
        return fail("stage 3: " + why);
    if (!bot_.runUntil([&] { return scene->reviewShown; }, 5.0))
        return fail("no review prompt after the third clear");
    // The prompt comes up at once; its picture waits for the clear screen under it.
    if (!reachNode("ResultNext")) return fail("no clear screen under the review prompt");
    bot_.runFor(1.0);
    if (!shoot("13-review")) return false;
    if (!tapNamedOnce("ReviewNo")) return false;

    // Back to the main menu: the first visit of a first run gives the daily reward.
    bot_.runFor(0.5);
    if (!tapNamedOnce("ResultMenu")) return false;
    if (!reachScene("LevelScene")) return fail("no main menu after the clear screen");
    LevelScene* menu = menuScene();
    if (!menu || menu->popup() != LevelScene::Popup::Daily) return fail("no daily reward");
    bot_.runFor(1.2);
    if (!shoot("14-daily-reward")) return false;
    if (!tapNamedOnce("DailyOk")) return false;
    bot_.runFor(0.6);
    if (!shoot("15-menu")) return false;

    // The exit confirmation, opened and closed by the Back key.
    bot_.pressBack();
    bot_.runFor(kPopupSettle);
    if (menu->popup() != LevelScene::Popup::Exit) return fail("Back did not ask before quitting");
    if (!shoot("16-exit")) return false;
    bot_.pressBack();
    bot_.runFor(0.3);

    // The shop from the menu's coin display.
    if (!tapNamedOnce("CoinPlus")) return false;
    bot_.runFor(kPopupSettle);
    if (menu->popup() != LevelScene::Popup::Shop) return fail("the menu's shop did not open");
    if (!shoot("17-menu-shop")) return false;
    if (!tapNamedOnce("ShopClose")) return false;

    // The options panel, a reward asked for from it, and the language list.
    if (!tapNamedOnce("Options")) return false;
    bot_.runFor(kPopupSettle);
    if (!shoot("18-options")) return false;
    if (!tapNamedOnce("RewardEntry")) return false;
    if (!bot_.runUntil([&] { return menu->popup() == LevelScene::Popup::Reward; }, 5.0))
        return fail("the reward request was not answered");
    bot_.runFor(1.2);
    if (!shoot("19-reward")) return false;
    if (!tapNamedOnce("RewardOk")) return false;
    if (!tapNamedOnce("LanguageEntry")) return false;
    bot_.runFor(kPopupSettle);
    if (!shoot("20-languages")) return false;
    if (!tapNamedOnce("LanguageClose")) return false;
    if (!tapNamedOnce("OptionsClose")) return false;

    // The sign-in panel, signed in by its item.
    if (!tapNamedOnce("Google")) return false;
    bot_.runFor(kPopupSettle);
    if (!tapNamedOnce("SignItem")) return false;
    if (!bot_.runUntil([] { return JNIMgr::getInstance()->signedIn; }, 5.0))
        return fail("the sign-in was not answered");
    bot_.runFor(0.5);
    if (!shoot("21-sign-in")) return false;
    if (!tapNamedOnce("GoogleClose")) return false;

    // Stage 4 pulses; a tap on it opens it.
    bot_.runFor(0.3);
    if (!tapNamedOnce("Stage4")) return false;
    PlayScene* stage4 = reachNewPlayScene(nullptr);
    if (!stage4 || stage4->stageNumber != 4) return fail("the tapped stage did not open");
    return true;
}

bool Tour::runConsent() {
    // A Korean device: the agreement comes first.
    if (!reachScene("AgreeLayer")) return fail("no agreement screen");
    bot_.runFor(0.5);
    if (!shoot("30-agreement")) return false;
    if (!tapNamedOnce("AgreeServiceTap") || !tapNamedOnce("AgreePrivacyTap")) return false;
    bot_.runFor(0.3);
    if (!shoot("31-agreement-checked")) return false;
    if (!tapNamedOnce("AgreeOk")) return false;

    // In Germany: the GDPR dialog's first form.
    if (!reachScene("GdprScene") || !reachNode("GdprAgreeA")) return fail("no GDPR dialog");
    bot_.runFor(0.3);
    if (!shoot("32-gdpr-consent")) return false;
    if (!tapNamedOnce("GdprAgreeA")) return false;

    // A player who has played before, and the sample catalogue is in: the splash leads to the
    // more-games screen.
    if (!reachScene("MoreScene")) return fail("no more-games screen");
    bot_.runFor(1.0);
    if (!shoot("33-more-games")) return false;
    if (!tapNamedOnce("MoreStart")) return false;

    // The review form from the options panel, and the withdrawal notice behind its disagree.
    if (!reachScene("LevelScene")) return fail("no main menu after the more-games screen");
    bot_.runFor(1.0);
    if (!tapNamedOnce("Options")) return false;
    bot_.runFor(kPopupSettle);
    if (!tapNamedOnce("GdprEntry")) return false;
    if (!reachNode("GdprAgreeB")) return fail("no review form");
    bot_.runFor(0.3);
    if (!shoot("34-gdpr-review")) return false;
    if (!tapNamedOnce("GdprDisagree")) return false;
    if (!reachNode("GdprNo")) return fail("no withdrawal notice");
    bot_.runFor(0.3);
    if (!shoot("35-gdpr-withdraw")) return false;
    if (!tapNamedOnce("GdprNo")) return false;

    // The same review form as a German device shows it: the dialog speaks the interface
    // language.
    AppMgr::sharedAppMgr()->uiLanguage = kGermanLanguageId;
    bot_.runFor(kPopupSettle);
    if (!tapNamedOnce("GdprEntry")) return false;
    if (!reachNode("GdprAgreeB")) return fail("no German review form");
    bot_.runFor(0.3);
    if (!shoot("36-gdpr-review-de")) return false;
    return tapNamedOnce("GdprAgreeB");
}

// The sample catalogue of the consent pass, as the maker's content server would publish it:
// the index, the catalogue and the pictures in tools/screenshots/catalogue/.
lgtest::LocalHttpServer::Reply sampleCatalogue(const lgtest::LocalHttpServer::Request& request,
                                               const std::string& base) {
    lgtest::LocalHttpServer::Reply reply;
    const std::string& path = request.path;
    if (path == "/moregame/main.json") {
        reply.body = R"({"APPS":{")" + std::string(DesktopHost::kPackageName) +
                     R"(":"word"},"CATEGORYS":{"word":")" + base + R"(/moregame/word.json"}})";
        return reply;
    }
    const std::string pictures = base + "/moregame/catalogue/";
    if (path == "/moregame/word.json") {
        std::string json = R"({"RATE":100,"BG_IMG_URL_ROW":")" + pictures + R"(bg_row",)";
        json += R"("BG_IMG_URL_COL":")" + pictures + R"(bg_col","GOTIT_IMG_URL":")" + pictures;
        json += R"(gotit","ICONBACK_IMG_URL":")" + pictures + R"(frame","MORE_IMG_URL":")";
        json += pictures + R"(more","START_IMG_URL":")" + pictures + R"(start","X_IMG_URL":")";
        json += pictures + R"(close","PACKAGE":[)";
        for (int i = 1; i <= kSampleGames; ++i) {
            const std::string n = std::to_string(i);
            json += std::string(i > 1 ? "," : "") + R"({"AOS_PACKAGE":"com.maker.game)" + n +
                    R"(","AOS_ALLOW_CONTRY_CODE":"all","AOS_DENY_CONTRY_CODE":"empty",)" +
                    R"("IMG_URL":")" + pictures + "game" + n + R"("})";
        }
        reply.body = json + "]}";
        return reply;
    }
    const std::string prefix = "/moregame/catalogue/";
    const std::string name = path.rfind(prefix, 0) == 0 ? path.substr(prefix.size()) : "";
    std::ifstream in(std::string(LG_TOUR_CATALOGUE_DIR) + "/" + name, std::ios::binary);
    if (name.empty() || name.find('/') != std::string::npos || !in) {
        reply.status = 404;
        return reply;
    }
    std::ostringstream bytes;
    bytes << in.rdbuf();
    reply.body = bytes.str();
    return reply;
}

struct Arguments {
    std::string outDir;
    uint32_t seed = kDefaultSeed;
    bool consent = false;
    bool ok = false;
};

Arguments parseArguments(int argc, char** argv) {
    Arguments args;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--consent") {
            args.consent = true;
        } else if (a == "--seed" && i + 1 < argc) {
            args.seed = static_cast<uint32_t>(std::strtoul(argv[++i], nullptr, 10));
        } else if (!a.empty() && a[0] != '-' && args.outDir.empty()) {
            args.outDir = a;
        } else {
            return args;
        }
    }
    args.ok = !args.outDir.empty();
    return args;
}

}  // namespace

int main(int argc, char** argv) {
    const Arguments args = parseArguments(argc, argv);
    if (!args.ok) {
        std::fprintf(stderr, "usage: screenshot-tour OUT_DIR [--seed N] [--consent]\n");
        return 2;
    }
    // No window and no sound: the software renderer draws into memory.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    // The local date of the pinned instant must not depend on the machine's time zone.
    setenv("TZ", "UTC", 1);
    tzset();
    GameClock::setOverride([] { return kLaunchInstant; });

    std::error_code error;
    std::filesystem::create_directories(args.outDir, error);
    if (error) {
        std::fprintf(stderr, "screenshot-tour: cannot create %s\n", args.outDir.c_str());
        return 2;
    }
    char saveTemplate[] = "/tmp/lexigrove-tour-XXXXXX";
    if (!mkdtemp(saveTemplate)) {
        std::fprintf(stderr, "screenshot-tour: cannot make a save folder\n");
        return 2;
    }
    const std::string saveDir = saveTemplate;

    std::mutex logMutex;
    std::vector<std::string> missing;
    lge::setLogSink([&](const std::string& line) {
        std::lock_guard<std::mutex> lock(logMutex);
        if (reportsMissing(line)) missing.push_back(line);
        std::fprintf(stderr, "%s\n", line.c_str());
    });

    lge::FileUtils::getInstance().setDataRoot(
        std::filesystem::absolute(LG_DEFAULT_DATA_DIR).string());
    lge::FileUtils::getInstance().setWritablePath(saveDir);

    // The consent pass: the maker's content server on 127.0.0.1, and a player who has played
    // before (so the splash may show the more-games screen).
    std::unique_ptr<lgtest::LocalHttpServer> contentServer;
    if (args.consent) {
        auto base = std::make_shared<std::string>();
        contentServer = std::make_unique<lgtest::LocalHttpServer>(
            [base](const lgtest::LocalHttpServer::Request& request) {
                return sampleCatalogue(request, *base);
            });
        *base = contentServer->url("");
        ServerSettings::setContentServer(*base);
        std::ofstream(saveDir + "/ingame.json")
            << R"({"bgm":true,"effect":true,"firebaseread":false,"tutorial":true,"uuid":"tour",)"
               R"("agree_kr":true,"review_cnt":0,"review_write":false,"ad_cnt":0})";
    }

    DesktopOptions options;
    options.dataDir = LG_DEFAULT_DATA_DIR;
    options.saveDir = saveDir;
    options.language = args.consent ? "ko" : "en";
    options.country = args.consent ? "DE" : "";
    options.headless = true;
    options.seed = args.seed;
    options.windowWidth = kWidth;
    options.windowHeight = kHeight;
    DesktopHost host(options);
    // The app-wide state seeds its generator from the clock when it is made: make it first,
    // then seed.
    AppMgr::sharedAppMgr();
    AppMgr::srand(args.seed);
    host.reportDeviceAtLaunch();
    // One of the promoted games is installed on this device: it shows its badge.
    if (args.consent) Java_com_zentaro_util_MoreManager_NativeInstallPackage("com.maker.game3");

    int status = 0;
    {
        auto fonts = std::make_shared<lge::SdlFontLibrary>();
        lge::SdlOffscreenCanvas canvas(kWidth, kHeight, fonts);
        if (!canvas.isOpen()) {
            std::fprintf(stderr, "screenshot-tour: no off-screen canvas\n");
            return 1;
        }
        lge::Director* director = lge::Director::getInstance();
        if (!director->getView())
            director->setView(std::make_unique<lge::View>(AppDelegate::kViewName));
        director->getView()->setFrameSize(static_cast<float>(kWidth), static_cast<float>(kHeight));
        canvas.renderer().setDesignSize(
            lge::Size(AppDelegate::kDesignWidth, AppDelegate::kDesignHeight));
        director->setRenderer(&canvas.renderer());
        lge::FontMetrics::install(std::make_shared<lge::TtfFontMetrics>(fonts));

        canvas.renderer().setSkipFrames(true);

        AppDelegate app;
        app.applicationDidFinishLaunching();
        Tour tour(args.outDir, canvas);
        if (!(args.consent ? tour.runConsent() : tour.run())) {
            std::fprintf(stderr, "screenshot-tour: %s\n", tour.failure().c_str());
            status = 1;
        }
        std::printf("%zu pictures in %s\n", tour.written().size(), args.outDir.c_str());

        director->reset();  // ends the scenes (and joins a loader) while the renderer is there
        director->setRenderer(nullptr);
        lge::TextureCache::getInstance().removeAllTextures();
        lge::FontMetrics::install(nullptr);
    }
    lge::setLogSink(nullptr);
    if (!missing.empty()) {
        std::printf("%zu things the game asked for could not be loaded:\n", missing.size());
        for (const std::string& line : missing) std::printf("  %s\n", line.c_str());
    }
    std::filesystem::remove_all(saveDir, error);
    SDL_Quit();
    return status;
}

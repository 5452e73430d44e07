// The desktop window: keys and text as the game's input, fullscreen, the letterbox and the
// window state kept between runs.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <link.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "ClearScreenWatch.h"
#include "DesktopOptions.h"
#include "SdlInputTranslator.h"
#include "SdlWindowHost.h"
#include "WindowState.h"
#include "app/AppDelegate.h"
#include "data/AppMgr.h"
#include "data/StageSolver.h"
#include "engine/platform/FileUtils.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/View.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "play/PlayScene.h"
#include "tests/support/SceneHarness.h"

namespace {

// Builds SDL events by hand and checks what the desktop window makes of them. The first tests use
// SdlInputTranslator alone; the rest open an SdlWindowHost off screen with a play scene behind it,
// send it events, run frames and look at the board, the window or the files left behind. Options,
// saved state and given letters must be set before the window opens, so some fixtures leave the
// opening to the test. The host, the window state file and the screenshots share the harness's
// writable folder. Each host is finished before it is destroyed.
SDL_Event keyEvent(SDL_Keycode key, Uint16 mods = KMOD_NONE, bool down = true,
                   bool repeat = false) {
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.type = event.type;
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.repeat = repeat ? 1 : 0;
    event.key.keysym.sym = key;
    event.key.keysym.scancode = SDL_GetScancodeFromKey(key);
    event.key.keysym.mod = mods;
    return event;
}

// For the two text events only: SDL_TEXTINPUT fills the text member of the union, and the other
// type is taken to be SDL_TEXTEDITING. The event starts zeroed and one byte less than the buffer
// is copied, so the text always ends in a zero; longer text would be cut.
SDL_Event textEvent(SDL_EventType type, const char* text) {
    SDL_Event event{};
    event.type = type;
    if (type == SDL_TEXTINPUT) {
        std::strncpy(event.text.text, text, sizeof event.text.text - 1);
    } else {
        std::strncpy(event.edit.text, text, sizeof event.edit.text - 1);
    }
    return event;
}

TEST(WindowKeys, KeysBecomeTheGamesKeysAndTheWindowsOwn) {
    using Kind = HostInput::Kind;
    using lge::KeyCode;
    struct Case {
        const char* name;
        SDL_Event event;
        Kind kind;
        KeyCode key;
        bool pressed;
    };
    // Holding a key repeats it only where that helps: Backspace and the arrows go on, while
    // Escape, Tab and F11 act once per press, so a held F11 doesn't flicker between modes. A
    // release is passed on for Escape, but the release of Alt+Enter gives nothing. A letter's key
    // alone is ignored because letters arrive as text events; taking both would type them twice.
    const Case cases[] = {
        {"Escape", keyEvent(SDLK_ESCAPE), Kind::Key, KeyCode::Back, true},
        {"Escape up", keyEvent(SDLK_ESCAPE, KMOD_NONE, false), Kind::Key, KeyCode::Back, false},
        {"Escape held", keyEvent(SDLK_ESCAPE, KMOD_NONE, true, true), Kind::None, KeyCode::None,
         false},
        {"Backspace", keyEvent(SDLK_BACKSPACE), Kind::Key, KeyCode::Backspace, true},
        {"Backspace held", keyEvent(SDLK_BACKSPACE, KMOD_NONE, true, true), Kind::Key,
         KeyCode::Backspace, true},
        {"Tab", keyEvent(SDLK_TAB), Kind::Key, KeyCode::Tab, true},
        {"Tab held", keyEvent(SDLK_TAB, KMOD_NONE, true, true), Kind::None, KeyCode::None, false},
        {"Shift+Tab", keyEvent(SDLK_TAB, KMOD_LSHIFT), Kind::Key, KeyCode::BackTab, true},
        {"Left", keyEvent(SDLK_LEFT), Kind::Key, KeyCode::Left, true},
        {"Right held", keyEvent(SDLK_RIGHT, KMOD_NONE, true, true), Kind::Key, KeyCode::Right,
         true},
        {"Up", keyEvent(SDLK_UP), Kind::Key, KeyCode::Up, true},
        {"Down", keyEvent(SDLK_DOWN), Kind::Key, KeyCode::Down, true},
        {"Enter", keyEvent(SDLK_RETURN), Kind::Key, KeyCode::Enter, true},
        {"keypad Enter", keyEvent(SDLK_KP_ENTER), Kind::Key, KeyCode::Enter, true},
        {"Alt+Enter", keyEvent(SDLK_RETURN, KMOD_LALT), Kind::ToggleFullscreen, KeyCode::None,
         false},
        {"Alt+Enter up", keyEvent(SDLK_RETURN, KMOD_LALT, false), Kind::None, KeyCode::None, false},
        {"F11", keyEvent(SDLK_F11), Kind::ToggleFullscreen, KeyCode::None, false},
        {"F11 held", keyEvent(SDLK_F11, KMOD_NONE, true, true), Kind::None, KeyCode::None, false},
        {"Ctrl+Q", keyEvent(SDLK_q, KMOD_LCTRL), Kind::Quit, KeyCode::None, false},
        {"Cmd+Q", keyEvent(SDLK_q, KMOD_RGUI), Kind::Quit, KeyCode::None, false},
        {"a letter's key", keyEvent(SDLK_q), Kind::None, KeyCode::None, false},
    };
    // 540 x 960 has the shape of the 720 x 1280 design at three quarters of its size, so there are
    // no bands at the sides.
    lge::View view("test");
    view.setFrameSize(540, 960);
    view.setDesignResolutionSize(720, 1280, lge::ResolutionPolicy::ExactFit);
    for (const Case& c : cases) {
        // A new translator for each case, because it remembers whether a composition is open and
        // one case must not affect the next.
        SdlInputTranslator translator;
        const HostInput input = translator.translate(c.event, view, 540, 960);
        EXPECT_EQ(input.kind, c.kind) << c.name;
        EXPECT_EQ(input.key, c.key) << c.name;
        EXPECT_EQ(input.pressed, c.pressed) << c.name;
    }
}

TEST(WindowKeys, TextIsTypedAndAnInputMethodKeepsItsKeysWhileComposing) {
    lge::View view("test");
    SdlInputTranslator translator;
    // One syllable of three UTF-8 bytes has to come through whole, as a single text input.
    HostInput input = translator.translate(textEvent(SDL_TEXTINPUT, "\xEA\xB9\x80"), view, 1, 1);
    EXPECT_EQ(input.kind, HostInput::Kind::Text);
    EXPECT_EQ(input.text, "\xEA\xB9\x80");  // 김
    // Composing ㄱ: Backspace and Enter edit the composition, not the board.
    translator.translate(textEvent(SDL_TEXTEDITING, "\xE3\x84\xB1"), view, 1, 1);
    // A non-empty editing text opens the composition, and the translator holds that state between
    // events.
    EXPECT_TRUE(translator.isComposing());
    for (SDL_Keycode key : {SDLK_BACKSPACE, SDLK_RETURN, SDLK_LEFT})
        EXPECT_EQ(translator.translate(keyEvent(key), view, 1, 1).kind, HostInput::Kind::None);
    // The composition ends when it is committed or emptied.
    translator.translate(textEvent(SDL_TEXTEDITING, ""), view, 1, 1);
    EXPECT_EQ(translator.translate(keyEvent(SDLK_BACKSPACE), view, 1, 1).key,
              lge::KeyCode::Backspace);
    // The other way to end it: committed text closes the composition by itself, with no empty
    // editing event in between.
    translator.translate(textEvent(SDL_TEXTEDITING, "\xE3\x84\xB1"), view, 1, 1);
    translator.translate(textEvent(SDL_TEXTINPUT, "\xEA\xB0\x80"), view, 1, 1);
    EXPECT_FALSE(translator.isComposing());
}

// The video driver keeps allocations for the life of the process and is unloaded with the
// window; pinned, its libraries stay, and the leak checker sees those allocations reachable.
void pinLoadedLibraries() {
    // Goes through every library loaded at this moment, so it has to run after the window is open,
    // when the video driver's libraries are in.
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*) {
            // The main program is listed with an empty name and is skipped. RTLD_NOLOAD brings in
            // nothing new, and RTLD_NODELETE keeps the library in place even when SDL closes its
            // own handle.
            if (info->dlpi_name && *info->dlpi_name)
                dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            // Zero asks for the next library; any other value would end the walk.
            return 0;
        },
        nullptr);
}

// A window on SDL's off-screen video driver, in front of a play scene of the test stages.
class WindowHost : public ::testing::Test {
  protected:
    // The driver names go into the environment first because SDL reads them when it starts its
    // video and audio. The rest prepares an English stage 1 that the play scene finds when it is
    // created.
    void SetUp() override {
        ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
        ::setenv("SDL_RENDER_DRIVER", "software", 1);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        // The window state is written to the save folder, and keptState reads it back from the
        // same place.
        options.saveDir = harness.writablePath();
        // Small enough for the driver's display, which a window is never made larger than.
        options.windowWidth = 360;
        options.windowHeight = 640;
        // The manager is shared by all tests in the process, so whatever a test depends on is set
        // again here. The given letters are an example: one test fills them, and the next must
        // start with none.
        AppMgr* app = AppMgr::sharedAppMgr();
        // A fixed seed makes the random choices of the game the same in every run.
        AppMgr::srand(7);
        app->languageIndex = StageSolver::kEnglishLanguageId;
        app->tutorial = true;
        app->getStageSolver()->loadLanguageDb(StageSolver::kEnglishLanguageId);
        app->stageToPlay = 1;
        app->revealedCells.stage = 1;
        app->revealedCells.language = app->languageIndex;
        app->revealedCells.columns.clear();
        app->revealedCells.rows.clear();
        // Fixtures that open later clear this in their constructor, which runs before SetUp.
        if (openAtSetUp) openWindow();
    }
    // Can be called again within a test once the last host is finished and reset; each call makes
    // a new window and a new play scene from the options as they are then.
    void openWindow() {
        host = std::make_unique<SdlWindowHost>(options, delegate);
        ASSERT_EQ(host->open(), SdlWindowHost::Mode::Window);
        pinLoadedLibraries();
        lge::Director* director = lge::Director::getInstance();
        // Set before the scene is created, so that its nodes are laid out in design units whatever
        // the window's size.
        director->getView()->setDesignResolutionSize(
            AppDelegate::kDesignWidth, AppDelegate::kDesignHeight, lge::ResolutionPolicy::ExactFit);
        director->runWithScene(PlayScene::createScene(1));
        // One frame lets the scene start before a test looks for its nodes.
        harness.frame();
    }
    // A test may have finished the host already, or reset it, so finish must bear a second call
    // and a missing host is skipped. The variables are removed last, once the window is gone, so
    // they don't reach other tests.
    void TearDown() override {
        if (host) host->finish();
        host.reset();
        ::unsetenv("SDL_VIDEODRIVER");
        ::unsetenv("SDL_RENDER_DRIVER");
        ::unsetenv("SDL_AUDIODRIVER");
    }
    // The play scene is a child of the running scene, not the scene itself. It is looked up on
    // each call, so a window opened anew never leaves an old pointer; null when no play scene is
    // running.
    PlayScene* play() const {
        for (lge::Node* child : harness.scene()->getChildren())
            if (auto* p = dynamic_cast<PlayScene*>(child)) return p;
        return nullptr;
    }
    // Runs a frame after the event, so that the game has acted on it before the test checks.
    void send(const SDL_Event& event) {
        host->handleEvent(event);
        harness.frame();
    }
    // Column first, then row: the word in the top row is read from (0,0), (1,0) and (2,0).
    std::string letter(int x, int y) const { return play()->letterLabels[x][y]->getString(); }

    // Resizes the window as a player's drag does, and hands its events to the host.
    void resize(int width, int height) {
        // SDL puts the size change in its queue. The events are taken from there by hand, since no
        // main loop runs here to pass them on.
        SDL_SetWindowSize(host->window(), width, height);
        SDL_Event event;
        while (SDL_PollEvent(&event)) host->handleEvent(event);
        harness.frame();
    }
    // The point is in window units, counted from the top left corner. Press and release each get a
    // frame of their own, so the game sees a tap that begins and ends.
    void click(int x, int y) {
        SDL_Event event{};
        event.type = SDL_MOUSEBUTTONDOWN;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.x = x;
        event.button.y = y;
        send(event);
        event.type = SDL_MOUSEBUTTONUP;
        send(event);
    }
    std::string keptState() const {
        return lgtest::readFile(harness.writablePath() + "/" + WindowState::kFileName);
    }

    // Read once in SetUp; derived fixtures turn it off in their constructor to change the options
    // or the stage before the window opens.
    bool openAtSetUp = true;
    lgtest::SceneHarness harness;
    DesktopOptions options;
    AppDelegate delegate;
    // Declared last and so destroyed first, before the options and the delegate it is built from.
    std::unique_ptr<SdlWindowHost> host;
};

// Leaves the opening to the test, which first sets the options or writes the state file the host
// reads as it opens.
class WindowOpening : public WindowHost {
  protected:
    WindowOpening() { openAtSetUp = false; }
};

TEST_F(WindowHost, TypedTextAndKeysReachTheBoard) {
    // One event may bring one letter or several, in either case: c and AT together fill three
    // cells with CAT.
    send(textEvent(SDL_TEXTINPUT, "c"));
    send(textEvent(SDL_TEXTINPUT, "AT"));
    EXPECT_EQ(letter(0, 0) + letter(1, 0) + letter(2, 0), "CAT");
    send(keyEvent(SDLK_BACKSPACE));
    send(keyEvent(SDLK_BACKSPACE, KMOD_NONE, false));
    EXPECT_EQ(letter(2, 0), "");
    send(keyEvent(SDLK_TAB));
    // Tab moves on to another word; half a second of frames gives the clue time to change.
    harness.runFor(0.5);
    EXPECT_EQ(play()->currentClue, "Number after nine");
    // Escape is the Back key: pressed and released, the pause panel opens.
    send(keyEvent(SDLK_ESCAPE));
    send(keyEvent(SDLK_ESCAPE, KMOD_NONE, false));
    EXPECT_TRUE(play()->pauseShown);
}

// The given letters must be in place before the play scene is created, so the window opens only
// after the test has set them.
class WindowWithGivenLetters : public WindowHost {
  protected:
    WindowWithGivenLetters() { openAtSetUp = false; }
};

TEST_F(WindowWithGivenLetters, AWholeWordTypedStepsOverTheLetterTheStageGives) {
    // CAT with its C given: the cursor waits on the A, and the player types all three.
    AppMgr* app = AppMgr::sharedAppMgr();
    // The two lists are read in pairs: column 0 with row 0 is the cell of the C.
    app->revealedCells.columns = {0};
    app->revealedCells.rows = {0};
    openWindow();
    // The c matches the given letter just before the cursor and is taken as typed. Entered at the
    // cursor instead, it would make the row start with CC.
    send(textEvent(SDL_TEXTINPUT, "c"));
    send(textEvent(SDL_TEXTINPUT, "at"));
    EXPECT_EQ(letter(0, 0) + letter(1, 0) + letter(2, 0), "CAT");
}

TEST_F(WindowHost, CtrlQAsksToQuitAsClosingTheWindowDoes) {
    EXPECT_FALSE(host->quitRequested());
    send(keyEvent(SDLK_q, KMOD_LCTRL));
    // The host only notes the request; the window stays open until finish is called.
    EXPECT_TRUE(host->quitRequested());
}

TEST_F(WindowHost, F11AndAltEnterToggleFullscreenAndTheStateIsKept) {
    // Both ways are tried in one window: each turns fullscreen on and off again, so the second
    // starts from a plain window like the first.
    const struct {
        const char* name;
        SDL_Event event;
    } toggles[] = {{"F11", keyEvent(SDLK_F11)}, {"Alt+Enter", keyEvent(SDLK_RETURN, KMOD_LALT)}};
    for (const auto& toggle : toggles) {
        send(toggle.event);
        EXPECT_TRUE(host->isFullscreen()) << toggle.name;
        EXPECT_TRUE(SDL_GetWindowFlags(host->window()) & SDL_WINDOW_FULLSCREEN) << toggle.name;
        // The file is written at the toggle, not only at the end. It keeps 360 x 640 while
        // fullscreen, because that is the size to return to, not the size of the display.
        EXPECT_EQ(keptState(), R"({"width":360,"height":640,"fullscreen":true})") << toggle.name;
        send(toggle.event);
        EXPECT_FALSE(host->isFullscreen()) << toggle.name;
        EXPECT_FALSE(SDL_GetWindowFlags(host->window()) & SDL_WINDOW_FULLSCREEN) << toggle.name;
        EXPECT_EQ(keptState(), R"({"width":360,"height":640,"fullscreen":false})") << toggle.name;
    }
    // Alt+Enter is not Enter: the enlarged clue stayed shut.
    EXPECT_FALSE(play()->clueZoomShown);
}

TEST_F(WindowHost, TouchesMapThroughTheLetterboxOfAResizedWindow) {
    // 800 x 640: the game is 360 x 640 from x = 220; the view is the game's part.
    resize(800, 640);
    // The height limits the scale: 640 / 1280 is one half, so the game is 720 / 2 = 360 wide and
    // the bands take (800 - 360) / 2 = 220 on each side.
    const lge::Size frame = lge::Director::getInstance()->getView()->getFrameSize();
    EXPECT_EQ(frame, lge::Size(360, 640));
    // The window point over cell (1,0) of the board, from its design point at half scale.
    const lge::Vec2 cell = play()->convertToWorldSpace(play()->cellBoxes[1][0]->getPosition());
    const int x = 220 + static_cast<int>(cell.x / 2);
    // The engine counts y upwards from the bottom and SDL downwards from the top, so y is taken
    // from the design height before it is halved.
    const int y = static_cast<int>((1280 - cell.y) / 2);
    click(x, y);
    EXPECT_EQ(play()->cursorX, 1);
    // The same point without the band's offset lands left of the board: nothing changes.
    click(x - 220, y);
    EXPECT_EQ(play()->cursorX, 1);
    // The size out of fullscreen is what is kept.
    host->finish();
    // The whole window's 800 is kept, not the 360 of the game's part inside it.
    EXPECT_EQ(keptState(), R"({"width":800,"height":640,"fullscreen":false})");
}

TEST_F(WindowOpening, TheNextRunOpensAsTheLastLeftUnlessToldOtherwise) {
    struct Case {
        const char* name;
        const char* kept;  // window.json before the run; null: none
        bool sizeGiven;
        bool fullscreenGiven;
        int width, height;
        bool fullscreen;
    };
    // The size in the options is 360 x 640 in every case, so the kept 600 x 700 shows which source
    // won. A file that can't be read, or whose size is out of bounds, counts as no file. With
    // fullscreen kept, the window's size still comes back as 600 x 700, ready for leaving
    // fullscreen.
    const Case cases[] = {
        {"nothing kept: the default", nullptr, false, false, 360, 640, false},
        {"the size kept", R"({"width":600,"height":700,"fullscreen":false})", false, false, 600,
         700, false},
        {"--window wins over it", R"({"width":600,"height":700})", true, false, 360, 640, false},
        {"fullscreen kept", R"({"width":600,"height":700,"fullscreen":true})", false, false, 600,
         700, true},
        {"--fullscreen", nullptr, false, true, 360, 640, true},
        {"malformed: the default", "{\"width\":", false, false, 360, 640, false},
        {"out of bounds: the default", R"({"width":20,"height":99999})", false, false, 360, 640,
         false},
    };
    const std::string path = harness.writablePath() + "/" + WindowState::kFileName;
    for (const Case& c : cases) {
        // The case before left its own state in this file when it finished, so a case with nothing
        // kept has to delete it first.
        std::remove(path.c_str());
        if (c.kept) lgtest::writeFile(path, c.kept);
        // Tells a size the player asked for from the default; the width and height alone look the
        // same.
        options.windowSizeGiven = c.sizeGiven;
        options.fullscreen = c.fullscreenGiven;
        openWindow();
        EXPECT_EQ(host->isFullscreen(), c.fullscreen) << c.name;
        const WindowState state = host->windowState();
        EXPECT_EQ(state.width, c.width) << c.name;
        EXPECT_EQ(state.height, c.height) << c.name;
        // Finish before reset, and both before the next case opens its window.
        host->finish();
        host.reset();
    }
}

TEST_F(WindowOpening, APopupThatOpensGetsItsOwnScreenshot) {
    const std::string shots = harness.writablePath() + "/shots";
    options.screenshotDir = shots;
    openWindow();
    harness.runFor(0.5);
    // Back opens the pause panel, again closes it; a tap on the coin panel opens the shop.
    harness.pressBack();
    // Enough frames for the panel to finish moving, so that the next input meets a settled screen
    // and the picture has been taken.
    harness.runFor(0.6);
    harness.pressBack();
    harness.runFor(0.6);
    harness.tapNode(play()->coinPanelButton);
    harness.runFor(0.6);
    // Checked before the files, so that a shop that didn't open isn't mistaken for a missing
    // picture.
    ASSERT_TRUE(play()->shopShown);
    std::vector<std::string> names;
    // Numbers in the outer loop put the names in the order the pictures were taken.
    for (int i = 1; i <= 3; ++i) {
        for (const char* name : {"PlayScene", "PlayScene-pause", "PlayScene-shop"}) {
            const std::string file = SdlWindowHost::screenshotFileName(i, name);
            if (lge::FileUtils::getInstance().isFileExist(shots + "/" + file))
                names.push_back(file);
        }
    }
    // The shop is number 3, straight after the pause panel: by default, closing a popup gives no
    // picture.
    EXPECT_EQ(names, (std::vector<std::string>{"001-PlayScene.png", "002-PlayScene-pause.png",
                                               "003-PlayScene-shop.png"}));
}

TEST_F(WindowOpening, AskedForItAClosedPopupGivesThePictureOfTheSceneAfterIt) {
    const std::string shots = harness.writablePath() + "/shots";
    options.screenshotDir = shots;
    options.screenshotAfterPopups = true;
    openWindow();
    harness.runFor(0.5);
    // The pause panel opens and closes, its give-up prompt gives way back to it (no picture
    // of the bare board for that), then the shop opens and stays.
    harness.pressBack();
    harness.runFor(0.6);
    harness.tapNode(harness.findByName("PauseMenu"));
    harness.runFor(0.6);
    // Each step is confirmed before the next tap, because a tap that missed would shift all the
    // later pictures.
    ASSERT_TRUE(play()->giveUpPromptShown);
    harness.tapNode(harness.findByName("PromptNo"));
    harness.runFor(0.6);
    ASSERT_TRUE(play()->pauseShown);
    harness.pressBack();
    harness.runFor(0.6);
    ASSERT_FALSE(play()->pauseShown);
    harness.tapNode(play()->coinPanelButton);
    harness.runFor(0.6);
    ASSERT_TRUE(play()->shopShown);
    std::vector<std::string> names;
    // Also looks for names that must not appear, such as the pictures after the give-up prompt and
    // after the shop, so an extra one would show up in the list.
    for (int i = 1; i <= 6; ++i) {
        for (const char* name :
             {"PlayScene", "PlayScene-pause", "PlayScene-give-up", "PlayScene-after-give-up",
              "PlayScene-after-pause", "PlayScene-shop", "PlayScene-after-shop"}) {
            const std::string file = SdlWindowHost::screenshotFileName(i, name);
            if (lge::FileUtils::getInstance().isFileExist(shots + "/" + file))
                names.push_back(file);
        }
    }
    // Number 4 is the pause panel again, since the prompt gave way to it and not to the board. The
    // picture after the pause comes only when the panel is closed with nothing over the board, and
    // the shop has none because it stays open.
    EXPECT_EQ(names, (std::vector<std::string>{
                         "001-PlayScene.png", "002-PlayScene-pause.png",
                         "003-PlayScene-give-up.png", "004-PlayScene-pause.png",
                         "005-PlayScene-after-pause.png", "006-PlayScene-shop.png"}));
}

TEST_F(WindowOpening, TheClearScreensPictureShowsItGrownInOrIsNotTaken) {
    // A run may end (or its scene leave) while the clear screen is still on its way in: its
    // picture is the screen once it has grown in, or none, never the board under its name.
    struct Case {
        const char* name;
        double secondsAfterClear;
        bool pictured;
    };
    const Case cases[] = {
        {"the run ends before it appears", 0.3, false},
        {"the run ends while it grows in", 1.2, false},
        {"the run ends on it", 3.0, true},
    };
    for (const Case& c : cases) {
        // Each case has its own folder, named by its tenths of a second: shots-3, shots-12 and
        // shots-30. A picture from one case can't be found by another.
        const std::string shots = harness.writablePath() + "/shots-" +
                                  std::to_string(static_cast<int>(c.secondsAfterClear * 10));
        options.screenshotDir = shots;
        openWindow();
        harness.runFor(0.5);
        // Clears the stage directly, without typing its words.
        play()->AllClear();
        // Number 2, because the play scene itself took number 1 during the half second before.
        const std::string clearShot =
            shots + "/" + SdlWindowHost::screenshotFileName(2, "PlayScene-clear");
        bool settledWhenTaken = false;
        // Steps of 1/60 s of game time; 0.3 seconds is about 18 frames, too few for the clear
        // screen to appear.
        for (double t = 0; t < c.secondsAfterClear; t += 1.0 / 60) {
            harness.frame();
            if (!settledWhenTaken && lge::FileUtils::getInstance().isFileExist(clearShot)) {
                // Asked in the very frame in which the file appears, since a few frames later the
                // screen would have settled anyway and an early picture would pass unnoticed.
                settledWhenTaken = clearScreenSettled(*play());
                EXPECT_TRUE(settledWhenTaken) << c.name << ": taken before it had grown in";
                break;
            }
        }
        // Ending the run takes one last picture, so finish comes before the files are counted. It
        // must not add a clear picture that wasn't ready.
        host->finish();
        EXPECT_EQ(lge::FileUtils::getInstance().isFileExist(clearShot), c.pictured) << c.name;
        // The last picture takes the next free number: 3 after a clear picture, 2 when that one
        // was left out. A skipped picture therefore leaves no gap.
        EXPECT_TRUE(lge::FileUtils::getInstance().isFileExist(
            shots + "/" + SdlWindowHost::screenshotFileName(c.pictured ? 3 : 2, "end-PlayScene")))
            << c.name;
        host.reset();
    }
}

}  // namespace

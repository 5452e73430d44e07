// Autoplay: a bot that plays stages through real touches only.
#pragma once

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "BoardPlayer.h"
#include "MenuPlayer.h"
#include "engine/core/Geometry.h"

// A bot that plays stages through real touches only, like a player who knows every answer:
// it taps a word's first cell on the board, then the letter keys whose titles spell the
// answer, and closes what pops up (the tutorial's enlarged clue, the failure popup, the review
// prompt). From the main menu it presses OK on the daily reward and taps the pulsing stage;
// every `menuEvery` stages it goes back there through the clear screen's menu button. It drives
// the frame loop itself in steps of 1/60 s and reports one line per stage.
class Autoplay {
  public:
    struct Options {
        int stages = 1;
        // Type one wrong letter on every stage first, so the board check fails once.
        bool mistakes = false;
        // Game time allowed for reaching a stage and for clearing it.
        double reachSeconds = 60;
        double stageSeconds = 600;
        // After every this many clears the bot returns to the menu (0: never).
        int menuEvery = 3;
        // Called after every frame the bot runs (a window pumps its events and keeps real
        // time there); false stops the bot, as when the window is closed.
        std::function<bool()> afterFrame;
        // On every n-th stage (0: never), once its board is open, the bot takes a hint, pauses
        // and resumes, or opens the coin shop and closes it, before it plays on.
        int hintEvery = 0;
        int pauseEvery = 0;
        int shopEvery = 0;
        // Called after each stage with the number of stages played so far.
        std::function<void(int played)> afterStage;
    };

    explicit Autoplay(const Options& options);

    // Plays from whatever is on screen. Prints "stage N: cleared, W words, T taps, S s" per
    // stage (after "menu: stage N tapped in the stage list" when it came through the menu) and
    // a last line "P passed, F failed". Returns the number of failed stages.
    int run(const std::function<void(const std::string&)>& print);

    int passed() const { return passed_; }
    int failed() const { return failed_; }
    int totalTaps() const { return totalTaps_; }
    // Failure checks seen (boards found wrong), over all stages.
    int failedChecks() const { return failedChecks_; }
    // Stages started from the main menu's stage list.
    int menuStarts() const { return menuStarts_; }
    // Whether `afterFrame` stopped the bot.
    bool stopped() const { return stopped_; }
    // Detours taken: hint buttons pressed, pauses resumed, shop visits closed.
    int hints() const { return hints_; }
    int pauses() const { return pauses_; }
    int shopVisits() const { return shopVisits_; }

  private:
    enum class Outcome { Cleared, Failed };

    PlayScene* findPlayScene() const;
    void frames(int count);
    void tap(const lge::Vec2& point);
    void drag(const lge::Vec2& from, const lge::Vec2& to);
    // Waits for a new play scene, getting through the menu on the way; nullptr on time-out.
    PlayScene* reachStage(PlayScene* previous);
    bool tapNamed(const std::string& name);
    // One step through the terms agreement when it is on screen; false when it is not.
    bool acceptAgreement();
    Outcome playStage(PlayScene* scene, std::string& why);
    // One detour of stage number `played` still to take on an open board; false when none is
    // left. Each waits for its popup to open and close again.
    bool takeDetour(PlayScene* scene, int played);
    // Taps `open`, waits for `shown`, taps `close` once it is there and waits for `shown` to
    // drop; false if a step timed out.
    bool openAndClose(const std::string& open, const bool& shown, const std::string& close);
    // Watches a cleared stage's clear screen until it has grown in, answering the review
    // prompt on it; false when it never did (or the bot was stopped).
    bool watchClearScreen(PlayScene* scene);
    bool waitFor(const std::function<bool()>& condition);

    Options options_;
    int passed_ = 0;
    int failed_ = 0;
    int totalTaps_ = 0;
    int stageTaps_ = 0;
    int failedChecks_ = 0;
    int menuStarts_ = 0;
    int menuStartsPrinted_ = 0;
    int hints_ = 0;
    int pauses_ = 0;
    int shopVisits_ = 0;
    int played_ = 0;
    std::set<std::string> detoursDone_;
    uint64_t frame_ = 0;
    bool stopped_ = false;
    BoardPlayer board_;
    MenuPlayer menu_;
};

struct DesktopOptions;

// The program's --autoplay mode: plays `autoplayStages` stages from the launch, printing to
// standard output; `afterFrame` as in the options (a window's). Returns the exit status (0
// when every stage was cleared, also when the player closed the window on the way).
int runAutoplay(const DesktopOptions& options, std::function<bool()> afterFrame = nullptr);

// BoardPlayer: the part of a bot that fills a board like a player who knows the answers.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Geometry.h"
#include "play/PlayScene.h"

// The part of a bot that plays a board like a player who knows every answer: it picks a
// word by tapping its first cell, then taps the letter keys that spell the answer, and goes
// back over cells that are wrong. It only decides and taps; the caller runs the frames.
class BoardPlayer {
  public:
    // How the player touches the screen, and how it waits for the scene to settle (until the
    // condition holds or that much game time has passed).
    struct Driver {
        std::function<void(const lge::Vec2& designPoint)> tap;
        std::function<void(const std::function<bool()>& condition, double maxSeconds)> waitUntil;
    };

    explicit BoardPlayer(Driver driver) : driver_(std::move(driver)) {}

    // One touch on the board or the keyboard; false when nothing can be done now (the scene
    // is busy, or `why` tells what went wrong).
    bool act(PlayScene* scene, std::string& why);

    // The next letter typed is a wrong one; the bot leaves it alone until `forgetMistake`
    // (after the board check has dealt with it).
    void armMistake() {
        mistakeArmed_ = true;
        mistakePending_ = false;
    }
    void forgetMistake() { mistakePending_ = false; }
    void reset() {
        mistakeArmed_ = false;
        mistakePending_ = false;
    }

    // The letters of a word of the database, one text per code point.
    static std::vector<std::string> answerLetters(int wordKey);
    static bool sameWord(const PlayScene::CurrentWord& current, const MapData& word);
    static bool popsRunning(const PlayScene* scene);
    static lge::Vec2 cellPoint(const PlayScene* scene, const PlayScene::Cell& cell);
    static lge::Vec2 middleOf(const lge::Node* node);
    // Words of the stage whose cells all show their answer.
    static int wordsDone(const PlayScene* scene);

  private:
    bool typeInto(PlayScene* scene, const std::vector<std::string>& answer, size_t at,
                  std::string& why);
    bool selectWord(PlayScene* scene, size_t wordIndex);
    std::vector<size_t> wrongCells(const PlayScene* scene, const MapData& word) const;

    Driver driver_;
    bool mistakeArmed_ = false;
    bool mistakePending_ = false;
    int mistakeX_ = -1;
    int mistakeY_ = -1;
};

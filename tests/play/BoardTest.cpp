// The board of a stage: geometry, start letters and what the scene does with bad stage data.
#include <set>
#include <utility>

#include "PlayTestUtil.h"
#include "play/PlayPictures.h"

namespace {

using playtest::PlayFixture;

class Board : public PlayFixture {};

TEST_F(Board, CellCentresAndScaleFollowTheBoardSize) {
    struct Case {
        int stage;
        int side;
        float scale;
        float topY;
        float firstX;
    };
    // Stage 1 is 10 cells wide, stage 2 11, stage 4 15.
    for (const Case& c : {Case{1, 10, 1.0f, 1011, 36}, Case{2, 11, 0.9f, 1016, 32.5f},
                          Case{4, 15, 0.66f, 1016, 24}}) {
        PlayScene* s = enter(c.stage);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->boardSize, c.side);
        EXPECT_FLOAT_EQ(s->boardScale, c.scale);
        EXPECT_FLOAT_EQ(s->cellBoxes[0][0]->getPositionY(), c.topY) << "stage " << c.stage;
        EXPECT_FLOAT_EQ(s->cellBoxes[0][0]->getPositionX(), c.firstX) << "stage " << c.stage;
        EXPECT_FLOAT_EQ(s->cellBoxes[0][0]->getScale(), c.scale);
        const float pitch = static_cast<float>(720 / c.side);
        EXPECT_FLOAT_EQ(s->cellBoxes[1][1]->getPositionX() - s->cellBoxes[0][0]->getPositionX(),
                        pitch);
        EXPECT_FLOAT_EQ(s->cellBoxes[0][0]->getPositionY() - s->cellBoxes[1][1]->getPositionY(),
                        pitch);
    }
    EXPECT_FLOAT_EQ(PlayScene::boardScaleFor(9), 1.0f);
    EXPECT_FLOAT_EQ(PlayScene::boardScaleFor(16), 1.0f);
}

TEST_F(Board, LetterCellsBlocksAndWordStartMarkers) {
    PlayScene* s = enter(1);
    // CAT across from (0,0) and TEN down from (2,0) share the T.
    EXPECT_EQ(s->letterCellCount, 5);
    EXPECT_EQ(s->solutionLabels[2][0]->getString(), "T");
    EXPECT_EQ(s->solutionLabels[2][2]->getString(), "N");
    EXPECT_EQ(boxAt(5, 5), pic::kEmptyBox);
    EXPECT_EQ(s->cellMarkers[0][0]->getPictureName(), pic::kQuestionPoint);
    EXPECT_EQ(s->cellMarkers[2][0]->getPictureName(), pic::kQuestionPoint);
    EXPECT_EQ(s->cellMarkers[1][0]->getPictureName(), "");
    // The first clue is the word starting at the top-left letter cell.
    EXPECT_TRUE(selected(0, 0, kDirAcross));
    EXPECT_EQ(s->currentClue, "Feline pet");
    EXPECT_EQ(boxAt(0, 0), pic::kCursorBox);
    EXPECT_EQ(boxAt(1, 0), pic::kWordBox);
}

TEST_F(Board, RevealShareByStage) {
    // Two words of four letters each: 50 % gives two cells per word, 40 % one, 30 % one.
    struct Case {
        int stage;
        size_t cells;
    };
    for (const Case& c : {Case{50, 4}, Case{51, 2}, Case{101, 2}}) {
        enter(c.stage, {}, true);
        EXPECT_EQ(AppMgr::sharedAppMgr()->revealedCells.columns.size(), c.cells) << c.stage;
        EXPECT_EQ(AppMgr::sharedAppMgr()->revealedCells.stage, c.stage);
    }
    EXPECT_EQ(PlayScene::revealPercent(0), 0);
    EXPECT_EQ(PlayScene::revealPercent(200), 30);
    EXPECT_EQ(PlayScene::revealPercent(201), 20);
    EXPECT_EQ(PlayScene::revealPercent(301), 10);
}

TEST_F(Board, RevealedLettersAreLockedAndGiven) {
    enter(50, {}, true);
    const RevealedCells& cells = AppMgr::sharedAppMgr()->revealedCells;
    ASSERT_FALSE(cells.columns.empty());
    std::set<std::pair<int, int>> distinct;
    for (size_t i = 0; i < cells.columns.size(); ++i) {
        const int x = cells.columns[i], y = cells.rows[i];
        distinct.insert({x, y});
        EXPECT_EQ(letterAt(x, y), scene()->solutionLabels[x][y]->getString());
        EXPECT_EQ(scene()->letterLabels[x][y]->getTag(), PlayScene::kLockedTag);
        EXPECT_EQ(scene()->letterLabels[x][y]->getName(), PlayScene::kGivenName);
    }
    // Everything else is empty: a cell drawn twice shows one letter.
    int shown = 0;
    scene()->forEachLetterCell([&](int x, int y) { shown += letterAt(x, y).empty() ? 0 : 1; });
    EXPECT_EQ(shown, static_cast<int>(distinct.size()));
}

TEST_F(Board, RetryShowsTheSameStartLettersAndTheNextStageDrawsAgain) {
    enter(50, {}, true);
    const RevealedCells first = AppMgr::sharedAppMgr()->revealedCells;
    // Through the pause panel's retry, as a player does.
    harness.pressBack();
    harness.runFor(0.3);
    lge::Node* retry = harness.findByName("PauseRetry");
    ASSERT_NE(retry, nullptr);
    harness.tapNode(retry);
    harness.runFor(0.3);
    lge::Node* yes = harness.findByName("PromptYes");
    ASSERT_NE(yes, nullptr);
    PlayScene* before = scene();
    harness.tapNode(yes);
    ASSERT_TRUE(harness.runUntil([&] { return scene() && scene() != before; }, 2.0));
    const RevealedCells& again = AppMgr::sharedAppMgr()->revealedCells;
    EXPECT_EQ(again.columns, first.columns);
    EXPECT_EQ(again.rows, first.rows);
    for (size_t i = 0; i < again.columns.size(); ++i) {
        EXPECT_EQ(scene()->letterLabels[again.columns[i]][again.rows[i]]->getTag(),
                  PlayScene::kLockedTag);
    }
    // No full-screen advertisement for a retry.
    EXPECT_EQ(callsWithId(84), 0u);

    // Another stage (or language) makes a new set.
    AppMgr::sharedAppMgr()->stageToPlay = 51;
    lge::Director::getInstance()->replaceScene(PlayScene::createScene(51));
    harness.runFor(0.1);
    EXPECT_EQ(AppMgr::sharedAppMgr()->revealedCells.stage, 51);
    EXPECT_EQ(AppMgr::sharedAppMgr()->revealedCells.columns.size(), 2u);
}

TEST_F(Board, RecordsThatLeaveTheBoardAreIgnored) {
    // Stage 3: CAT fits; ICE sits at column 12 of a 10-cell board (its line claimed 15 cells);
    // HOT has no known direction and would otherwise write its letters over one cell.
    PlayScene* s = enter(3);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->boardSize, 10);
    EXPECT_EQ(AppMgr::sharedAppMgr()->getStageSolver()->stageData().words.size(), 1u);
    // The file still announces three words; the scene counts only the one it holds.
    EXPECT_EQ(AppMgr::sharedAppMgr()->getStageSolver()->stageData().wordCount, 3);
    EXPECT_EQ(s->wordCount, 1);
    EXPECT_EQ(s->letterCellCount, 3);
    EXPECT_EQ(s->solutionLabels[0][0]->getString(), "C");
    EXPECT_TRUE(harness.logged("does not fit the board"));
    // The game goes on with the word that fits.
    EXPECT_TRUE(selected(0, 0, kDirAcross));
}

TEST_F(Board, FillerDrawsWithTinyOrUselessPools) {
    PlayScene* s = enter(1);
    StageSolver* solver = AppMgr::sharedAppMgr()->getStageSolver();
    struct Case {
        std::map<int, std::string> pool;
        int language;
        size_t fillers;  // keys that get a filler letter
        std::string only;
    };
    const std::vector<Case> cases = {
        {{{0, "Q"}}, 1, 13, "Q"},                    // one entry: every filler is it
        {{}, 1, 0, ""},                              // nothing to draw
        {{{0, "A"}, {1, "B"}, {2, "C"}}, 5, 0, ""},  // Korean keys need 3-byte letters
        {{{0, "가"}, {1, "B"}}, 5, 13, "가"},        // the highest entry is never drawn
    };
    for (const Case& c : cases) {
        solver->keywordSource = c.pool;
        AppMgr::sharedAppMgr()->languageIndex = c.language;
        s->clearKeyBoard();
        s->randomKeyboard(s->currentWord.wordKey);
        std::multiset<std::string> titles;
        for (lge::Button* key : s->letterKeys) titles.insert(key->getTitleText());
        // The answer's three letters are always there.
        for (const char* letter : {"C", "A", "T"}) {
            EXPECT_GE(titles.count(letter), 1u);
        }
        const size_t empty = titles.count("");
        EXPECT_EQ(16 - 3 - empty, c.fillers) << "pool of " << c.pool.size();
        if (!c.only.empty()) {
            EXPECT_EQ(titles.count(c.only), c.fillers);
        }
    }
}

TEST_F(Board, KeysCarryTheAnswerInAShuffleTheGeneratorFixes) {
    const auto keysOf = [&]() {
        std::vector<std::string> titles;
        for (lge::Button* key : scene()->letterKeys) titles.push_back(key->getTitleText());
        return titles;
    };
    enter(1);
    const std::vector<std::string> first = keysOf();
    std::multiset<std::string> letters(first.begin(), first.end());
    EXPECT_EQ(letters.count(""), 0u);
    for (const char* letter : {"C", "A", "T"}) {
        EXPECT_GE(letters.count(letter), 1u);
    }
    // The filler pool's last entry ("L") is never drawn, so it only appears as an answer
    // letter, and CAT has none.
    EXPECT_EQ(letters.count("L"), 0u);
    // The same generator state gives the same keys.
    AppMgr::srand(kSeed);
    AppMgr::sharedAppMgr()->getStageSolver()->loadLanguageDb(StageSolver::kEnglishLanguageId);
    enter(1);
    EXPECT_EQ(keysOf(), first);
}

}  // namespace

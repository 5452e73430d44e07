// Choosing the word to fill: by the game and by touches on the board.
#include "PlayTestUtil.h"
#include "play/PlayPictures.h"

namespace {

using playtest::PlayFixture;

class Selection : public PlayFixture {};

TEST_F(Selection, TapsOnTheCursorCellSwitchBetweenAcrossAndDown) {
    enter(1);
    ASSERT_TRUE(selected(0, 0, kDirAcross));
    // (2,0) ends CAT and starts TEN. The first tap moves the cursor there within CAT, with no
    // pop and no new keys.
    tapCell(2, 0);
    EXPECT_TRUE(selected(0, 0, kDirAcross));
    EXPECT_EQ(scene()->cursorX, 2);
    EXPECT_EQ(scene()->pendingClickPops, 0);
    EXPECT_EQ(boxAt(2, 0), pic::kCursorBox);
    // On the cursor cell a tap switches to the down word, with its pop and clue.
    tapCell(2, 0);
    EXPECT_TRUE(selected(2, 0, kDirDown));
    EXPECT_EQ(scene()->currentClue, "Number after nine");
    settle();
    EXPECT_EQ(scene()->cursorX, 2);
    EXPECT_EQ(scene()->cursorY, 0);
    // The previous word is back at rest.
    EXPECT_EQ(boxAt(0, 0), pic::kQuestionBox);
    // A third tap switches back.
    tapCell(2, 0);
    EXPECT_TRUE(selected(0, 0, kDirAcross));
    settle();
}

TEST_F(Selection, AnotherCellOfTheSelectedWordMovesTheCursorOnly) {
    enter(1);
    tapCell(1, 0);
    EXPECT_TRUE(selected(0, 0, kDirAcross));
    EXPECT_EQ(scene()->cursorX, 1);
    EXPECT_EQ(scene()->pendingClickPops, 0);
    EXPECT_TRUE(scene()->inputOpen);
}

TEST_F(Selection, TouchesOffTheLettersSelectNothing) {
    enter(1);
    // A block cell and a point between the board and the clue panel.
    for (const lge::Vec2& p : {cellPoint(5, 5), lge::Vec2(360, 500)}) {
        harness.tap(p);
        EXPECT_TRUE(selected(0, 0, kDirAcross));
        EXPECT_EQ(scene()->cursorX, 0);
    }
}

TEST_F(Selection, ATouchCountsWhereItStarted) {
    enter(1);
    harness.drag(cellPoint(2, 1), cellPoint(5, 5));
    EXPECT_TRUE(selected(2, 0, kDirDown));
    settle();
    EXPECT_EQ(scene()->cursorY, 1);
}

TEST_F(Selection, LockedFirstCellsPutTheCursorFurtherOn) {
    // Stage 2: LATE across from (1,1), TOLL down from (3,1). L and A are given.
    enter(2, {{1, 1}, {2, 1}});
    ASSERT_TRUE(selected(1, 1, kDirAcross));
    EXPECT_EQ(scene()->cursorX, 3);
    EXPECT_EQ(boxAt(1, 1), pic::kWordBox);
    EXPECT_EQ(scene()->cellHighlights[1][1]->getPictureName(), pic::kCorrectCursor);
    // Back to it by touch on its first cell: the same cursor.
    tapCell(3, 2);
    settle();
    ASSERT_TRUE(selected(3, 1, kDirDown));
    tapCell(1, 1);
    settle();
    EXPECT_TRUE(selected(1, 1, kDirAcross));
    EXPECT_EQ(scene()->cursorX, 3);
    EXPECT_EQ(scene()->cursorY, 1);
    // Locked cells of a word at rest show the locked box.
    tapCell(3, 3);
    settle();
    EXPECT_EQ(boxAt(1, 1), pic::kCorrectBox);
}

TEST_F(Selection, ACellWhoseWordsAreCompleteSelectsNothing) {
    // Every letter of CAT is given; TEN still has two cells to fill.
    enter(1, {{0, 0}, {1, 0}, {2, 0}});
    ASSERT_TRUE(selected(2, 0, kDirDown));
    tapCell(0, 0);
    EXPECT_TRUE(selected(2, 0, kDirDown));
}

TEST_F(Selection, AskingForANewWordOnAFullBoardChecksItOnce) {
    enter(1);
    for (const char* letter : {"C", "A", "T"}) press(letter);
    tapCell(2, 1);
    settle();
    press("E");
    // Fill the last cell by hand so the board is full without a key press of its own.
    scene()->letterLabels[2][2]->setString("N");
    scene()->randomSelectQ();
    EXPECT_TRUE(scene()->boardFull);
    harness.runFor(0.6);
    EXPECT_EQ(scene()->checkCount, 1);
    harness.runFor(1.0);
    EXPECT_EQ(scene()->checkCount, 1);
    EXPECT_TRUE(scene()->cleared);
}

}  // namespace

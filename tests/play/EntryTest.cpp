// Typing letters, taking them out, and the check of a full board.
#include "PlayTestUtil.h"
#include "data/DataMgr.h"
#include "play/PlayColors.h"
#include "play/PlayPictures.h"

namespace {

using playtest::PlayFixture;

class Entry : public PlayFixture {};

TEST_F(Entry, TypingFillsTheWordAndStaysOnItsLastCell) {
    enter(1);
    press("C");
    EXPECT_EQ(letterAt(0, 0), "C");
    EXPECT_EQ(scene()->cursorX, 1);
    EXPECT_EQ(boxAt(0, 0), pic::kWordBox);
    EXPECT_EQ(boxAt(1, 0), pic::kCursorBox);
    press("A");
    press("T");
    EXPECT_EQ(scene()->cursorX, 2);
    // Another letter on the last cell replaces the one there and frees its key.
    lge::Button* spentT = nullptr;
    for (lge::Button* key : scene()->letterKeys)
        if (key->getTag() == scene()->cellId(2, 0)) spentT = key;
    ASSERT_NE(spentT, nullptr);
    EXPECT_FALSE(spentT->isEnabled());
    EXPECT_EQ(spentT->getTitleColor(), color::kSpentKey);
    pressOther("CAT");
    EXPECT_NE(letterAt(2, 0), "T");
    EXPECT_EQ(scene()->cursorX, 2);
    EXPECT_TRUE(spentT->isEnabled());
    EXPECT_EQ(spentT->getTag(), PlayScene::kFreeKeyTag);
    EXPECT_EQ(spentT->getTitleColor(), color::kFreeKey);
}

TEST_F(Entry, AKeyWithoutALetterChangesNothing) {
    enter(1);
    lge::Button* key = scene()->letterKeys[5];
    key->setTitleText("");
    harness.tapNode(key);
    EXPECT_EQ(letterAt(0, 0), "");
    EXPECT_EQ(scene()->cursorX, 0);
    EXPECT_TRUE(key->isEnabled());
}

TEST_F(Entry, BackspaceJumpsBackOverLockedCells) {
    // LATE with A and T given: typing L moves the cursor straight to E.
    enter(2, {{2, 1}, {3, 1}});
    ASSERT_TRUE(selected(1, 1, kDirAcross));
    ASSERT_EQ(scene()->cursorX, 1);
    press("L");
    EXPECT_EQ(scene()->cursorX, 4);
    lge::Button* keyL = nullptr;
    for (lge::Button* key : scene()->letterKeys)
        if (key->getTag() == scene()->cellId(1, 1)) keyL = key;
    ASSERT_NE(keyL, nullptr);
    // E is empty and T before it is locked: back to L, which is emptied and its key freed.
    lge::Node* backspace = harness.findByName("Backspace");
    ASSERT_NE(backspace, nullptr);
    harness.tapNode(backspace);
    EXPECT_EQ(scene()->cursorX, 1);
    EXPECT_EQ(letterAt(1, 1), "");
    EXPECT_EQ(letterAt(2, 1), "A");
    EXPECT_EQ(letterAt(3, 1), "T");
    EXPECT_TRUE(keyL->isEnabled());
    EXPECT_EQ(keyL->getTag(), PlayScene::kFreeKeyTag);
    EXPECT_EQ(boxAt(1, 1), pic::kCursorBox);
    EXPECT_EQ(boxAt(4, 1), pic::kWordBox);
    // On an empty first cell there is nothing before it: nothing moves.
    harness.tapNode(backspace);
    EXPECT_EQ(scene()->cursorX, 1);
    EXPECT_EQ(letterAt(2, 1), "A");
}

TEST_F(Entry, BackspaceEmptiesTheCursorCellFirst) {
    enter(1);
    press("C");
    press("A");
    tapCell(1, 0);
    lge::Node* backspace = harness.findByName("Backspace");
    harness.tapNode(backspace);
    EXPECT_EQ(letterAt(1, 0), "");
    EXPECT_EQ(scene()->cursorX, 1);
    EXPECT_EQ(letterAt(0, 0), "C");
    // Now empty: the cell before goes too, and the cursor with it.
    harness.tapNode(backspace);
    EXPECT_EQ(letterAt(0, 0), "");
    EXPECT_EQ(scene()->cursorX, 0);
}

TEST_F(Entry, TheCheckLocksRightWordsAndEmptiesWrongOnes) {
    enter(1);
    for (const char* letter : {"C", "A", "T"}) press(letter);
    tapCell(2, 1);
    settle();
    ASSERT_TRUE(selected(2, 0, kDirDown));
    pressOther("EN");  // a wrong letter where E belongs
    press("N");
    EXPECT_TRUE(scene()->boardFull);
    EXPECT_FALSE(scene()->inputOpen);
    EXPECT_EQ(scene()->currentClue, "");
    // The check starts 0.5 s after the last letter.
    harness.runFor(0.45);
    EXPECT_EQ(scene()->checkCount, 0);
    harness.runFor(0.1);
    EXPECT_EQ(scene()->checkCount, 1);
    ASSERT_TRUE(harness.runUntil([&] { return scene()->failurePopupShown; }, 3.0));

    // CAT is right: locked and given, shown as locked.
    for (int x = 0; x < 3; ++x) {
        EXPECT_EQ(scene()->letterLabels[x][0]->getTag(), PlayScene::kLockedTag) << x;
        EXPECT_EQ(scene()->letterLabels[x][0]->getName(), PlayScene::kGivenName) << x;
        EXPECT_EQ(boxAt(x, 0), pic::kCorrectBox) << x;
    }
    EXPECT_EQ(letterAt(2, 0), "T");
    // TEN is wrong: its cells outside CAT are emptied and marked, even the right N.
    for (int y = 1; y < 3; ++y) {
        EXPECT_EQ(letterAt(2, y), "") << y;
        EXPECT_EQ(scene()->cellBoxes[2][y]->getName(), PlayScene::kWrongWordName) << y;
        EXPECT_EQ(boxAt(2, y), pic::kAnswerBox) << y;
    }
    EXPECT_FALSE(scene()->cleared);
    EXPECT_EQ(scene()->failedCheckCount, 1);
    EXPECT_NE(harness.findByName("FailurePopup"), nullptr);

    // Closing the popup selects the word left to do, and play goes on.
    harness.tapNode(harness.findByName("FailureClose"));
    EXPECT_FALSE(scene()->failurePopupShown);
    EXPECT_EQ(harness.findByName("FailurePopup"), nullptr);
    settle();
    EXPECT_TRUE(selected(2, 0, kDirDown));
    EXPECT_EQ(scene()->cursorY, 1);
    press("E");
    press("N");
    ASSERT_TRUE(harness.runUntil([&] { return scene()->cleared; }, 3.0));
    // The second check animates only the word that was wrong; the first popup does not return.
    EXPECT_FALSE(scene()->failurePopupShown);
}

TEST_F(Entry, ARightBoardClearsTheStageWithItsGivenLetters) {
    enter(1, {{0, 0}, {2, 2}});
    ASSERT_TRUE(selected(0, 0, kDirAcross));
    EXPECT_EQ(scene()->cursorX, 1);
    press("A");
    press("T");
    tapCell(2, 1);
    settle();
    press("E");
    ASSERT_TRUE(scene()->boardFull);
    ASSERT_TRUE(harness.runUntil([&] { return scene()->cleared; }, 3.0));
    EXPECT_EQ(scene()->correctCellCount, scene()->letterCellCount);
    EXPECT_NE(harness.findByName("ClearScreen"), nullptr);
    // Progress: a first clear of stage 1 is a new best with its achievement.
    EXPECT_EQ(DataMgr::getInstance()->level, 1);
    EXPECT_EQ(DataMgr::getInstance()->review_cnt, 1);
    EXPECT_EQ(callsWithId(77), 1u);  // leaderboard
    EXPECT_EQ(callsWithId(78), 1u);  // achievement
    const std::string saved = lgtest::readFile(harness.writablePath() + "data.json");
    EXPECT_NE(saved.find("\"level\":1"), std::string::npos) << saved;
    // The failure popup never opens over a clear, and the clear screen's buttons come.
    harness.runFor(2.5);
    EXPECT_FALSE(scene()->failurePopupShown);
    EXPECT_NE(harness.findByName("ResultMenu"), nullptr);
    EXPECT_NE(harness.findByName("ResultNext"), nullptr);
}

}  // namespace

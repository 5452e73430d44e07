// A physical keyboard on the play scene: letters, Backspace, Tab, the arrows and Enter.
#include "PlayTestUtil.h"
#include "play/PlayPictures.h"
#include "play/TypedLetters.h"

namespace {

using playtest::PlayFixture;

class Keyboard : public PlayFixture {
  protected:
    // The slots of the keys that are spent (switched off).
    std::vector<int> spentSlots() const {
        std::vector<int> slots;
        for (int k = 0; k < PlayScene::kKeyCount; ++k)
            if (!scene()->letterKeys[k]->isEnabled()) slots.push_back(k);
        return slots;
    }
    int firstFreeSlotWith(const std::string& letter) const {
        for (int k = 0; k < PlayScene::kKeyCount; ++k) {
            const lge::Button* key = scene()->letterKeys[k];
            if (key->isEnabled() && key->getTitleText() == letter) return k;
        }
        return -1;
    }
};

TEST_F(Keyboard, TypedLettersFillTheWordWhateverTheirCaseOrWidth) {
    for (const char* typed : {"cat", "CAT", "\xEF\xBD\x83\xEF\xBC\xA1t" /* ｃＡt */}) {
        enter(1);
        harness.typeText(typed);
        EXPECT_EQ(letterAt(0, 0) + letterAt(1, 0) + letterAt(2, 0), "CAT") << typed;
        // Typing the last cell keeps the cursor there, and the three keys are spent.
        EXPECT_EQ(scene()->cursorX, 2) << typed;
        EXPECT_EQ(spentSlots().size(), 3u) << typed;
    }
}

TEST_F(Keyboard, ALetterPressesTheFirstFreeKeyShowingItAndNothingWhenNoneDoes) {
    enter(1);
    const int first = firstFreeSlotWith("C");
    ASSERT_GE(first, 0);
    harness.typeText("c");
    EXPECT_EQ(spentSlots(), std::vector<int>{first});
    EXPECT_EQ(scene()->letterKeys[first]->getTag(), scene()->cellId(0, 0));
    // Characters no key shows (a digit, a space, a letter of another script) change nothing.
    harness.typeText("7 \xD0\x96");  // "7 Ж"
    EXPECT_EQ(letterAt(1, 0), "");
    EXPECT_EQ(spentSlots(), std::vector<int>{first});
    EXPECT_EQ(scene()->cursorX, 1);
}

TEST_F(Keyboard, KeysShowingKanaHangulOrHanziAreTypedWithTheirOwnText) {
    enter(1);
    // The keys of another language: each key letter and what a player's input method types.
    struct Case {
        const char* key;
        const char* typed;
    };
    const Case cases[] = {
        {"\xE3\x83\xAA", "\xE3\x82\x8A"},  // key リ, typed り (hiragana)
        {"\xE3\x83\xA4", "\xE3\x83\xA3"},  // key ヤ, typed small ャ
        {"\xEA\xB9\x80", "\xEA\xB9\x80"},  // key 김, typed 김
    };
    PlayScene* play = scene();
    for (int k = 0; k < PlayScene::kKeyCount; ++k) play->letterKeys[k]->setTitleText("");
    for (int i = 0; i < 3; ++i) play->letterKeys[5 + i]->setTitleText(cases[i].key);
    std::string typed;
    for (const Case& c : cases) typed += c.typed;
    harness.typeText(typed);  // one commit of the input method, three letters
    for (int i = 0; i < 3; ++i) EXPECT_EQ(letterAt(i, 0), cases[i].key) << i;
    // A character no key shows (猫) presses nothing.
    play->letterKeys[0]->setTitleText("\xE7\x8C\xAB");  // 猫 on a key, typed 狗
    harness.typeText("\xE7\x8B\x97");
    EXPECT_TRUE(play->letterKeys[0]->isEnabled());
}

TEST_F(Keyboard, TypingTheWholeWordStepsOverItsGivenLetters) {
    // LATE across row 4 of stage 5, with some of its letters given.
    struct Case {
        std::vector<PlayScene::Cell> given;
        const char* typed;
        size_t keysSpent;
    };
    const Case cases[] = {
        {{{1, 4}}, "late", 3},          // a given letter in the middle
        {{{0, 4}}, "late", 3},          // before the cursor: typing starts on it
        {{{0, 4}, {2, 4}}, "late", 2},  // L?T?
        {{{1, 4}}, "lte", 3},           // only the missing letters, as before
        {{{0, 4}, {2, 4}}, "ae", 2},
        {{{3, 4}}, "late", 3},  // the last cell given: typed after the cursor stopped
    };
    for (const Case& c : cases) {
        enter(5, c.given);
        tapCell(0, 4);  // the first cell: the cursor goes to the first open one
        settle();
        ASSERT_TRUE(selected(0, 4, kDirAcross)) << c.typed;
        harness.typeText(c.typed);
        EXPECT_EQ(letterAt(0, 4) + letterAt(1, 4) + letterAt(2, 4) + letterAt(3, 4), "LATE")
            << c.typed << " with " << c.given.size() << " given, the first at " << c.given[0].x;
        EXPECT_EQ(spentSlots().size(), c.keysSpent) << c.typed;
    }
}

TEST_F(Keyboard, TheTypingStartsAgainWhereverTheCursorIsPut) {
    enter(5, {{0, 4}});
    tapCell(0, 4);
    settle();
    harness.typeText("l");  // the given L stepped over; the cursor has not moved
    // Away and back by Tab: the cursor is put on the word's first open cell again, and the
    // word is typed from its start once more.
    harness.pressKey(lge::KeyCode::Tab);
    settle();
    harness.pressKey(lge::KeyCode::BackTab);
    settle();
    ASSERT_TRUE(selected(0, 4, kDirAcross));
    harness.typeText("late");
    EXPECT_EQ(letterAt(0, 4) + letterAt(1, 4) + letterAt(2, 4) + letterAt(3, 4), "LATE");
}

TEST(TypedLetters, FoldCaseKanaAndWidthButKeepAccents) {
    struct Case {
        const char* typed;
        const char* key;
        bool same;
    };
    const Case cases[] = {
        {"a", "A", true},
        {"\xC3\xA4", "\xC3\x84", true},           // ä Ä
        {"a", "\xC3\x84", false},                 // an accented letter is a key of its own
        {"\xD1\x91", "\xD0\x81", true},           // ё Ё
        {"\xD0\xB6", "\xD0\x96", true},           // ж Ж
        {"\xC5\x93", "\xC5\x92", true},           // œ Œ
        {"\xC3\xB1", "\xC3\x91", true},           // ñ Ñ
        {"\xE3\x81\xA3", "\xE3\x83\x84", true},   // っ ツ
        {"\xE3\x82\xB7", "\xE3\x81\x97", true},   // シ し
        {"\xE3\x81\x8B", "\xE3\x81\x8C", false},  // か が: the voiced mark makes a letter
        {"\xEF\xBC\xB1", "Q", true},              // Ｑ
        {"\xE4\xB8\xAD", "\xE4\xB8\xAD", true},   // 中
    };
    for (const Case& c : cases) {
        const std::vector<std::u32string> letters = typed::lettersOf(c.typed);
        ASSERT_EQ(letters.size(), 1u) << c.typed;
        EXPECT_EQ(letters[0] == typed::keyForm(c.key), c.same) << c.typed << " / " << c.key;
    }
    // ß is the two letters the boards write for it; spaces and controls are no letters.
    EXPECT_EQ(typed::lettersOf("\xC3\x9F"), (std::vector<std::u32string>{U"s", U"s"}));
    EXPECT_TRUE(typed::lettersOf(" \t\n").empty());
    EXPECT_TRUE(typed::keyForm("").empty());
}

TEST_F(Keyboard, BackspaceIsTheBackspaceButton) {
    enter(1);
    harness.typeText("ca");
    harness.pressKey(lge::KeyCode::Backspace);
    // The cursor cell was empty: the letter before it goes and the cursor follows.
    EXPECT_EQ(letterAt(1, 0), "");
    EXPECT_EQ(scene()->cursorX, 1);
    EXPECT_EQ(spentSlots().size(), 1u);
    // Switched off, the button does nothing, and neither does the key.
    scene()->backspaceButton->setEnabled(false);
    harness.pressKey(lge::KeyCode::Backspace);
    EXPECT_EQ(letterAt(0, 0), "C");
    scene()->backspaceButton->setEnabled(true);
    harness.pressKey(lge::KeyCode::Backspace);
    EXPECT_EQ(letterAt(0, 0), "");
}

TEST_F(Keyboard, TabAndShiftTabWalkTheOpenWordsInTheGamesOrder) {
    enter(5);  // CAT, TEN down from its T, LATE, TOLL, HOT
    ASSERT_TRUE(selected(0, 0, kDirAcross));
    struct Step {
        lge::KeyCode key;
        int col, row, dir;
        const char* clue;
    };
    const Step steps[] = {
        {lge::KeyCode::Tab, 0, 4, kDirAcross, "Not early"},
        {lge::KeyCode::Tab, 0, 6, kDirAcross, "Sound of a bell"},
        {lge::KeyCode::Tab, 0, 8, kDirAcross, "Opposite of cold"},
        {lge::KeyCode::Tab, 2, 0, kDirDown, "Number after nine"},
        {lge::KeyCode::Tab, 0, 0, kDirAcross, "Feline pet"},  // round to the first again
        {lge::KeyCode::BackTab, 2, 0, kDirDown, "Number after nine"},
        {lge::KeyCode::BackTab, 0, 8, kDirAcross, "Opposite of cold"},
    };
    for (const Step& s : steps) {
        harness.pressKey(s.key);
        EXPECT_TRUE(selected(s.col, s.row, s.dir)) << s.clue;
        EXPECT_EQ(scene()->currentClue, s.clue);
        EXPECT_EQ(scene()->cursorX, s.col) << s.clue;
        EXPECT_EQ(scene()->cursorY, s.row) << s.clue;
        // As a tap that changes the word: its pop runs and the keys are its own.
        EXPECT_FALSE(scene()->inputOpen) << s.clue;
        settle();
    }
    // While the pop of a selection runs, Tab does nothing.
    harness.pressKey(lge::KeyCode::Tab);
    harness.pressKey(lge::KeyCode::Tab);
    EXPECT_TRUE(selected(0, 0, kDirAcross));
}

TEST_F(Keyboard, TabPassesOverCompleteWords) {
    // CAT all given: complete, never chosen; TEN's T is locked with it.
    enter(1, {{0, 0}, {1, 0}, {2, 0}});
    ASSERT_TRUE(selected(2, 0, kDirDown));
    EXPECT_EQ(scene()->cursorY, 1);
    harness.pressKey(lge::KeyCode::Tab);
    EXPECT_TRUE(selected(2, 0, kDirDown));
    EXPECT_EQ(scene()->pendingClickPops, 0);  // the only open word stays, untouched
}

TEST_F(Keyboard, ArrowsTapTheNextOpenCellThatWay) {
    enter(1);
    struct Step {
        lge::KeyCode key;
        int cursorX, cursorY;
        int col, row, dir;  // the word selected after it
    };
    const Step steps[] = {
        {lge::KeyCode::Left, 0, 0, 0, 0, kDirAcross},   // the edge: nothing
        {lge::KeyCode::Up, 0, 0, 0, 0, kDirAcross},     // the edge again
        {lge::KeyCode::Down, 0, 0, 0, 0, kDirAcross},   // only blocks below (0,0)
        {lge::KeyCode::Right, 1, 0, 0, 0, kDirAcross},  // within the word, no pop
        {lge::KeyCode::Right, 2, 0, 0, 0, kDirAcross},
        {lge::KeyCode::Down, 2, 1, 2, 0, kDirDown},  // onto the down word: its selection
        {lge::KeyCode::Down, 2, 2, 2, 0, kDirDown},
        {lge::KeyCode::Down, 2, 2, 2, 0, kDirDown},  // the end of the board's letters
        {lge::KeyCode::Up, 2, 1, 2, 0, kDirDown},
    };
    for (const Step& s : steps) {
        harness.pressKey(s.key);
        settle();
        EXPECT_EQ(scene()->cursorX, s.cursorX) << static_cast<int>(s.key);
        EXPECT_EQ(scene()->cursorY, s.cursorY) << static_cast<int>(s.key);
        EXPECT_TRUE(selected(s.col, s.row, s.dir)) << s.cursorX << "," << s.cursorY;
    }
    EXPECT_EQ(boxAt(2, 1), pic::kCursorBox);
    // The cursor moved by the arrows takes the next letter.
    harness.typeText("e");
    EXPECT_EQ(letterAt(2, 1), "E");
}

TEST_F(Keyboard, ArrowsPassOverLockedLetters) {
    enter(1, {{1, 0}});
    ASSERT_EQ(scene()->cursorX, 0);
    harness.pressKey(lge::KeyCode::Right);
    EXPECT_EQ(scene()->cursorX, 2);
}

TEST_F(Keyboard, EnterOpensAndClosesTheEnlargedClue) {
    enter(1);
    harness.pressKey(lge::KeyCode::Enter);
    ASSERT_TRUE(scene()->clueZoomShown);
    EXPECT_NE(harness.findByName("ClueZoomText"), nullptr);
    // Nothing under it takes keys.
    harness.typeText("c");
    harness.pressKey(lge::KeyCode::Tab);
    EXPECT_EQ(letterAt(0, 0), "");
    EXPECT_TRUE(selected(0, 0, kDirAcross));
    harness.pressKey(lge::KeyCode::Enter);
    EXPECT_FALSE(scene()->clueZoomShown);
    harness.typeText("c");
    EXPECT_EQ(letterAt(0, 0), "C");
}

TEST_F(Keyboard, TheTutorialTakesEnterAsItsTapsOnTheCluePanel) {
    AppMgr::sharedAppMgr()->tutorial = false;
    enter(1);
    ASSERT_FALSE(scene()->tutorialStep2Done);
    // Keys and letters wait for the tutorial.
    harness.typeText("c");
    EXPECT_EQ(letterAt(0, 0), "");
    harness.pressKey(lge::KeyCode::Enter);
    EXPECT_TRUE(scene()->tutorialStep1Done);
    EXPECT_FALSE(scene()->clueZoomShown);
    harness.pressKey(lge::KeyCode::Enter);
    EXPECT_TRUE(scene()->tutorialStep2Done);
    EXPECT_TRUE(scene()->clueZoomShown);
}

TEST_F(Keyboard, NoKeyActsUnderThePausePanel) {
    enter(1);
    harness.pressBack();
    ASSERT_TRUE(scene()->pauseShown);
    harness.typeText("c");
    for (lge::KeyCode key :
         {lge::KeyCode::Tab, lge::KeyCode::Right, lge::KeyCode::Enter, lge::KeyCode::Backspace})
        harness.pressKey(key);
    EXPECT_EQ(letterAt(0, 0), "");
    EXPECT_TRUE(selected(0, 0, kDirAcross));
    EXPECT_EQ(scene()->cursorX, 0);
    EXPECT_FALSE(scene()->clueZoomShown);
}

}  // namespace

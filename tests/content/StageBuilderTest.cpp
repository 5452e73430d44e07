// The stage builder: board rules, placements, stage sequences and run figures.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "BoardRules.h"
#include "data/StageSolver.h"
#include "data/Utf8.h"
#include "tests/support/DataTestUtil.h"
#include "tests/support/MadeUpVocabulary.h"
#include "tools/stagegen/Board.h"
#include "tools/stagegen/LanguageRules.h"
#include "tools/stagegen/Placer.h"
#include "tools/stagegen/StageSequence.h"
#include "tools/stagegen/Vocabulary.h"

namespace {

using contenttest::WordOnBoard;
using stagegen::Board;
using stagegen::kAcross;
using stagegen::kDown;

// Each PlacedWord holds only an index, so the text is looked up in candidates. That must be the
// same list, in the same order, that the Placer was built from; the lookup is unchecked, and
// another list would give wrong words or read past the end.
std::vector<WordOnBoard> wordsOf(const stagegen::Layout& layout,
                                 const std::vector<std::string>& candidates) {
    std::vector<WordOnBoard> words;
    for (const stagegen::PlacedWord& placed : layout.words) {
        words.push_back(
            {placed.col, placed.row, placed.dir, candidates[static_cast<size_t>(placed.word)]});
    }
    return words;
}

// A 10x10 board with CAT across from (2,4) and CORN down from (2,4).
Board smallBoard() {
    // CAT fills (2,4) to (4,4) and CORN fills (2,4) to (2,7). They share the C at (2,4), and the
    // cases below count their coordinates from these cells.
    Board board(10);
    board.place(U"CAT", 2, 4, kAcross);
    board.place(U"CORN", 2, 4, kDown);
    return board;
}

TEST(StageBoard, AllowsOnlyPlacementsThatKeepTheRules) {
    struct Case {
        const char* what;
        const char32_t* word;
        int col, row, dir;
        // Zero is a legal answer: the word fits but touches nothing. A refusal therefore needs the
        // separate value kCannotPlace.
        int expected;  // crossings, or Board::kCannotPlace
    };
    // Each row pins one rule. ARM from (1,6) puts its R on CORN's R at (2,6), one crossing. BOX
    // from (4,3) puts its O on CAT's T at (4,4), so it is refused. SKY covers columns 7 to 9 and
    // just fits, while TAXES would need column 11. ON matches CORN's O at (2,5), but its N at
    // (3,5) would touch CAT's A from below.
    const Case cases[] = {
        {"crosses T of CAT", U"TEA", 4, 4, kDown, 1},
        {"crosses R of CORN", U"ARM", 1, 6, kAcross, 1},
        {"crossing letter disagrees", U"BOX", 4, 3, kDown, Board::kCannotPlace},
        {"runs on into CAT's last letter", U"TOP", 5, 4, kAcross, Board::kCannotPlace},
        {"ends just before CAT's first letter", U"DO", 0, 4, kAcross, Board::kCannotPlace},
        {"lies beside CAT on the row below", U"SUN", 3, 5, kAcross, Board::kCannotPlace},
        {"lies beside CORN in the next column", U"OAR", 3, 5, kDown, Board::kCannotPlace},
        {"second across word through a cell", U"CAT", 2, 4, kAcross, Board::kCannotPlace},
        {"leaves the board", U"TAXES", 7, 0, kAcross, Board::kCannotPlace},
        {"free cell far away", U"SKY", 7, 0, kAcross, 0},
        {"a letter beside a crossing word", U"ON", 2, 5, kAcross, Board::kCannotPlace},
    };
    // One const board serves all the cases: asking for crossings places nothing, so no case
    // depends on the ones before it.
    const Board board = smallBoard();
    for (const Case& c : cases) {
        EXPECT_EQ(board.crossingsIfPlaced(c.word, c.col, c.row, c.dir), c.expected) << c.what;
    }
}

TEST(StageBoard, CountsEveryCrossingOfAWordThatClosesALoop) {
    // CAT runs along the top, COB goes down from its C and TUB down from its T. Both down words
    // end in B on row 2, at columns 0 and 2, exactly where BIB has its two Bs.
    Board board(10);
    board.place(U"CAT", 0, 0, kAcross);
    board.place(U"COB", 0, 0, kDown);
    board.place(U"TUB", 2, 0, kDown);
    // B.B on row 2 joins both down words: a closed square of four words.
    EXPECT_EQ(board.crossingsIfPlaced(U"BIB", 0, 2, kAcross), 2);
    board.place(U"BIB", 0, 2, kAcross);
    // Shared cells count once: the four words have 12 letters and cross four times, which leaves 8
    // cells.
    EXPECT_EQ(board.letterCells(), 8);
}

// Every word has three to six letters, so length alone never keeps one off the smallest board
// tried, side 10. Layouts refer to these words by index, so the placer and wordsOf must both be
// given this list.
const std::vector<std::string> kLinkedWords = {
    "PLANET", "ORANGE", "GARDEN", "TABLE", "MARKET", "SILVER", "WINTER", "BASKET", "CANDLE",
    "LETTER", "RIVER",  "STONE",  "TRAIN", "HONEY",  "LEMON",  "PAPER",  "SALT",   "NEST",
    "TEA",    "ARM",    "EAR",    "ONE",   "NET",    "RAT",    "TOE",    "SEA",    "ANT"};

TEST(StagePlacer, BuildsBoardsThatKeepEveryRule) {
    const stagegen::Placer placer(kLinkedWords, {});
    for (int side : {10, 12, 15}) {
        stagegen::Layout layout;
        // The second argument is the seed. ASSERT leaves the test on failure, so the checks below
        // never read a layout that was not filled.
        ASSERT_TRUE(placer.place(side, 7, {}, &layout)) << side;
        contenttest::BoardFigures figures;
        const auto faults =
            contenttest::boardViolations(side, wordsOf(layout, kLinkedWords), &figures);
        // faults.front() is evaluated only when the expectation fails, because gtest skips the
        // streamed message on success. The list is then known not to be empty; calling front()
        // outside the message would break on a good board.
        EXPECT_TRUE(faults.empty()) << side << ": " << faults.front();
        EXPECT_GE(layout.words.size(), 6u) << side;
        // The placer's own figures agree with an independent count of the board.
        EXPECT_EQ(layout.figures.letterCells, figures.letterCells);
        EXPECT_EQ(layout.figures.crossings, figures.crossings);
    }
}

TEST(StagePlacer, ReportsABoardThatCannotBeFilled) {
    // No two of these share a letter, so nothing can cross the first word.
    const stagegen::Placer disjoint({"ABC", "DEF", "GHI", "JKL"}, {});
    stagegen::Layout layout;
    // Any one of these words would fit on the board alone, so the false result also shows that a
    // single uncrossed word does not count as a filled board.
    EXPECT_FALSE(disjoint.place(10, 1, {}, &layout));
    // Words longer than the board give no first word at all.
    const stagegen::Placer tooLong({"ABCDEFGHIJKL", "LKJIHGFEDCBA"}, {});
    // Both words have 12 letters for a side of 10. They share all their letters, so length is the
    // only thing that stops them.
    EXPECT_FALSE(tooLong.place(10, 1, {}, &layout));
    // An empty candidate list is an ordinary failure too, reported by the return value.
    EXPECT_FALSE(stagegen::Placer({}, {}).place(10, 1, {}, &layout));
}

TEST(StagePlacer, SameSeedSameBoardWhateverTheThreadCount) {
    const stagegen::Placer placer(kLinkedWords, {});
    stagegen::Placer::Options one;
    one.threads = 1;
    // Copied from the first options so that the thread count is the only difference. Any mismatch
    // between a and b then comes from threading.
    stagegen::Placer::Options three = one;
    three.threads = 3;
    stagegen::Layout a, b, c;
    ASSERT_TRUE(placer.place(12, 99, one, &a));
    ASSERT_TRUE(placer.place(12, 99, three, &b));
    ASSERT_TRUE(placer.place(12, 100, one, &c));
    // Must hold before the loop, which indexes b by a's size.
    ASSERT_EQ(a.words.size(), b.words.size());
    for (size_t i = 0; i < a.words.size(); ++i) {
        EXPECT_EQ(a.words[i].word, b.words[i].word);
        EXPECT_EQ(a.words[i].col, b.words[i].col);
        EXPECT_EQ(a.words[i].row, b.words[i].row);
        EXPECT_EQ(a.words[i].dir, b.words[i].dir);
    }
    // Boards of different sizes already differ, and the loop is then skipped, so c is never
    // indexed past its end. With equal sizes, one differing word or column is enough.
    bool differs = a.words.size() != c.words.size();
    for (size_t i = 0; !differs && i < a.words.size(); ++i) {
        differs = a.words[i].word != c.words[i].word || a.words[i].col != c.words[i].col;
    }
    EXPECT_TRUE(differs) << "another seed should give another board";
}

// A made-up vocabulary big enough for short runs: every word of three to six letters over a
// small alphabet, so words share letters often.
std::vector<stagegen::VocabWord> syntheticVocabulary(size_t count) {
    return testsupport::madeUpVocabulary(count, "AEIRSTNOL", 4, 12345);
}

// Small limits keep the runs short while still putting the reuse rules to work. Callers may
// tighten the result before use, as the test of an exhausted vocabulary does with maxUses.
stagegen::SequenceRules shortRun(int stages) {
    stagegen::SequenceRules rules;
    rules.stageCount = stages;
    rules.reuseGap = 5;
    rules.maxUses = 3;
    rules.poolSize = 150;
    rules.poolGrowthPerSide = 0;
    rules.placer.attempts = 2;
    return rules;
}

TEST(StageSequence, KeepsTheReuseGapAndTheUseBound) {
    const stagegen::SequenceRules rules = shortRun(40);
    stagegen::StageSequence sequence(syntheticVocabulary(1500), rules);
    std::vector<stagegen::BuiltStage> stages;
    std::string error;
    ASSERT_TRUE(sequence.build(&stages, &error)) << error;
    ASSERT_EQ(stages.size(), 40u);
    // Maps each vocabulary index to the numbers of the stages that use it. Stages are visited in
    // build order, so each list should rise and comparing neighbours is enough to check the gap.
    std::map<int, std::vector<int>> usesOf;
    for (const stagegen::BuiltStage& stage : stages) {
        for (int index : stage.vocabIndex) usesOf[index].push_back(stage.number);
    }
    for (const auto& [index, uses] : usesOf) {
        EXPECT_LE(static_cast<int>(uses.size()), rules.maxUses);
        // The gap is strict: with reuseGap 5, a word used on stage 1 may return on stage 7 at the
        // earliest. A word used twice on one stage gives a difference of 0 and fails here as well.
        for (size_t i = 1; i < uses.size(); ++i) EXPECT_GT(uses[i] - uses[i - 1], rules.reuseGap);
    }
    for (int stage = 1; stage <= 40; ++stage) {
        const int side = stagegen::StageSequence::boardSide(stage, rules);
        // Stage numbers start at 1 and the vector at 0, hence the minus one. The size check above
        // keeps the index in range.
        EXPECT_EQ(stages[static_cast<size_t>(stage - 1)].layout.side, side);
    }
    // The two ends of the 40-stage run are pinned to literal sides, because the loop above only
    // shows that build and boardSide agree with each other.
    EXPECT_EQ(stagegen::StageSequence::boardSide(1, rules), 10);
    EXPECT_EQ(stagegen::StageSequence::boardSide(40, rules), 15);
}

TEST(StageSequence, StopsWithAnErrorWhenTheVocabularyRunsOut) {
    stagegen::SequenceRules rules = shortRun(200);
    // With one use per word, 60 words cannot supply 200 stages even at a single word each, so the
    // run has to fail partway.
    rules.maxUses = 1;
    stagegen::StageSequence sequence(syntheticVocabulary(60), rules);
    std::vector<stagegen::BuiltStage> stages;
    std::string error;
    EXPECT_FALSE(sequence.build(&stages, &error));
    EXPECT_NE(error.find("no board"), std::string::npos) << error;
    EXPECT_LT(stages.size(), 200u);
}

TEST(StageSequence, WritesFilesTheGameReadsBackWordForWord) {
    const stagegen::SequenceRules rules = shortRun(3);
    const std::vector<stagegen::VocabWord> vocabulary = syntheticVocabulary(800);
    // Two separate sequences from equal inputs, so that their output can be compared byte for byte
    // below.
    stagegen::StageSequence first(vocabulary, rules);
    stagegen::StageSequence second(vocabulary, rules);
    std::vector<stagegen::BuiltStage> stages, again;
    std::string error;
    ASSERT_TRUE(first.build(&stages, &error)) << error;
    ASSERT_TRUE(second.build(&again, &error)) << error;

    lgtest::TempDir data;
    lge::FileUtils::getInstance().setDataRoot(data.path());
    std::string db = "{\"textlist\": [";
    for (size_t i = 0; i < vocabulary.size(); ++i) {
        // Words go into the JSON unescaped, which works because the made-up vocabulary uses plain
        // capitals only. "p" carries the vocabulary key, the link by which a placement finds its
        // word again.
        db += (i ? "," : "") + std::string("{\"q\": \"clue\", \"c\": \"") + vocabulary[i].text +
              "\", \"p\": " + std::to_string(vocabulary[i].key) + "}";
    }
    // The data root and this file must be in place before loadLanguageDb. The stage files identify
    // words by key, and the solver's wordByKey supplies the text.
    lgtest::writeFile(data.file("stage/db_en.json"), db + "]}");
    StageSolver solver;
    solver.loadLanguageDb(StageSolver::kEnglishLanguageId);
    for (size_t s = 0; s < stages.size(); ++s) {
        const std::string text = first.stageFileText(stages[s]);
        EXPECT_EQ(text, second.stageFileText(again[s])) << "same inputs, same bytes";
        // The file name and the loader both use the 1-based stage number, so index 0 becomes
        // stage_1.csv.
        lgtest::writeFile(data.file("Data/en/stage_" + std::to_string(s + 1) + ".csv"), text);
        solver.loadStageData_csv(static_cast<int>(s + 1));
        const StageData& loaded = solver.stageData();
        const stagegen::Layout& layout = stages[s].layout;
        EXPECT_EQ(loaded.stageNum, static_cast<int>(s + 1));
        EXPECT_EQ(loaded.boardSize, layout.side);
        ASSERT_EQ(loaded.words.size(), layout.words.size());
        EXPECT_EQ(loaded.wordCount, static_cast<int>(layout.words.size()));
        std::vector<WordOnBoard> read;
        for (const MapData& placement : loaded.words) {
            const std::string& word = solver.wordByKey[placement.wordKey];
            // The length is in cells, so the UTF-8 text is measured in code points and not with
            // size().
            EXPECT_EQ(static_cast<size_t>(placement.len), utf8::length(word));
            read.push_back({placement.col, placement.row, placement.dir, word});
        }
        const auto faults = contenttest::boardViolations(layout.side, read);
        EXPECT_TRUE(faults.empty()) << faults.front();
    }
    // FileUtils is a shared instance and would keep pointing at this test's temporary directory,
    // so the root is changed before the test ends.
    lge::FileUtils::getInstance().setDataRoot("");
}

TEST(StageVocabulary, KeepsOnlyWordsTheBoardsCanUse) {
    // "i" is the rank, "c" the word, "q" the clue and "p" the key. Each rejected entry breaks one
    // rule. The second CAT repeats a word and EMU repeats key 10, and in both cases the
    // better-ranked entry stays.
    const std::string db = R"({"textlist": [
        {"i": 5, "q": "a pet", "c": "CAT", "p": 10},
        {"i": 1, "q": "a tree", "c": "OAK", "p": 11},
        {"i": 2, "q": "", "c": "NOCLUE", "p": 12},
        {"i": 3, "q": "lower case", "c": "dog", "p": 13},
        {"i": 4, "q": "too short", "c": "AB", "p": 14},
        {"i": 6, "q": "same word again", "c": "CAT", "p": 15},
        {"i": 7, "q": "same key again", "c": "EMU", "p": 10},
        {"i": 8, "q": "no key", "c": "ELK"},
        {"i": 9, "q": "longer than the keyboard", "c": "ABCDEFGHIJKLMNOPQ", "p": 16},
        {"i": 0, "q": "a fish", "c": "EEL", "p": 17},
        "not an object"]})";
    std::vector<stagegen::VocabWord> words;
    std::string error;
    // The upper limit of 20 is deliberately above the 17 letters of the longest word. That entry
    // must be dropped by the separate keyboard limit, not by this argument.
    ASSERT_TRUE(stagegen::parseVocabulary(db, 3, 20, &words, &error)) << error;
    std::vector<std::string> kept;
    for (const auto& word : words) kept.push_back(word.text);
    EXPECT_EQ(kept, (std::vector<std::string>{"EEL", "OAK", "CAT"}));  // rank order
    // Unlike a bad entry, which is skipped, a bad document fails the whole call: first text that
    // breaks off, then valid JSON whose top level is an array.
    EXPECT_FALSE(stagegen::parseVocabulary("{\"textlist\": [", 3, 15, &words, &error));
    EXPECT_FALSE(stagegen::parseVocabulary("[1, 2]", 3, 15, &words, &error));
}

TEST(StageVocabulary, CellsAreCodePointsOfTheBoardsScripts) {
    // The first six entries are usable words in different scripts. The rest fail on lower case in
    // Latin or Cyrillic, a space, a Latin or ideographic comma, or having a single cell.
    const std::string db = R"({"textlist": [
        {"i": 0, "q": "Gebäude", "c": "HAUS", "p": 1},
        {"i": 1, "q": "Pforte", "c": "TÜR", "p": 2},
        {"i": 2, "q": "ель", "c": "ЁЛКА", "p": 3},
        {"i": 3, "q": "果物", "c": "リンゴ", "p": 4},
        {"i": 4, "q": "과일", "c": "사과", "p": 5},
        {"i": 5, "q": "电脑", "c": "电脑", "p": 6},
        {"i": 6, "q": "lower case", "c": "tür", "p": 7},
        {"i": 7, "q": "lower case", "c": "ёлка", "p": 8},
        {"i": 8, "q": "a space", "c": "사 과", "p": 9},
        {"i": 9, "q": "a comma", "c": "A,B", "p": 10},
        {"i": 10, "q": "ideographic comma", "c": "电、脑", "p": 11},
        {"i": 11, "q": "too short for two", "c": "木", "p": 12}]})";
    std::vector<stagegen::VocabWord> words;
    std::string error;
    ASSERT_TRUE(stagegen::parseVocabulary(db, 2, 10, &words, &error)) << error;
    std::vector<std::string> kept;
    for (const auto& word : words) kept.push_back(word.text);
    EXPECT_EQ(kept, (std::vector<std::string>{"HAUS", "TÜR", "ЁЛКА", "リンゴ", "사과", "电脑"}));
    // Three cells, whatever the bytes: the stage files give the length in cells.
    EXPECT_EQ(stagegen::cellsOf("TÜR").size(), 3u);
    EXPECT_EQ(stagegen::cellsOf("リンゴ").size(), 3u);
    // The three-letter minimum drops the two-cell words.
    ASSERT_TRUE(stagegen::parseVocabulary(db, 3, 10, &words, &error)) << error;
    // HAUS, TÜR, ЁЛКА and リンゴ remain. The count also shows that parseVocabulary replaces the
    // contents of words, since appending to the six from the first call would give ten.
    EXPECT_EQ(words.size(), 4u);
}

TEST(StageBoard, CrossesOnCodePointsNotBytes) {
    Board board(10);
    // 과 is the second syllable, so it lies at (3,4), where both down words below begin.
    board.place(stagegen::cellsOf("사과나무"), 2, 4, kAcross);
    // 과 and 고 share their first two bytes in UTF-8; only an equal syllable may cross.
    EXPECT_EQ(board.crossingsIfPlaced(stagegen::cellsOf("과일"), 3, 4, kDown), 1);
    EXPECT_EQ(board.crossingsIfPlaced(stagegen::cellsOf("고기"), 3, 4, kDown), Board::kCannotPlace);
    // Still the four cells of the one placed word: the two queries left the board as it was.
    EXPECT_EQ(board.letterCells(), 4);
}

TEST(StagePlacer, ALinkedFirstWordGrowsABoardWhereTheLongestCannot) {
    // The longest word shares no cell with any other: started from it, nothing can cross.
    const std::vector<std::string> words = {"가나다라마", "사과", "과일", "일기", "기차", "차표"};
    stagegen::Layout layout;
    stagegen::Placer::Options options;
    // Same side, seed and options as the linked placer below, so only the choice of first word can
    // explain the different results.
    EXPECT_FALSE(stagegen::Placer(words, {}).place(10, 3, options, &layout));
    const stagegen::Placer linked(words, {}, stagegen::Placer::FirstWord::kMostLinked);
    ASSERT_TRUE(linked.place(10, 3, options, &layout));
    // The other five words form a chain, each sharing a syllable with the next: 사과, 과일, 일기, 기차,
    // 차표. All of them must be placed.
    EXPECT_EQ(layout.words.size(), 5u);
    std::vector<contenttest::WordOnBoard> placed;
    for (const stagegen::PlacedWord& word : layout.words) {
        // Index 0 is 가나다라마, the longest word.
        EXPECT_NE(word.word, 0) << "the unlinked word is never placed";
        placed.push_back({word.col, word.row, word.dir, words[static_cast<size_t>(word.word)]});
    }
    const auto faults = contenttest::boardViolations(10, placed);
    EXPECT_TRUE(faults.empty()) << faults.front();
}

TEST(StageRules, EachLanguageReadsItsOwnLine) {
    // The last three lines are each wrong in one way: xx has an unknown first-word choice, yy
    // stops after the pool size, and zz allows 0 uses. They must not keep ko or en from loading.
    // The ko line also shows that a trailing # comment is ignored.
    const std::string text =
        "# code reuse max min maxlen growth first firstword penalty pool attempts dens cross\n"
        "en 50 6 3 10 2 6 long 24 600 8 0.50 2.2\n"
        "ko 10 300 2 5 0 5 linked 0 4000 32 0.50 1.9  # Hangul\n"
        "xx 10 300 2 5 0 5 sideways 0 4000 32 0.50 1.9\n"
        "yy 10 300 2 5 0 5 long 0 4000\n"
        "zz 10 0 2 5 0 5 long 0 4000 32 0.5 1.9\n";
    stagegen::LanguageRules rules;
    std::string error;
    ASSERT_TRUE(stagegen::parseLanguageRules(text, "ko", &rules, &error)) << error;
    EXPECT_EQ(rules.sequence.reuseGap, 10);
    EXPECT_EQ(rules.sequence.maxUses, 300);
    EXPECT_EQ(rules.sequence.minLetters, 2);
    EXPECT_EQ(rules.sequence.maxLetters, 5);
    EXPECT_EQ(rules.sequence.firstWord, stagegen::Placer::FirstWord::kMostLinked);
    EXPECT_EQ(rules.sequence.usePenalty, 0);
    EXPECT_EQ(rules.sequence.poolSize, 4000);
    EXPECT_EQ(rules.sequence.placer.attempts, 32);
    EXPECT_DOUBLE_EQ(rules.minCrossingsPerWord, 1.9);
    // Reads into the same rules object, so the values checked next must have replaced those left
    // by ko.
    ASSERT_TRUE(stagegen::parseLanguageRules(text, "en", &rules, &error)) << error;
    EXPECT_EQ(rules.sequence.firstWord, stagegen::Placer::FirstWord::kLongest);
    EXPECT_EQ(rules.sequence.maxUses, 6);
    // "fr" has no line in the text at all; a missing language is an error and does not fall back
    // to defaults.
    for (const char* bad : {"xx", "yy", "zz", "fr"}) {
        EXPECT_FALSE(stagegen::parseLanguageRules(text, bad, &rules, &error)) << bad;
        EXPECT_FALSE(error.empty()) << bad;
    }
}

}  // namespace

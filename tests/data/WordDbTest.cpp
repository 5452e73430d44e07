// Loading the word database and keyboard letters of each language.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "data/AppMgr.h"
#include "data/StageSolver.h"
#include "data/Utf8.h"
#include "tests/support/DataTestUtil.h"
#include "tests/support/WordDbModel.h"

namespace {

using lgtest::DataTest;

// The key goes into both "i" and "p". Word and clue are pasted in without escaping, so a caller
// must pass text that is already legal inside a JSON string.
std::string entry(int key, const std::string& word, const std::string& clue) {
    return "{\"i\":" + std::to_string(key) + ",\"q\":\"" + clue + "\",\"a\":\"\",\"c\":\"" + word +
           "\",\"p\":" + std::to_string(key) + "}";
}

// The counts in the header stay the same however many entries are passed, and tests with one or
// four entries load all the same, so nothing here may rely on them. The text goes between the list
// brackets as it stands, which lets a test pass entries that are not objects.
std::string database(const std::string& entries) {
    return "// word database\n{\"textcnt\":2,\"textlencnt\":1,\"textlenlist\":[3],"
           "\"textlencntlist\":[2],\"textlist\":[" +
           entries + "]}";
}

// Fixture that writes data files for a language code and then reads the tables the solver fills
// from them. The solver is fetched from AppMgr at each use, not held, so a test can reset the game
// state between cases without carrying a pointer over.
class WordDbTest : public DataTest {
  protected:
    StageSolver* solver() { return AppMgr::sharedAppMgr()->getStageSolver(); }
    void writeDb(const std::string& code, const std::string& text) {
        writeData("stage/db_" + code + ".json", text);
    }
    void writeKeywords(const std::string& code, const std::string& text) {
        writeData("Data/word/" + code + ".csv", text);
    }
};

// An entry feeds two tables: the number leads to the word, and the word itself, not the number,
// leads to the clue. Id 0 is German, so both files carry the code "de".
TEST_F(WordDbTest, LoadsWordsCluesAndKeywords) {
    writeDb("de", database(entry(10, "HAUS", "Man wohnt darin") + "," +
                           entry(11,
                                 "\xC3\x9C"
                                 "BER",
                                 "oberhalb")));
    // The closing comma and line break matter: the piece after the last comma is dropped, so here
    // only the line break is lost and three letters remain.
    writeKeywords("de", "A,B,\xC3\x9C,\n");
    solver()->loadLanguageDb(0);
    EXPECT_EQ(solver()->languageCode, "de");
    EXPECT_EQ(solver()->wordByKey.at(10), "HAUS");
    EXPECT_EQ(solver()->clueByWord.at("HAUS"), "Man wohnt darin");
    EXPECT_EQ(solver()->clueByWord.at("\xC3\x9C"
                                      "BER"),
              "oberhalb");
    ASSERT_EQ(solver()->keywordSource.size(), 3u);
    EXPECT_EQ(solver()->keywordSource.at(2), "\xC3\x9C");
}

// The ids -1 and 10 lie just outside the known range of 0 to 9, and the others further off; each
// ends up with the English files.
TEST_F(WordDbTest, UnknownLanguageIdsLoadEnglish) {
    writeDb("en", database(entry(1, "CAT", "pet")));
    writeKeywords("en", "C,A,T,\n");
    for (int id : {-1, 10, 12, 1000}) {
        // Without this reset, the tables from the previous id would satisfy the checks even if the
        // next load did nothing.
        lgtest::resetGameState();
        solver()->loadLanguageDb(id);
        EXPECT_EQ(solver()->languageCode, "en") << id;
        EXPECT_EQ(solver()->wordByKey.at(1), "CAT") << id;
        EXPECT_EQ(solver()->keywordSource.size(), 3u) << id;
    }
    const char* codes[] = {"de", "en", "es", "fr", "ja", "ko", "pt", "ru", "zh_cn", "zh_tw"};
    // The bound comes from the solver while the list above holds ten codes, so a language added
    // there needs its code added here too, or the loop reads past the list.
    for (int id = 0; id < StageSolver::kLanguageCount; ++id) {
        EXPECT_STREQ(StageSolver::languageCodeForId(id), codes[id]);
    }
}

// Entries are assigned in file order over what is already there. Key 1 first gets AAA and then
// BBB, and BBB's clue goes from "second" to "later clue" although the two entries have different
// keys.
TEST_F(WordDbTest, LaterEntriesWinAndOtherLanguagesLeaveTheirWords) {
    writeDb("ko", database(entry(1, "AAA", "first") + "," + entry(1, "BBB", "second") + "," +
                           entry(2, "BBB", "later clue") + "," + entry(3, "KOR", "ko only")));
    writeDb("ja", database(entry(1, "JPN", "ja word")));
    solver()->loadLanguageDb(5);
    EXPECT_EQ(solver()->wordByKey.at(1), "BBB");
    EXPECT_EQ(solver()->clueByWord.at("BBB"), "later clue");
    // The Japanese file has key 1 and nothing else, so that key changes hands while key 3 still
    // holds the Korean word.
    solver()->loadLanguageDb(4);
    EXPECT_EQ(solver()->wordByKey.at(1), "JPN");
    EXPECT_EQ(solver()->wordByKey.at(3), "KOR");  // the load does not empty the tables
    // This is what really empties the tables. The language code outlives it, so a later keyword
    // load would still pick the Japanese file.
    solver()->clearData();
    EXPECT_TRUE(solver()->wordByKey.empty());
    EXPECT_TRUE(solver()->clueByWord.empty());
    EXPECT_EQ(solver()->languageCode, "ja");
}

// The rows agree with splitting at commas by the stream rules and then dropping the last piece.
// "X,Y,Z," splits into three pieces and keeps two, while "X,Y,Z,\n" splits into four, the last
// being the line break, and keeps three.
TEST_F(WordDbTest, KeywordFileDropsWhatFollowsTheLastComma) {
    const std::pair<std::string, std::vector<std::string>> cases[] = {
        {"X,Y,Z,\n", {"X", "Y", "Z"}},
        {"X,Y,Z", {"X", "Y"}},
        {"X,Y,Z,", {"X", "Y"}},
        {" X,\nY,\n", {" X", "\nY"}},  // tokens are kept as they stand
        {"", {}},
        {"A,B,\xEA\xB0,C,\n", {"A", "B", "C"}},  // a letter cut inside its bytes is skipped
        {"A,B,\xEA\xB0", {"A", "B"}},            // file cut inside its last letter
    };
    for (const auto& [text, expected] : cases) {
        writeKeywords("ko", text);
        // No language is loaded first, so these cases rest on the solver starting out with the
        // code "ko". The pool is rebuilt by each call: leftovers from the row before would break
        // the comparison.
        solver()->KeywordSource();
        std::vector<std::string> tokens;
        for (const auto& [position, token] : solver()->keywordSource) {
            // Positions run on without gaps even when a broken letter is skipped: in
            // "A,B,(broken),C" the C gets position 2, not 3.
            EXPECT_EQ(position, static_cast<int>(tokens.size()));
            tokens.push_back(token);
        }
        EXPECT_EQ(tokens, expected) << text;
    }
    // The last row left A and B in the pool, so this shows that a missing file empties it. The
    // word tables behave differently: they keep their content when their file is missing.
    lgtest::TempDir empty;
    lge::FileUtils::getInstance().setDataRoot(empty.path());
    solver()->KeywordSource();
    EXPECT_TRUE(solver()->keywordSource.empty());
}

// Every broken database leaves the tables as they were, switches the language code and
// still reloads the keyword pool.
TEST_F(WordDbTest, BrokenDatabasesKeepThePreviousTables) {
    const std::string good = database(entry(5, "OLD", "old clue"));
    // The row with a list of the wrong type carries key 5, the key of the good entry, so reading
    // it anyway would turn OLD into NEW. The deep nesting row must end as a refused text, not as
    // an exhausted stack.
    const std::pair<const char*, std::string> cases[] = {
        {"empty file", ""},
        {"truncated", good.substr(0, good.size() / 2)},
        {"not an object", "[1,2,3]"},
        {"textlist of the wrong type", "{\"textlist\":{\"c\":\"NEW\",\"p\":5}}"},
        {"deep nesting", std::string(200000, '[') + std::string(200000, ']')},
        {"garbage", "\x01\x02\xFF\xFE"},
    };
    for (const auto& [what, text] : cases) {
        SCOPED_TRACE(what);
        lgtest::resetGameState();
        writeDb("en", good);
        // The good English file is loaded first so that the tables hold something to lose. OLD can
        // then come only from this load, and the size check below rules out entries taken from the
        // broken text.
        solver()->loadLanguageDb(1);
        writeDb("fr", text);
        writeKeywords("fr", "E,F,\n");
        solver()->loadLanguageDb(3);
        EXPECT_EQ(solver()->languageCode, "fr");
        ASSERT_EQ(solver()->wordByKey.size(), 1u);
        EXPECT_EQ(solver()->wordByKey.at(5), "OLD");
        EXPECT_EQ(solver()->keywordSource.size(), 2u);
    }
    // A missing file behaves the same way.
    solver()->loadLanguageDb(2);
    // No Spanish file was ever written. The code switches even so, while the words stay those of
    // the English load.
    EXPECT_EQ(solver()->languageCode, "es");
    EXPECT_EQ(solver()->wordByKey.at(5), "OLD");
}

TEST_F(WordDbTest, OddEntriesReadWithDefaults) {
    const std::string entries =
        "{\"q\":\"no key\",\"c\":\"NOKEY\"},"                        // p missing -> 0
        "{\"p\":\"7\",\"c\":\"TEXTKEY\",\"q\":\"key as text\"},"     // p of wrong type -> 0
        "{\"p\":99999999999999,\"c\":\"HUGE\",\"q\":\"huge key\"},"  // p out of range -> 0
        "{\"p\":8,\"c\":5,\"q\":[1]},"                               // texts of wrong type
        "{\"p\":9,\"c\":\"CUT\xEC\x82\",\"q\":\"broken word\"},"     // skipped
        "{\"p\":10,\"c\":\"FINE\",\"q\":\"clue cut \xEC\"},"         // skipped
        "17, null, \"x\","                                           // not objects: skipped
        "{\"p\":11.0,\"c\":\"REAL\"}";                               // integral real -> 11
    writeDb("en", database(entries));
    // The capture has to be in place before the load, since the count of skipped entries is
    // reported while loading.
    lgtest::LogCapture log;
    solver()->loadLanguageDb(1);
    // NOKEY, TEXTKEY and HUGE all fall back to key 0 and overwrite one another in the word table.
    // Their clues survive side by side, because that table goes by word.
    EXPECT_EQ(solver()->wordByKey.at(0), "HUGE");  // the last of the three key-0 entries
    EXPECT_EQ(solver()->clueByWord.at("NOKEY"), "no key");
    // Texts of the wrong type read as empty strings and the entry still counts. That leaves an
    // empty word under key 8 and a clue stored under the empty word.
    EXPECT_EQ(solver()->wordByKey.at(8), "");
    EXPECT_EQ(solver()->clueByWord.at(""), "");
    EXPECT_EQ(solver()->wordByKey.count(9), 0u);
    EXPECT_EQ(solver()->wordByKey.count(10), 0u);
    EXPECT_EQ(solver()->wordByKey.at(11), "REAL");
    EXPECT_EQ(solver()->clueByWord.at("REAL"), "");
    // Five are the two entries with broken UTF-8, keys 9 and 10, plus the number, the null and the
    // bare string. Wrong types inside an object are not in this count.
    EXPECT_TRUE(log.contains("5 malformed entries skipped"));
}

// Adds a view of the answer grid, which is indexed by column first and then row, with 0 standing
// for an empty cell. Counting the filled cells next to checking single ones also catches letters
// written where none belong.
class SetWordTest : public WordDbTest {
  protected:
    uint32_t cell(int col, int row) { return solver()->answerGrid[col][row]; }
    int filledCells() {
        int count = 0;
        for (auto& column : solver()->answerGrid) {
            for (uint32_t letter : column) count += letter != 0;
        }
        return count;
    }
};

TEST_F(SetWordTest, WritesLettersAcrossAndDown) {
    solver()->wordByKey[1] = "HELLO";
    // The arguments are the record's spare value, column, row, word key, direction and whether to
    // append a record. HELLO starts at column 2, so its fifth letter lands in column 6.
    solver()->setWord(0, 2, 3, 1, kDirAcross, false);
    for (int col = 2; col <= 6; ++col) EXPECT_EQ(cell(col, 3), uint32_t("HELLO"[col - 2]));
    EXPECT_EQ(filledCells(), 5);

    // Both words start in the same cell. Without clearing, the second count would be 9: five and
    // five letters, with the H shared.
    solver()->clearStageData();
    EXPECT_EQ(filledCells(), 0);
    solver()->setWord(0, 2, 3, 1, kDirDown, false);
    for (int row = 3; row <= 7; ++row) EXPECT_EQ(cell(2, row), uint32_t("HELLO"[row - 3]));
    EXPECT_EQ(filledCells(), 5);
    EXPECT_TRUE(solver()->stageData().words.empty());
}

// The word is six bytes long but fills two cells. Stepping by bytes would fill six and store
// pieces of letters.
TEST_F(SetWordTest, CountsLettersInCodePoints) {
    solver()->wordByKey[2] = "\xEC\x82\xAC\xEA\xB3\xBC";  // two Hangul syllables
    solver()->setWord(0, 0, 0, 2, kDirAcross, false);
    EXPECT_EQ(cell(0, 0), 0xC0ACu);
    EXPECT_EQ(cell(1, 0), 0xACFCu);
    EXPECT_EQ(filledCells(), 2);
}

// ABC runs along row 1 and XYZ down column 1, so their second letters meet at (1,1). Three and
// three letters less the shared cell make five filled cells.
TEST_F(SetWordTest, CrossingWordsShareACellAndTheLaterWins) {
    solver()->wordByKey[1] = "ABC";
    solver()->wordByKey[2] = "XYZ";
    solver()->setWord(0, 0, 1, 1, kDirAcross, false);  // B at (1,1)
    solver()->setWord(1, 1, 0, 2, kDirDown, false);    // Y at (1,1)
    EXPECT_EQ(cell(1, 1), uint32_t('Y'));
    EXPECT_EQ(filledCells(), 5);
}

// A word that does not fit is refused whole: no letter of it is written, not even those that would
// still lie on the board.
TEST_F(SetWordTest, WritesNothingForMissingCommaOrOffBoardWords) {
    solver()->wordByKey[3] = ",";
    solver()->wordByKey[4] = "TOOLONGWORD";
    solver()->setWord(0, 0, 0, 42, kDirAcross, false);  // no such key
    // Looking up an unknown key inserts an empty word under it, so setWord can grow the table even
    // when it writes no letters.
    EXPECT_EQ(solver()->wordByKey.count(42), 1u);       // created empty
    solver()->setWord(0, 0, 0, 3, kDirAcross, false);
    // The capture starts after the missing and the comma word, so the four lines expected below
    // belong to the four calls that follow.
    lgtest::LogCapture log;
    solver()->setWord(0, 5, 0, 4, kDirAcross, false);  // would end at column 15
    solver()->setWord(0, 0, 14, 4, kDirDown, false);   // would end at row 24
    solver()->setWord(0, -1, 0, 4, kDirAcross, false);
    // Direction 7 does not move along the board, but the starting row itself is off it, so this is
    // refused as well.
    solver()->setWord(0, 0, 200, 4, 7, false);
    EXPECT_EQ(filledCells(), 0);
    EXPECT_EQ(log.lines().size(), 4u);
    // The word has 11 letters, so from column 4 it ends at 4 + 10 = 14, the last column. One
    // column further, as tried above, it is refused.
    solver()->setWord(0, 4, 0, 4, kDirAcross, false);  // ends at column 14: fits the grid
    EXPECT_EQ(filledCells(), 11);
}

TEST_F(SetWordTest, StaysInsideTheLoadedBoard) {
    writeData("Data/ko/stage_1.csv", "1,1,0,0,0,4,1,10,5\n");
    // Loading a stage narrows the limit from the whole grid to the board's own size. From column 0
    // the last letter falls in column 10: the 15-column grid would take it, but a board of 10
    // cells ends at column 9.
    solver()->loadStageData_csv(1);
    solver()->wordByKey[5] = "ELEVENCHARS";
    solver()->setWord(0, 0, 0, 5, kDirAcross, false);  // 11 letters on a 10-cell board
    EXPECT_EQ(filledCells(), 0);
}

// A direction that is neither across nor down does not advance, so A is written and then B over it
// in the same cell.
TEST_F(SetWordTest, OtherDirectionsStackOnTheFirstCell) {
    solver()->wordByKey[6] = "AB";
    solver()->setWord(0, 4, 4, 6, 2, false);
    EXPECT_EQ(cell(4, 4), uint32_t('B'));
    EXPECT_EQ(filledCells(), 1);
}

// With the last argument true, the call also adds a record of the placement. The first argument
// ends up in spare, and len is worked out from the word, not passed in.
TEST_F(SetWordTest, AddRecordAppendsAPlacement) {
    solver()->wordByKey[0x1234] = "WORD";
    solver()->setWord(7, 1, 2, 0x1234, kDirDown, true);
    ASSERT_EQ(solver()->stageData().words.size(), 1u);
    const MapData& word = solver()->stageData().words[0];
    EXPECT_EQ(word.col, 1);
    EXPECT_EQ(word.row, 2);
    EXPECT_EQ(word.dir, kDirDown);
    EXPECT_EQ(word.len, 4);
    EXPECT_EQ(word.spare, 7);
    EXPECT_EQ(word.noLow, 0x34);
    EXPECT_EQ(word.noHigh, 0x34);
    EXPECT_EQ(word.no, 0);
    EXPECT_EQ(word.wordKey, 0);
}

// Grid, word table and placements are given stale content first, so the checks show that init
// clears them. The English file has to exist before the call, because init loads it itself.
TEST_F(WordDbTest, InitEmptiesEverythingAndLoadsEnglish) {
    writeDb("en", database(entry(1, "CAT", "pet")));
    solver()->wordByKey[99] = "STALE";
    solver()->answerGrid[3][3] = 'Q';
    solver()->stageData().words.push_back(MapData{});
    EXPECT_EQ(solver()->init(), 1);
    EXPECT_EQ(solver()->answerGrid[3][3], 0u);
    EXPECT_EQ(solver()->wordByKey.count(99), 0u);
    EXPECT_EQ(solver()->wordByKey.at(1), "CAT");
    EXPECT_TRUE(solver()->stageData().words.empty());
    EXPECT_EQ(solver()->languageCode, "en");
}

}  // namespace

namespace {

// The tables after loading `text` over tables holding one earlier entry, as the JSON reader
// reads it. This is the rule the quick reader must keep byte for byte.
lgtest::WordTables kEarlier() {
    // Some cases below use key 1 and so replace KEEP in the word table, while its clue must stay.
    // Other cases are refused, and then both must remain.
    return {{{1, "KEEP"}}, {{"KEEP", "from before"}}};
}

// Works out the expected tables by running the reference reader over a fresh copy of the same
// starting content the solver gets.
lgtest::WordTables byTheJsonReader(const std::string& text) {
    lgtest::WordTables tables = kEarlier();
    lgtest::loadByTheJsonReader(text, tables);
    return tables;
}

TEST_F(WordDbTest, TheDatabaseReadsAsTheJsonReaderReadsIt) {
    // A valid entry follows the 2000 nested lists, so a reader that gives up at the nesting and
    // one that steps over it end with different tables.
    const std::string deep = "{\"textlist\":[" + std::string(2000, '[') + std::string(2000, ']') +
                             "," + entry(7, "DEEP", "nested") + "]}";
    // No expected result is written next to a case, since it comes from the reference reader; a
    // new case needs just a name and its text. The rows gather places where a shortcut reader
    // could part ways with it: escapes, repeated members, a list replaced later on, numbers around
    // the int limits, and text that ends inside a string.
    const std::pair<const char*, std::string> cases[] = {
        {"plain",
         "{\"textlist\":[" + entry(5, "HAUS", "wohnen") + "," + entry(6, "BAUM", "Holz") + "]}"},
        {"multi-byte words and clues",
         "{\"textlist\":[{\"q\":\"\xEC\x95\x88\xEB\x85\x95 \xE2\x82\xAC\",\"c\":\"\xED\x95\x9C"
         "\xEA\xB8\x80\",\"p\":3},{\"q\":\"\xF0\x9F\x98\x80\",\"c\":\"\xC3\x9C\x42\",\"p\":4}]}"},
        {"escapes",
         "{\"textlist\":[{\"q\":\"a \\\"b\\\" \\\\ \\/ \\n\\t\",\"c\":\"X\\\"Y\","
         "\"p\":2}]}"},
        {"unicode escapes",
         "{\"textlist\":[{\"q\":\"\\u00e9\\ud83d\\ude00\",\"c\":\"\\u0041B\","
         "\"p\":2},{\"q\":\"lone\",\"c\":\"\\udc00\",\"p\":3}]}"},
        {"repeated members",
         "{\"textlist\":[{\"q\":\"first\",\"q\":\"second\",\"c\":\"A\","
         "\"c\":\"B\",\"p\":1,\"p\":9}]}"},
        {"repeated list", "{\"textlist\":[" + entry(5, "OLD", "gone") + "],\"textlist\":[" +
                              entry(6, "NEW", "kept") + "]}"},
        {"list replaced by a non-list",
         "{\"textlist\":[" + entry(5, "OLD", "gone") + "],\"textlist\":{\"a\":1}}"},
        {"repeated word", "{\"textlist\":[" + entry(5, "SAME", "one") + "," +
                              entry(6, "SAME", "two") + "," + entry(5, "OTHER", "three") + "]}"},
        {"wrong types",
         "{\"textlist\":[{\"q\":5,\"c\":\"A\",\"p\":\"5\"},{\"q\":\"x\",\"c\":"
         "{\"z\":\"Q\"},\"p\":true},{\"q\":[\"y\"],\"c\":\"B\",\"p\":null},"
         "{\"c\":\"C\"}]}"},
        {"numbers",
         "{\"textlist\":[{\"c\":\"A\",\"p\":-7},{\"c\":\"B\",\"p\":2147483647},"
         "{\"c\":\"C\",\"p\":2147483648},{\"c\":\"D\",\"p\":-2147483649},"
         "{\"c\":\"E\",\"p\":99999999999999999999999},{\"c\":\"F\",\"p\":-0},"
         "{\"c\":\"G\",\"p\":5.0},{\"c\":\"H\",\"p\":5.7},{\"c\":\"I\",\"p\":1e3}]}"},
        {"a number too large for a double",
         "{\"i\":1e400,\"textlist\":[" + entry(5, "A", "b") + "]}"},
        {"entries that are not objects",
         "{\"textlist\":[1,\"s\",null,true,[2]," + entry(8, "OK", "fine") + "]}"},
        {"broken UTF-8",
         "{\"textlist\":[{\"q\":\"ok\",\"c\":\"\xC3\",\"p\":1},{\"q\":\"\xE2\x82\","
         "\"c\":\"W\",\"p\":2}," +
             entry(3, "GOOD", "fine") + "]}"},
        {"comments", "// head\n{\"textlist\":[/* one */" + entry(4, "C", "d") + "]}"},
        {"trailing text", "{\"textlist\":[" + entry(4, "T", "u") + "]} trailing"},
        {"a backslash as the last byte", "{\"textlist\":[" + entry(4, "T", "u") + "]}\\"},
        {"a backslash as the last byte of a string", "{\"textlist\":[{\"q\":\"ab\\"},
        {"a raw line break in a string", "{\"textlist\":[{\"q\":\"a\nb\",\"c\":\"N\",\"p\":1}]}"},
        {"a NUL byte", std::string("{\"textlist\":[{\"q\":\"a\0b\",\"c\":\"Z\",\"p\":1}]}", 39)},
        {"no list", "{\"textcnt\":3}"},
        {"not an object", "[" + entry(4, "X", "y") + "]"},
        {"cut short", "{\"textlist\":[" + entry(4, "X", "y")},
        {"empty", ""},
        {"deep nesting", deep},
        {"leading zeros", "{\"textlist\":[{\"c\":\"L\",\"p\":007}]}"},
    };
    for (const auto& [what, text] : cases) {
        SCOPED_TRACE(what);
        lgtest::resetGameState();
        writeDb("en", text);
        writeKeywords("en", "A,\n");
        const lgtest::WordTables earlier = kEarlier();
        // The tables are filled after the reset and before the load, just as byTheJsonReader
        // starts. With empty tables, a load that clears old entries would look the same as one
        // that adds to them.
        solver()->wordByKey = earlier.words;
        solver()->clueByWord = earlier.clues;
        solver()->loadLanguageDb(StageSolver::kEnglishLanguageId);
        const lgtest::WordTables loaded{solver()->wordByKey, solver()->clueByWord};
        const lgtest::WordTables expected = byTheJsonReader(text);
        EXPECT_EQ(loaded.words, expected.words);
        EXPECT_EQ(loaded.clues, expected.clues);
    }
}

}  // namespace

// Interface texts by key in every interface language.
#include <gtest/gtest.h>

#include <string>

#include "data/AppMgr.h"
#include "data/csvMgr.h"
#include "tests/support/DataTestUtil.h"

namespace {

using lgtest::DataTest;

// load() writes the table file and reads it in, and textIn() then switches the language on the
// shared manager before each lookup, so one load can be queried in many languages.
class SystemTextTest : public DataTest {
  protected:
    std::string textIn(int language, const std::string& key) {
        AppMgr::sharedAppMgr()->uiLanguage = language;
        return csvMgr::getInstance()->getString(key);
    }
    void load(const std::string& text) {
        writeData("Data/word/systemText.csv", text);
        // init() has to report 1 even for empty or malformed texts, since the tests of odd files
        // load them through here too.
        EXPECT_EQ(csvMgr::getInstance()->init(), 1);
    }
};

TEST_F(SystemTextTest, PicksTheColumnOfTheInterfaceLanguage) {
    load("K,t0|t1~");
    EXPECT_EQ(textIn(1, "K"), "t1");
    EXPECT_EQ(textIn(5, "K"), "t0");
    EXPECT_EQ(textIn(4, "K"), "");  // column 2 is missing
    EXPECT_EQ(textIn(1, "UNKNOWN"), "");
}

TEST_F(SystemTextTest, EveryLanguageIdHasItsColumn) {
    std::string texts;
    for (int column = 0; column < 16; ++column) {
        texts += (column ? "|c" : "c") + std::to_string(column);
    }
    load("CLOSE," + texts + "~\n");
    // Indexed by language id, giving the column in the file: id 0 reads "c5" and id 5 reads "c0".
    // The ids do not follow the column order, so a new language needs an entry of its own.
    const int columnOf[16] = {5, 1, 7, 8, 2, 0, 10, 14, 3, 4, 6, 9, 11, 12, 13, 15};
    for (int id = 0; id < 16; ++id) {
        EXPECT_EQ(textIn(id, "CLOSE"), "c" + std::to_string(columnOf[id])) << id;
    }
    EXPECT_EQ(textIn(16, "CLOSE"), "");
    EXPECT_EQ(textIn(-1, "CLOSE"), "");
}

TEST_F(SystemTextTest, RecordsFollowEachOtherAndRepeatedKeysExtend) {
    // The second record of A adds its columns after the first: a0, a1, a2, a3.
    load("A,a0|a1~B,b0|b1~A,a2|a3~");
    EXPECT_EQ(textIn(5, "B"), "b0");
    EXPECT_EQ(textIn(4, "A"), "a2");  // column 2 comes from the second record of A
    ASSERT_EQ(csvMgr::getInstance()->table().at("A").size(), 4u);
}

TEST_F(SystemTextTest, ACommaInsideATextEndsTheLoading) {
    // B has a second comma, so B and everything after it is missing, while the finished record A
    // remains.
    load("A,a0|a1~B,b0,still b|b1~C,c0|c1~");
    EXPECT_EQ(textIn(1, "A"), "a1");
    EXPECT_EQ(textIn(1, "B"), "");
    EXPECT_EQ(textIn(1, "C"), "");
}

// Only a tilde completes a record, so a B without one is not stored, not even in part.
TEST_F(SystemTextTest, TextAfterTheLastTildeIsIgnored) {
    const std::pair<const char*, std::string> cases[] = {
        {"line break", "A,a0|a1~\n"},
        {"unfinished record", "A,a0|a1~B,b0|b1"},
        {"file cut inside a character", "A,a0|a1~B,b0|\xED\x95"},
    };
    for (const auto& [what, text] : cases) {
        SCOPED_TRACE(what);
        load(text);
        EXPECT_EQ(textIn(1, "A"), "a1");
        EXPECT_EQ(csvMgr::getInstance()->table().count("B"), 0u);
    }
}

TEST_F(SystemTextTest, MissingOrOddFilesGiveEmptyTexts) {
    const std::string cases[] = {"", "~~~", "no separators at all", std::string(1000, '|') + "~"};
    for (const std::string& text : cases) {
        load(text);
        EXPECT_EQ(textIn(1, "REVIEW"), "");
    }
    // Fills the table first, so that the empty table at the end proves a missing file clears the
    // old texts.
    load("K,a|b~");
    std::remove(data_.file("Data/word/systemText.csv").c_str());
    csvMgr::getInstance()->loadSystem_text();
    EXPECT_TRUE(csvMgr::getInstance()->table().empty());
}

}  // namespace

// Stage files: text and packed forms, and what bad stage data does.
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "data/AppMgr.h"
#include "data/ByteUtils.h"
#include "data/StageData.h"
#include "data/StageSolver.h"
#include "tests/support/DataTestUtil.h"

namespace {

using lgtest::DataTest;

// One text stage line from its nine numbers.
std::string line(int stage, int words, int col, int row, int dir, int len, int no, int board,
                 int key) {
    // Gives the nine numbers in column order with no line break, so callers choose the ending
    // themselves ("\n", "\r\n" or nothing). line(12, 1, 0, 3, 1, 5, 263, 13, 1042) becomes
    // "12,1,0,3,1,5,263,13,1042".
    return std::to_string(stage) + "," + std::to_string(words) + "," + std::to_string(col) + "," +
           std::to_string(row) + "," + std::to_string(dir) + "," + std::to_string(len) + "," +
           std::to_string(no) + "," + std::to_string(board) + "," + std::to_string(key);
}

// Tests write a file first, then load it through the shared solver, then look at stage(). The
// solver keeps one current stage, so a second load in the same test starts from what the first one
// left behind, and several tests rely on that.
class StageFileTest : public DataTest {
  protected:
    StageSolver* solver() { return AppMgr::sharedAppMgr()->getStageSolver(); }
    const StageData& stage() { return solver()->stageData(); }
    // Stage files of the language before any language is loaded ("ko").
    void writeStage(int number, const std::string& text) {
        // The number goes into the name without zero padding, so stage 1 is stage_1.csv and stage
        // 12 is stage_12.csv.
        writeData("Data/ko/stage_" + std::to_string(number) + ".csv", text);
    }
};

TEST_F(StageFileTest, ReadsEveryColumnOfALine) {
    writeStage(12, line(12, 1, 0, 3, 1, 5, 263, 13, 1042) + "\n");
    solver()->loadStageData_csv(12);
    EXPECT_EQ(stage().stageNum, 12);
    EXPECT_EQ(stage().wordCount, 1);
    EXPECT_EQ(stage().boardSize, 13);
    ASSERT_EQ(stage().words.size(), 1u);
    const MapData& word = stage().words[0];
    EXPECT_EQ(word.col, 0);
    EXPECT_EQ(word.row, 3);
    EXPECT_EQ(word.dir, kDirDown);
    EXPECT_EQ(word.len, 5);
    EXPECT_EQ(word.no, 263);
    // 263 is 0x107, so the low byte is 7. noHigh is bits 16 to 23 and not the second byte, which
    // would be 1 here.
    EXPECT_EQ(word.noLow, 263 & 0xFF);
    EXPECT_EQ(word.noHigh, 0);
    EXPECT_EQ(word.spare, 0);
    EXPECT_EQ(word.wordKey, 1042);
}

// The word count is the file's own, even when the file holds fewer placements than it names;
// the play scene bounds its walk by the placements held.
TEST_F(StageFileTest, WordCountIsTheFilesEvenWhenFewerLinesFollow) {
    // The line also lacks a final line feed, so this covers a last line that simply ends with the
    // file.
    writeStage(12, line(12, 8, 0, 3, 1, 5, 7, 13, 1042));
    solver()->loadStageData_csv(12);
    EXPECT_EQ(stage().stageNum, 12);
    EXPECT_EQ(stage().wordCount, 8);
    EXPECT_EQ(stage().boardSize, 13);
    ASSERT_EQ(stage().words.size(), 1u);
    EXPECT_EQ(stage().words[0].dir, kDirDown);
    EXPECT_EQ(stage().words[0].len, 5);
    EXPECT_EQ(stage().words[0].no, 7);
    EXPECT_EQ(stage().words[0].wordKey, 1042);
}

TEST_F(StageFileTest, TrailingCarriageReturnLineIsTrimmed) {
    std::string text;
    for (int i = 0; i < 8; ++i) text += line(4, 8, 0, i, 0, 5, i, 10, 100 + i) + "\r\n";
    // Adds a ninth line holding only "\r". It lies beyond the eight lines the count names, so it
    // has to be trimmed silently; the empty log below tells this apart from a bad line, which is
    // dropped with a message.
    text += "\r\n";
    writeStage(4, text);
    lgtest::LogCapture log;
    solver()->loadStageData_csv(4);
    ASSERT_EQ(stage().words.size(), 8u);
    EXPECT_EQ(stage().wordCount, 8);
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(stage().words[i].row, i);
        EXPECT_EQ(stage().words[i].wordKey, 100 + i);  // "\r" after the last number is ignored
    }
    // The streamed front() runs only when the check fails, and then at least one line exists, so
    // it is not called on an empty list.
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();
}

// Splitting at line feeds leaves an empty piece after the last one, which must not become a third
// placement. The two words share cell (0, 0), across and down, and both are kept.
TEST_F(StageFileTest, FinalLineFeedAddsNoPlacement) {
    writeStage(1,
               line(1, 2, 0, 0, 0, 3, 1, 10, 7) + "\n" + line(1, 2, 0, 0, 1, 4, 2, 10, 8) + "\n");
    solver()->loadStageData_csv(1);
    ASSERT_EQ(stage().words.size(), 2u);
    EXPECT_EQ(stage().words[0].dir, kDirAcross);
    EXPECT_EQ(stage().words[1].dir, kDirDown);
}

// A load replaces the placements instead of appending to them: two words, then one. A missing text
// file changes nothing, unlike a missing packed file, which empties the stage (see the packed file
// test further down).
TEST_F(StageFileTest, NextStageReplacesAndMissingStageKeepsThePrevious) {
    writeStage(2, line(2, 2, 1, 1, 0, 3, 1, 11, 20) + "\n" + line(2, 2, 1, 1, 1, 3, 2, 11, 21));
    writeStage(3, line(3, 1, 2, 2, 0, 4, 1, 12, 30) + "\n");
    solver()->loadStageData_csv(2);
    ASSERT_EQ(stage().words.size(), 2u);
    solver()->loadStageData_csv(3);
    ASSERT_EQ(stage().words.size(), 1u);
    EXPECT_EQ(stage().words[0].wordKey, 30);
    EXPECT_EQ(stage().boardSize, 12);

    // Goes back to stage 2, so that the record kept after the failed load is known in full: board
    // 11, two words, last key 21.
    solver()->loadStageData_csv(2);
    solver()->loadStageData_csv(99);  // no such file
    EXPECT_EQ(stage().stageNum, 2);
    EXPECT_EQ(stage().boardSize, 11);
    EXPECT_EQ(stage().wordCount, 2);
    ASSERT_EQ(stage().words.size(), 2u);
    EXPECT_EQ(stage().words[1].wordKey, 21);
}

TEST_F(StageFileTest, StageFilesFollowTheLoadedLanguage) {
    writeData("Data/fr/stage_1.csv", line(1, 1, 0, 0, 0, 3, 1, 10, 555) + "\n");
    // The language has to be loaded before the stage, because it selects the folder the stage file
    // is read from; id 3 reads from Data/fr.
    solver()->loadLanguageDb(3);
    solver()->loadStageData_csv(1);
    ASSERT_EQ(stage().words.size(), 1u);
    EXPECT_EQ(stage().words[0].wordKey, 555);
}

// Lines or placements that are not usable are left out, each with a log line; the word
// count stays the one the lines name.
TEST_F(StageFileTest, BadLinesAndOutOfBoardPlacementsAreDropped) {
    struct Case {
        const char* what;
        std::string badLine;
        const char* logged;
    };
    // A placement fits when its start plus its length is at most the board size: column 8 with
    // length 3 gives 11 on a board of 10. The checks must run on the full numbers, since column
    // 256 cut to a byte would be 0 and fit. Letters read as 0, hence the 0x0 board. The 16x16
    // message shows that the fit is tested before the size is compared with the board already
    // held.
    const Case cases[] = {
        {"eight numbers", "5,3,0,0,0,3,1,10", "holds 8 numbers"},
        {"ten numbers", line(5, 3, 0, 0, 0, 3, 1, 10, 9) + ",4", "holds 10 numbers"},
        {"no digits at all", "a,b,c,d,e,f,g,h,i", "leaves the 0x0 board"},
        {"across past the board", line(5, 3, 8, 0, 0, 3, 1, 10, 9), "leaves the 10x10 board"},
        {"down past the board", line(5, 3, 0, 9, 1, 2, 1, 10, 9), "leaves the 10x10 board"},
        {"board larger than the grid", line(5, 3, 0, 0, 0, 3, 1, 16, 9), "leaves the 16x16"},
        {"negative column", line(5, 3, -1, 0, 0, 3, 1, 10, 9), "leaves"},
        {"column that would wrap a byte", line(5, 3, 256, 0, 0, 3, 1, 10, 9), "leaves"},
        {"huge length", "5,3,0,0,0,99999999999999,1,10,9", "leaves"},
        {"direction beyond a byte", line(5, 3, 0, 0, 300, 3, 1, 10, 9), "leaves"},
        {"empty line", "", "holds 0 numbers"},
        // A line of another board size would make the words before it leave the board.
        {"another board size", line(5, 3, 0, 2, 0, 5, 1, 5, 9), "not the 10x10 board"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both good words end exactly on the edge (0 + 10 = 10), the longest that still fits. They
        // stand on either side of the bad line, so the test shows that loading goes on after a
        // dropped line and that the words close up to indexes 0 and 1.
        const std::string good1 = line(5, 3, 0, 0, 0, 10, 1, 10, 1);
        const std::string good2 = line(5, 3, 9, 0, 1, 10, 2, 10, 2);
        // Enough lines that the trimming of surplus lines never reaches the bad one first.
        writeStage(5, good1 + "\n" + c.badLine + "\n" + good2 + "\n");
        lgtest::LogCapture log;
        solver()->loadStageData_csv(5);
        ASSERT_EQ(stage().words.size(), 2u);
        EXPECT_EQ(stage().words[0].wordKey, 1);
        EXPECT_EQ(stage().words[1].wordKey, 2);
        EXPECT_EQ(stage().wordCount, 3);
        EXPECT_EQ(stage().boardSize, 10);
        EXPECT_TRUE(log.contains(c.logged)) << (log.lines().empty() ? "" : log.lines()[0]);
    }
}

TEST_F(StageFileTest, OddFilesEndWithoutCrashing) {
    // The last text is built with an explicit length of 23 (18 characters, a zero byte and
    // "junk"), because a plain literal would end at the zero byte and the rest would never reach
    // the file.
    const std::string cases[] = {
        "",
        "\n\n\n",
        std::string(4096, ','),
        "1,1,0,0,0,3,1,10,\xEC\x82",  // cut inside a character: the last number reads as 0
        std::string("1,1,0,0,0,3,1,10,5\0junk", 23),
    };
    for (const std::string& text : cases) {
        writeStage(6, text);
        solver()->loadStageData_csv(6);
        // Which texts yield a word is left open. What must hold after each load is that at most
        // one word is kept and that it fits the board held with it.
        EXPECT_LE(stage().words.size(), 1u);
        for (const MapData& word : stage().words) {
            EXPECT_TRUE(
                placementFitsBoard(word.col, word.row, word.dir, word.len, stage().boardSize));
        }
    }
}

// --- packed form

std::vector<unsigned char> packedStage(int stageNum, int board, const std::vector<MapData>& words,
                                       int announced = -1) {
    // Layout: stage number at byte 0, reserved at 4, board size at 8, word count at 12, four extra
    // bytes at 16, then 8 bytes per word from byte 20. The literal 20 below must stay equal to
    // kHeaderBytes, or the records are written to the wrong place. Two words make 20 + 16 = 36
    // bytes.
    std::vector<unsigned char> bytes(StageData::kHeaderBytes + 8 * words.size());
    intToByte(stageNum, bytes.data(), 4);
    intToByte(77, bytes.data() + 4, 4);
    intToByte(board, bytes.data() + 8, 4);
    // A negative announced value stands for the real number of words; other values let a test
    // write a count that disagrees with the records present.
    intToByte(announced < 0 ? static_cast<int>(words.size()) : announced, bytes.data() + 12, 4);
    for (int i = 0; i < 4; ++i) bytes[16 + i] = static_cast<unsigned char>(i + 1);
    for (size_t i = 0; i < words.size(); ++i) {
        unsigned char* record = bytes.data() + 20 + 8 * i;
        record[0] = words[i].col;
        record[1] = words[i].row;
        record[2] = words[i].dir;
        record[3] = words[i].len;
        intToByte(words[i].no, record + 4, 4);
    }
    return bytes;
}

// Coordinates are narrowed to bytes, so arguments must lie in 0 to 255 to arrive unchanged. Only
// the fields that the packed form stores are set.
MapData placement(int col, int row, int dir, int len, int no) {
    MapData word;
    word.col = static_cast<uint8_t>(col);
    word.row = static_cast<uint8_t>(row);
    word.dir = static_cast<uint8_t>(dir);
    word.len = static_cast<uint8_t>(len);
    word.no = no;
    return word;
}

TEST(PackedStage, ReadsHeaderAndPlacements) {
    const auto bytes =
        packedStage(9, 12, {placement(1, 2, 0, 4, 0x00AB1234), placement(3, 0, 1, 5, 7)});
    StageData stage;
    // A leftover word put in before reading: the size of 2 checked below shows that reading
    // replaces the list, since appending would give 3.
    stage.words.push_back(placement(0, 0, 0, 1, 1));
    ASSERT_TRUE(stage.setStageDataByteOne(bytes.data(), bytes.size()));
    EXPECT_EQ(stage.stageNum, 9);
    EXPECT_EQ(stage.reserved, 77);
    EXPECT_EQ(stage.boardSize, 12);
    EXPECT_EQ(stage.wordCount, 2);
    EXPECT_EQ(stage.extra[0], 1);
    EXPECT_EQ(stage.extra[3], 4);
    ASSERT_EQ(stage.words.size(), 2u);
    EXPECT_EQ(stage.words[0].col, 1);
    EXPECT_EQ(stage.words[0].row, 2);
    EXPECT_EQ(stage.words[0].len, 4);
    EXPECT_EQ(stage.words[0].no, 0x00AB1234);
    EXPECT_EQ(stage.words[0].noHigh, 0xAB);
    // A packed record carries no key, so the key stays 0; only the text form supplies one.
    EXPECT_EQ(stage.words[0].wordKey, 0);
    EXPECT_EQ(stage.words[1].dir, kDirDown);
}

TEST(PackedStage, NeverReadsPastTheBuffer) {
    const auto full = packedStage(9, 12, {placement(1, 2, 0, 4, 1), placement(3, 0, 1, 5, 2)});
    StageData stage;
    stage.stageNum = 1;
    // Every cut short of the full length is refused and leaves the record as it was. The
    // copies are exactly as long as the cut, so AddressSanitizer sees any read past it.
    for (size_t size = 0; size < full.size(); ++size) {
        std::vector<unsigned char> cut(full.begin(), full.begin() + static_cast<long>(size));
        EXPECT_FALSE(stage.setStageDataByteOne(cut.data(), cut.size())) << size;
        EXPECT_EQ(stage.stageNum, 1);
    }
    // The size must not be computed in 32 bits: 0x7FFFFFFF * 8 + 20 would wrap to 12, which is
    // less than the 28 bytes present, and the count would pass.
    const auto liar = packedStage(9, 12, {placement(1, 2, 0, 4, 1)}, 0x7FFFFFFF);
    EXPECT_FALSE(stage.setStageDataByteOne(liar.data(), liar.size()));
    EXPECT_FALSE(stage.setStageDataByteOne(nullptr, 100));
}

TEST(PackedStage, DropsPlacementsOffTheBoardAndRejectsOversizedBoards) {
    // The first word ends exactly at 10 and stays. The second reaches 5 + 6 = 11, and the third
    // starts at row 200, so both go.
    const auto bytes = packedStage(
        3, 10, {placement(0, 0, 0, 10, 1), placement(5, 0, 0, 6, 2), placement(0, 200, 1, 2, 3)});
    StageData stage;
    lgtest::LogCapture log;
    ASSERT_TRUE(stage.setStageDataByteOne(bytes.data(), bytes.size()));
    ASSERT_EQ(stage.words.size(), 1u);
    EXPECT_EQ(stage.wordCount, 3);  // what the header says; the dropped words are not held
    EXPECT_TRUE(log.contains("leaves the 10x10 board"));

    // A board of 16 makes the whole packed stage fail, not just its words, and the board size of
    // 10 from the previous read stays.
    const auto huge = packedStage(3, 16, {placement(0, 0, 0, 3, 1)});
    EXPECT_FALSE(stage.setStageDataByteOne(huge.data(), huge.size()));
    EXPECT_EQ(stage.boardSize, 10);

    const auto none = packedStage(4, 10, {}, -5);
    ASSERT_TRUE(stage.setStageDataByteOne(none.data(), none.size()));
    EXPECT_TRUE(stage.words.empty());
}

std::vector<unsigned char> packedBlock(const std::vector<std::vector<unsigned char>>& stages) {
    // The block starts with the stage count, then four bytes left at zero, then one offset per
    // stage from byte 8. Offsets count from the end of that table, so the first is 0. With stages
    // of 28 and 36 bytes the table ends at 16, the second offset is 28 and its stage starts at
    // byte 44.
    std::vector<unsigned char> block(8 + 4 * stages.size());
    intToByte(static_cast<int>(stages.size()), block.data(), 4);
    int offset = 0;
    for (size_t i = 0; i < stages.size(); ++i) {
        intToByte(offset, block.data() + 8 + 4 * i, 4);
        offset += static_cast<int>(stages[i].size());
    }
    for (const auto& stage : stages) block.insert(block.end(), stage.begin(), stage.end());
    return block;
}

TEST(PackedStage, BlockSelectsAStageByIndex) {
    const auto block =
        packedBlock({packedStage(1, 10, {placement(0, 0, 0, 3, 1)}),
                     packedStage(2, 11, {placement(0, 0, 1, 4, 1), placement(1, 1, 0, 2, 2)})});
    StageData stage;
    ASSERT_TRUE(stage.setStageDataByte(block.data(), block.size(), 1));
    EXPECT_EQ(stage.stageNum, 2);
    EXPECT_EQ(stage.words.size(), 2u);
    ASSERT_TRUE(stage.setStageDataByte(block.data(), block.size(), 0));
    EXPECT_EQ(stage.stageNum, 1);

    // Index 2 of a block of 2 (and negative ones) leave the record untouched.
    EXPECT_FALSE(stage.setStageDataByte(block.data(), block.size(), 2));
    EXPECT_FALSE(stage.setStageDataByte(block.data(), block.size(), -1));
    EXPECT_EQ(stage.stageNum, 1);

    // Offsets and counts that point outside the block.
    auto badOffset = block;
    // Byte 12 is the offset entry of index 1. Added to the table end at 16, 0x7FFFFFF0 gives
    // 0x80000000, which no longer fits a signed 32-bit number, so the range check must not rely on
    // such a sum.
    intToByte(0x7FFFFFF0, badOffset.data() + 12, 4);
    EXPECT_FALSE(stage.setStageDataByte(badOffset.data(), badOffset.size(), 1));
    auto negativeOffset = block;
    // An offset of -8 would land at byte 8, still inside the block, so comparing with the block's
    // end alone would not catch it.
    intToByte(-8, negativeOffset.data() + 8, 4);
    EXPECT_FALSE(stage.setStageDataByte(negativeOffset.data(), negativeOffset.size(), 0));
    auto bigCount = block;
    // Index 999999 is below the announced count, so the refusal has to come from the table itself,
    // which would need about 4 million bytes.
    intToByte(1000000, bigCount.data(), 4);
    EXPECT_FALSE(stage.setStageDataByte(bigCount.data(), bigCount.size(), 999999));
    for (size_t size = 0; size < 8; ++size) {
        std::vector<unsigned char> cut(block.begin(), block.begin() + static_cast<long>(size));
        EXPECT_FALSE(stage.setStageDataByte(cut.data(), cut.size(), 0));
    }
    EXPECT_EQ(stage.stageNum, 1);
}

// Compares the fields that come from the packed bytes, plus noHigh, which is derived from no. The
// ASSERT on the sizes leaves this helper before the loop could index past the shorter list; the
// calling test goes on.
void expectSameRecord(const StageData& a, const StageData& b) {
    EXPECT_EQ(a.stageNum, b.stageNum);
    EXPECT_EQ(a.reserved, b.reserved);
    EXPECT_EQ(a.boardSize, b.boardSize);
    EXPECT_EQ(a.wordCount, b.wordCount);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(a.extra[i], b.extra[i]) << i;
    ASSERT_EQ(a.words.size(), b.words.size());
    for (size_t i = 0; i < a.words.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(a.words[i].col, b.words[i].col);
        EXPECT_EQ(a.words[i].row, b.words[i].row);
        EXPECT_EQ(a.words[i].dir, b.words[i].dir);
        EXPECT_EQ(a.words[i].len, b.words[i].len);
        EXPECT_EQ(a.words[i].no, b.words[i].no);
        EXPECT_EQ(a.words[i].noHigh, b.words[i].noHigh);
    }
}

// The forms without a length read the same records as the sized ones from the same bytes.
TEST(PackedStage, UnsizedFormsReadWhatTheSizedOnesRead) {
    const std::vector<unsigned char> stages[] = {
        packedStage(9, 12, {placement(1, 2, 0, 4, 0x00AB1234), placement(3, 0, 1, 5, 7)}),
        packedStage(3, 10, {placement(0, 0, 0, 10, 1), placement(5, 0, 0, 6, 2)}),  // one off
        packedStage(4, 10, {}),
        packedStage(4, 10, {}, -5),
        packedStage(6, 16, {placement(0, 0, 0, 3, 1)}),  // board larger than the grid
    };
    for (size_t i = 0; i < std::size(stages); ++i) {
        SCOPED_TRACE("stage " + std::to_string(i));
        StageData sized;
        StageData unsized;
        // Both records start with the same leftover word, so for a refused stage the comparison
        // also shows that neither form cleared the list.
        sized.words.push_back(placement(0, 0, 0, 1, 1));
        unsized.words.push_back(placement(0, 0, 0, 1, 1));
        const bool sizedOk = sized.setStageDataByteOne(stages[i].data(), stages[i].size());
        EXPECT_EQ(unsized.setStageDataByteOne(stages[i].data()), sizedOk);
        expectSameRecord(sized, unsized);
    }

    const auto block = packedBlock({stages[0], stages[1], stages[2]});
    // Index 3 is one past the last stage and -1 lies before the first; both forms must refuse
    // them. Stage 1 has a word off the board, but that only drops the word and the read still
    // succeeds.
    for (int index : {0, 1, 2, 3, -1}) {
        SCOPED_TRACE("block index " + std::to_string(index));
        StageData sized;
        StageData unsized;
        const bool sizedOk = sized.setStageDataByte(block.data(), block.size(), index);
        EXPECT_EQ(unsized.setStageDataByte(block.data(), index), sizedOk);
        EXPECT_EQ(sizedOk, index >= 0 && index < 3);
        expectSameRecord(sized, unsized);
    }
}

// Without a length, a header that announces more than any stage or block can hold is
// refused before anything past it is read. Each buffer ends where the refused read would
// start, so AddressSanitizer reports a read past it.
TEST(PackedStage, UnsizedFormsRefuseAbsurdHeaders) {
    StageData stage;
    stage.stageNum = 1;
    lgtest::LogCapture log;

    // A stage without words is exactly the 20 header bytes, so the first record of any announced
    // word would already lie past the buffer.
    auto tooManyWords = packedStage(9, 12, {});
    intToByte(StageData::kMaxPackedWords + 1, tooManyWords.data() + 12, 4);
    EXPECT_FALSE(stage.setStageDataByteOne(tooManyWords.data()));
    intToByte(0x7FFFFFFF, tooManyWords.data() + 12, 4);
    EXPECT_FALSE(stage.setStageDataByteOne(tooManyWords.data()));
    EXPECT_TRUE(log.contains("more than any board holds"));

    // Only the first offset of the announced block is there.
    std::vector<unsigned char> tooManyStages(12);
    intToByte(StageSolver::kStageCount + 1, tooManyStages.data(), 4);
    EXPECT_FALSE(stage.setStageDataByte(tooManyStages.data(), 0));
    EXPECT_TRUE(log.contains("stages, more than the game has"));

    std::vector<unsigned char> badOffset(12);
    intToByte(1, badOffset.data(), 4);
    // With one stage the table ends at byte 12, which is also the end of the buffer, so each
    // offset must be refused from its value alone, before the stage header is read.
    for (int offset : {-8, static_cast<int>(StageData::kMaxPackedStageBytes) * 2, 0x7FFFFFF0}) {
        intToByte(offset, badOffset.data() + 8, 4);
        EXPECT_FALSE(stage.setStageDataByte(badOffset.data(), 0)) << offset;
    }
    EXPECT_TRUE(log.contains("outside any block"));

    EXPECT_FALSE(stage.setStageDataByteOne(nullptr));
    EXPECT_FALSE(stage.setStageDataByte(nullptr, 0));
    EXPECT_EQ(stage.stageNum, 1);
}

TEST_F(StageFileTest, PackedFileLoadsAndAMissingOneDropsTheWordDatabase) {
    const auto bytes = packedStage(8, 10, {placement(2, 2, 0, 3, 1)});
    writeData("Data/ko/stage_8.dat", std::string(bytes.begin(), bytes.end()));
    solver()->wordByKey[1] = "CAT";
    EXPECT_EQ(solver()->loadStageData(8), 1);
    EXPECT_EQ(stage().stageNum, 8);
    EXPECT_EQ(solver()->wordByKey.size(), 1u);

    // 25 of the 28 bytes: the header is whole, but the only record is 3 bytes short.
    writeData("Data/ko/stage_9.dat", std::string(bytes.begin(), bytes.begin() + 25));
    EXPECT_EQ(solver()->loadStageData(9), 0);  // truncated: refused, stage 8 stays
    EXPECT_EQ(stage().stageNum, 8);

    // A missing packed file is handled differently from a truncated one: it empties both the word
    // database and the placements, while the refused stage 9 left stage 8 in place.
    EXPECT_EQ(solver()->loadStageData(10), 0);
    EXPECT_TRUE(solver()->wordByKey.empty());
    EXPECT_TRUE(stage().words.empty());
}

// The two words start at the same cell, so only the direction can decide. A word compared with
// itself must give false, as std::sort requires of a comparator.
TEST(MapDataOrder, ComparePutsAcrossFirstAndCompare_DownFirst) {
    MapData across = placement(0, 0, kDirAcross, 3, 1);
    MapData down = placement(0, 0, kDirDown, 3, 2);
    EXPECT_TRUE(Compare(across, down));
    EXPECT_FALSE(Compare(down, across));
    EXPECT_FALSE(Compare(across, across));
    EXPECT_TRUE(Compare_(down, across));
    EXPECT_FALSE(Compare_(across, down));
}

}  // namespace

// Loading a stage's placements from its stage file into the solution grid.
#include "data/StageSolver.h"

#include <cstdio>

#include "data/TextUtils.h"
#include "data/Utf8.h"
#include "engine/core/Log.h"
#include "engine/platform/FileUtils.h"

namespace {

// Loads a stage from its text or packed file into `stage_`, and separately writes words into
// `answerGrid`. The two loaders never touch the grid: letters get there through setWord, one word
// per call. The order matters: the language database comes first, because the file paths use
// `languageCode` and setWord looks words up in `wordByKey`; then the stage, whose `boardSize`
// bounds setWord. The grid keeps old letters until clearStageData is called.
constexpr size_t kPathBufferSize = 64;
// Must stay one above the last StageColumn value: the exact match against it is what keeps every
// `values[...]` index in range.
constexpr size_t kStageLineColumns = 9;
constexpr const char* kDefaultLanguageCode = "ko";
constexpr const char* kWordOfCommaOnly = ",";

// Columns of a text stage line.
enum StageColumn {
    kColStageNum = 0,
    kColWordCount = 1,
    kColCol = 2,
    kColRow = 3,
    kColDir = 4,
    kColLen = 5,
    kColNo = 6,
    kColBoardSize = 7,
    kColWordKey = 8,
};

}  // namespace

StageSolver::StageSolver() : languageCode(kDefaultLanguageCode) {
    clearStageData();
}

// Unlike the StageData method of the same name, this empties only the grid; the placements in
// `stage_` stay.
void StageSolver::clearStageData() {
    for (auto& column : answerGrid) {
        for (uint32_t& cell : column) cell = 0;
    }
}

// Leaves the stage's header, the grid and `keywordSource` as they are.
void StageSolver::clearData() {
    wordByKey.clear();
    clueByWord.clear();
    stage_.clearStageData();
}

int StageSolver::init() {
    clearStageData();
    clearData();
    // -1 is outside the language table, so this selects English and replaces the constructor's
    // "ko". The tables are emptied beforehand because loadLanguageDb adds to what they hold.
    loadLanguageDb(-1);
    return 1;
}

void StageSolver::setWord(int index, int col, int row, int wordKey, int dir, bool addRecord) {
    // An unknown key inserts an empty word into `wordByKey`; `count` is then 0 and no letter is
    // written.
    const std::string& word = wordByKey[wordKey];
    // Decoding to code points gives each one its own cell: a Korean syllable of three UTF-8 bytes
    // counts as one letter.
    const std::vector<uint32_t> letters = utf8::decode(word);
    const int count = static_cast<int>(letters.size());

    // Until a stage is loaded the whole grid is the board.
    const int board = (stage_.boardSize >= 1 && stage_.boardSize <= kAnswerGridSize)
                          ? stage_.boardSize
                          : kAnswerGridSize;
    if (word != kWordOfCommaOnly && count > 0) {
        // The whole word is tested before the first cell is written, so a word never lands in
        // part. Three letters across from (2,3) fill [2][3], [3][3] and [4][3]; at a crossing the
        // later word's letter replaces the earlier one.
        if (!placementFitsBoard(col, row, dir, count, board)) {
            lge::log(
                "stage: word %d (key %d, %d letters) at %d,%d dir %d leaves the %dx%d "
                "board; not written",
                index, wordKey, count, col, row, dir, board, board);
        } else {
            for (int k = 0; k < count; ++k) {
                const int x = dir == kDirAcross ? col + k : col;
                const int y = dir == kDirDown ? row + k : row;
                answerGrid[x][y] = letters[static_cast<size_t>(k)];
            }
        }
    }

    // Independent of the grid: a record is appended even when the word was empty, a lone comma or
    // off the board.
    if (addRecord) {
        MapData placement;
        placement.col = static_cast<uint8_t>(col);
        placement.row = static_cast<uint8_t>(row);
        placement.noLow = static_cast<uint8_t>(wordKey & 0xFF);
        placement.dir = static_cast<uint8_t>(dir);
        placement.len = static_cast<uint8_t>(count);
        placement.noHigh = static_cast<uint8_t>(wordKey & 0xFF);
        placement.spare = index;
        stage_.words.push_back(placement);
    }
}

void StageSolver::loadStageData_csv(int stage) {
    char path[kPathBufferSize];
    std::snprintf(path, sizeof(path), "Data/%s/stage_%d.csv", languageCode.c_str(), stage);
    bool found = false;
    const std::string text = lge::FileUtils::getInstance().getStringFromFile(path, &found);
    if (!found) return;  // keep the stage we had

    // Cleared only once the file is known to exist. From here on, a non-empty `words` means a line
    // of this file was kept, which the board-size test below relies on. The header is not reset,
    // so a file with no kept line leaves the earlier header values.
    stage_.words.clear();
    std::vector<std::string> lines = split(text, '\n');
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::vector<int> values = split_int(lines[i], ',');
        if (values.size() != kStageLineColumns) {
            lge::log("stage: %s line %zu holds %zu numbers instead of %zu; skipped", path, i + 1,
                     values.size(), kStageLineColumns);
            continue;
        }
        const int boardSize = values[kColBoardSize];
        // The extra limits on direction and length protect the casts to uint8_t below, where 256
        // would turn into 0.
        if (!placementFitsBoard(values[kColCol], values[kColRow], values[kColDir], values[kColLen],
                                boardSize) ||
            values[kColDir] < 0 || values[kColDir] > 0xFF || values[kColLen] > 0xFF) {
            lge::log(
                "stage: %s line %zu: word at %d,%d dir %d len %d leaves the %dx%d board; "
                "dropped",
                path, i + 1, values[kColCol], values[kColRow], values[kColDir], values[kColLen],
                boardSize, boardSize);
            continue;
        }
        // Every line names the board; the first kept one decides it, so a later line of
        // another size cannot leave the words before it off the board.
        if (!stage_.words.empty() && boardSize != stage_.boardSize) {
            lge::log(
                "stage: %s line %zu names a %dx%d board, not the %dx%d board of the lines "
                "before; dropped",
                path, i + 1, boardSize, boardSize, stage_.boardSize, stage_.boardSize);
            continue;
        }
        // Rewritten by every kept line, so the last kept one decides the stage number and word
        // count.
        stage_.stageNum = values[kColStageNum];
        stage_.wordCount = values[kColWordCount];
        stage_.boardSize = boardSize;

        MapData placement;
        placement.col = static_cast<uint8_t>(values[kColCol]);
        placement.row = static_cast<uint8_t>(values[kColRow]);
        placement.dir = static_cast<uint8_t>(values[kColDir]);
        placement.len = static_cast<uint8_t>(values[kColLen]);
        placement.no = values[kColNo];
        // Only the low byte of the number fits here: 300 is stored as 44, while `no` holds it
        // whole.
        placement.noLow = static_cast<uint8_t>(values[kColNo] & 0xFF);
        placement.wordKey = values[kColWordKey];
        stage_.words.push_back(placement);

        // Lines beyond the word count (a last line holding only a carriage return, say) are
        // trimmed from the end, one per line taken.
        if (static_cast<int64_t>(lines.size()) != values[kColWordCount]) lines.pop_back();
    }

    // `wordCount` stays what the file says; whoever walks the placements bounds the walk by
    // `words`, which holds only the placements kept.
    if (stage_.wordCount != static_cast<int32_t>(stage_.words.size())) {
        lge::log("stage: %s announces %d words, %zu kept", path, stage_.wordCount,
                 stage_.words.size());
    }
}

int StageSolver::loadStageData(int stage) {
    char path[kPathBufferSize];
    std::snprintf(path, sizeof(path), "Data/%s/stage_%d.dat", languageCode.c_str(), stage);
    bool found = false;
    const std::vector<uint8_t> bytes = lge::FileUtils::getInstance().getDataFromFile(path, &found);
    if (!found) {
        // A missing packed file empties the word database as well as the placements, whereas the
        // text loader keeps everything. The language must be loaded again before setWord finds any
        // word.
        clearData();
        return 0;
    }
    // A file that is found but refused also returns 0, yet leaves the database and the previous
    // stage in place.
    return stage_.setStageDataByteOne(bytes.data(), bytes.size()) ? 1 : 0;
}

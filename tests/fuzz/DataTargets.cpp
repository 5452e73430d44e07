// Fuzz targets for the game's content readers: stage files, word database, keywords, texts.
#include <string>

#include "data/AppMgr.h"
#include "data/StageSolver.h"
#include "data/Utf8.h"
#include "data/csvMgr.h"
#include "tests/fuzz/FuzzTarget.h"
#include "tests/support/WordDbModel.h"

namespace {

StageSolver* solver() {
    return AppMgr::sharedAppMgr()->getStageSolver();
}

// What every stage reader promises the play scene: the board is one it can draw and every
// placement kept lies on it.
void checkStage(const char* target, const StageData& stage) {
    if (stage.words.empty()) return;
    if (stage.boardSize < 1 || stage.boardSize > kAnswerGridSize)
        lgfuzz::fail(target, "board size " + std::to_string(stage.boardSize));
    for (const MapData& word : stage.words) {
        if (!placementFitsBoard(word.col, word.row, word.dir, word.len, stage.boardSize))
            lgfuzz::fail(target,
                         "a placement leaves the " + std::to_string(stage.boardSize) + " board");
    }
}

}  // namespace

LG_FUZZ_TARGET(stage_file) {
    lgfuzz::freshGame();
    solver()->languageCode = "en";
    lgfuzz::writeData("Data/en/stage_7.csv", data, size);
    solver()->loadStageData_csv(7);
    checkStage("stage_file", solver()->stageData());
}

LG_FUZZ_TARGET(packed_stage) {
    lgfuzz::freshGame();
    solver()->languageCode = "en";
    lgfuzz::writeData("Data/en/stage_7.dat", data, size);
    if (solver()->loadStageData(7)) checkStage("packed_stage", solver()->stageData());
    // The pack form: a block of stages, the first bytes chosen by the input as its index.
    StageData pack;
    const int index = size > 0 ? data[0] % 8 : 0;
    if (pack.setStageDataByte(data, size, index)) checkStage("packed_stage", pack);
}

LG_FUZZ_TARGET(word_db) {
    lgfuzz::freshGame();
    lgfuzz::writeData("stage/db_en.json", data, size);
    solver()->loadLanguageDb(StageSolver::kEnglishLanguageId);
    // The quick reader takes only what it reads as the JSON reader does; the tables show it.
    lgtest::WordTables expected;
    lgtest::loadByTheJsonReader(std::string(reinterpret_cast<const char*>(data), size), expected);
    if (solver()->wordByKey != expected.words)
        lgfuzz::fail("word_db", "the words differ from the JSON reader's");
    if (solver()->clueByWord != expected.clues)
        lgfuzz::fail("word_db", "the clues differ from the JSON reader's");
    for (const auto& [key, word] : solver()->wordByKey) {
        if (!utf8::isValid(word)) lgfuzz::fail("word_db", "a word of broken UTF-8 was kept");
        (void)key;
    }
    for (const auto& [word, clue] : solver()->clueByWord) {
        if (!utf8::isValid(clue)) lgfuzz::fail("word_db", "a clue of broken UTF-8 was kept");
        (void)word;
    }
}

LG_FUZZ_TARGET(keyword_file) {
    lgfuzz::freshGame();
    solver()->languageCode = "en";
    lgfuzz::writeData("Data/word/en.csv", data, size);
    solver()->KeywordSource();
}

LG_FUZZ_TARGET(system_text) {
    lgfuzz::freshGame();
    lgfuzz::writeData(csvMgr::kSystemTextFile, data, size);
    csvMgr* texts = csvMgr::getInstance();
    texts->loadSystem_text();
    // Every key in every interface language, and ids beyond the table.
    for (int language = -1; language <= 17; ++language) {
        AppMgr::sharedAppMgr()->uiLanguage = language;
        for (const char* key : {"CLOSE", "INQUIRY", "GIVEUP", "RETRY", "REVIEW", ""})
            texts->getString(key);
    }
}

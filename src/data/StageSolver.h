// StageSolver: the word database, the stage being played and the save files.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "data/MapData.h"
#include "data/StageData.h"
#include "data/UserInfo.h"

// The game's data manager: the word database of the puzzle language, the stage being played
// with its solution grid, and the two save files with the cloud copy of the progress.
// Owned by AppMgr. `loadLanguageDb` and `KeywordSource` may run on a loader thread; the
// tables are not locked, so nobody reads them until that loader has reported it is done.
// Everything else runs on the main thread.
class StageSolver {
  public:
    static constexpr int kLanguageCount = 10;
    static constexpr int kEnglishLanguageId = 1;
    // Code of a puzzle language id; any id outside the table means English.
    static const char* languageCodeForId(int languageId);

    static constexpr const char* kUserSaveFile = "data.json";
    static constexpr const char* kIngameSaveFile = "ingame.json";
    // The previous good copy of each save, kept beside it.
    static constexpr const char* kBackupSuffix = ".bak";
    static constexpr int kFirstRunCoins = 300;
    // A save is about 200 bytes; a larger file than this is damage, not progress.
    static constexpr long long kMaxSaveBytes = 64 * 1024;
    // Stages 1 to this ship in every language; the game ends after the last.
    static constexpr int kStageCount = 3000;

    StageSolver();

    // --- word database and language
    // Switches the language and loads its word database (without emptying the tables first:
    // keys the new file does not hold keep their words) and its keyword pool.
    void loadLanguageDb(int languageId);
    // (Re)loads `keywordSource` for `languageCode`.
    void KeywordSource();
    // Writes the letters of word `wordKey` into `answerGrid` from (col, row) in direction
    // `dir`. A word that would leave the board is not written (logged). With `addRecord` it
    // also appends a placement for it to the stage record.
    void setWord(int index, int col, int row, int wordKey, int dir, bool addRecord);
    // Empties `answerGrid`.
    void clearStageData();
    // Empties the word database and the stage's placements.
    void clearData();
    int init();

    // --- stage files
    // Loads the text stage file of `stage` for the current language. A missing file keeps
    // the previous stage; malformed lines and placements that leave the board are skipped.
    void loadStageData_csv(int stage);
    // Loads the packed stage file; 1 on success, 0 when it is missing or malformed.
    int loadStageData(int stage);
    StageData& stageData() { return stage_; }
    const StageData& stageData() const { return stage_; }

    // --- save files
    void saveUserData_json();
    void loadUserData_json();
    void saveIngameData_json();
    void loadIngameData_json();
    // Parses a cloud payload into `userInfo()`. The live values are left alone: they take
    // the cloud values only when the cloud copy is adopted by `ReloadUserData`.
    void UserInfo_setting(const std::string& payload);
    // Adopts the cloud copy into DataMgr and the live coins and level; returns 1.
    int ReloadUserData();
    // Whether the last cloud text is a sound save holding every field, each read by position
    // as its key says and in its field's range, so adopting it cannot wipe or corrupt the
    // progress.
    bool cloudCopyIsSound() const;
    UserInfo& userInfo() { return userInfo_; }

    // --- state
    std::string languageCode;                       // "ko" until the first load
    std::map<int, std::string> wordByKey;           // word key -> word
    std::map<std::string, std::string> clueByWord;  // word -> clue
    std::map<int, std::string> keywordSource;       // position -> one keyboard letter
    // Correct letter of each cell as a code point, [column][row]; 0 = no letter.
    uint32_t answerGrid[kAnswerGridSize][kAnswerGridSize] = {};
    // data.json as last read, written or adopted: what the cloud upload carries.
    std::string localSaveText;
    bool userSaveLoaded = false;  // data.json has been read (or found missing) once
    std::string cloudSaveText;    // last cloud payload from the platform side

  private:
    StageData stage_;
    UserInfo userInfo_;
};

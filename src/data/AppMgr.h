// AppMgr: the app-wide manager of live values shared by scenes and the data manager.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class StageSolver;

// The pre-revealed cells of a stage, kept in memory so a retry shows the same letters.
struct RevealedCells {
    std::vector<int32_t> columns;
    std::vector<int32_t> rows;
    int32_t stage = 0;     // stage the cells were drawn for
    int32_t language = 0;  // puzzle language they were drawn in
};

// App-wide manager: owns the data manager and holds the live values that scenes and the
// platform bridge share, plus the one-frame notification flags the bridge raises for the
// scene on screen. Everything is read and written on the main thread, except that the loader
// threads read `languageIndex` and call into the data manager.
class AppMgr {
  public:
    // Coins credited per coin pack of the store.
    static constexpr std::array<int32_t, 6> kCoinPacks = {300, 500, 1100, 3600, 6500, 15000};
    // Interface language ids that have their own pictures.
    static constexpr int kJapaneseLanguageId = 4;
    static constexpr int kKoreanLanguageId = 5;

    static AppMgr* sharedAppMgr();
    static void purgeSharedAppMgr();

    // The game's one pseudo-random generator (all puzzle draws and the title gauge).
    static uint32_t rand();
    static void srand(unsigned seed);
    static void srand();  // from the clock

    // Digits of a non-negative amount with "," between groups of three: 1234567 -> 1,234,567.
    static void ConvertDataToString(const std::string& digits, std::string& out);
    // Credits coin pack `pack` to the live coins and raises `purchaseDone`.
    void BuyInapp(int pack);

    StageSolver* getStageSolver() { return stageSolver_; }

    AppMgr(const AppMgr&) = delete;
    AppMgr& operator=(const AppMgr&) = delete;
    ~AppMgr();

    // --- live values
    int32_t liveCoins = 0;
    int32_t liveLevel = 0;      // highest cleared stage
    int32_t stageToPlay = 0;    // stage the play scene loads next
    int32_t currentStage = 0;   // stage the play scene is showing
    bool showNextStage = true;  // menu scrolls to the next stage instead of the current one
    int32_t languageIndex = 0;  // puzzle language passed to the word-database loaders
    int32_t previousLanguage = 0;
    int32_t uiLanguage = kKoreanLanguageId;  // picks system-text columns and pictures
    float languageCursorX = 0.0f;
    float languageCursorY = 0.0f;
    bool languageCursorStored = false;
    float layerScaleX = 1.0f;
    float layerScaleY = 1.0f;
    float safeScaleX = 1.0f;
    float safeScaleY = 1.0f;

    // --- flags
    bool menuReady = false;
    bool loadFinished = false;
    bool purchaseDone = false;
    bool menuRewardEarned = false;
    bool firstMenuEntry = true;
    bool dailyRewardGranted = true;
    bool musicOn = true;
    bool effectsOn = true;
    bool firebaseRead = false;  // mirror of DataMgr::firebaseread
    bool dataReady = false;     // the title scene has finished loading
    bool titleFinished = false;

    // --- saved in ingame.json
    bool tutorial = false;
    bool agree_kr = false;
    std::string uuid;

    // --- reported by the platform side
    bool signedIn = false;
    std::string appName;
    std::string appVersion;
    int32_t rewardAdPurpose = 0;
    bool rewardAdAvailable = false;
    bool reenableAdButton = false;
    bool moreGamesFromMenu = false;
    int32_t lastRewardAmount = 0;
    bool rewardGranted = false;  // the last reward request was granted (message 'w')
    int32_t countryCode = 0;
    std::vector<std::string> priceList;

    // --- play scene notices: raised by the Java bridge or the scene, polled by the scene
    bool hintRewardEarned = false;   // the hint's rewarded advertisement was watched
    bool spareRewardEarned = false;  // the spare purpose's advertisement was watched
    bool adClosed = false;           // the last rewarded advertisement has closed
    bool continueAdClosed = false;   // ... and it was the failure popup's continue advertisement
    bool spareAdClosed = false;      // ... and it was the spare purpose's advertisement
    // A word was selected (or a popup closed): a newly ready advertisement may enable the
    // scene's rewarded-hint button.
    bool adButtonAllowed = false;
    bool failurePopupOpen = false;  // the failure popup is on screen
    bool resultNotice = false;      // the clear screen is on screen

    RevealedCells revealedCells;

  private:
    AppMgr();

    StageSolver* stageSolver_ = nullptr;
};

// DesktopOptions: what the lexigrove program was asked to do.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "HostBehaviour.h"

// What the `lexigrove` program was asked to do.
struct DesktopOptions {
    std::string dataDir;
    std::string saveDir;
    std::string language;  // one of the ten puzzle language codes
    std::string country;   // two letters, upper case, or empty
    bool headless = false;
    std::optional<double> seconds;
    std::optional<uint32_t> seed;
    std::string hostLog;
    std::string screenshotDir;
    // With screenshots: also a picture of the scene once a popup on it has closed.
    bool screenshotAfterPopups = false;
    // The maker's servers for this run (empty: the build's defaults).
    std::string contentServer;
    std::string policySite;
    std::string gdprServer;
    int windowWidth = 540;
    int windowHeight = 960;
    bool windowSizeGiven = false;  // --window was given: it wins over the size kept
    bool fullscreen = false;
    bool verbose = false;  // the log's lines on standard error too
    int autoplayStages = 0;
    bool autoplayMistakes = false;
    HostBehaviour host;
};

struct ParseResult {
    bool ok = false;
    bool showHelp = false;
    std::string error;  // one line, when !ok
    DesktopOptions options;
};

// Reads the command line. `environmentLanguage` is the LANG value ("ko_KR.UTF-8"),
// `defaultDataDir` the repository's content folder, `defaultSaveDir` the user's data folder.
ParseResult parseDesktopOptions(const std::vector<std::string>& arguments,
                                const std::string& environmentLanguage,
                                const std::string& defaultDataDir,
                                const std::string& defaultSaveDir);

// "ko_KR.UTF-8" -> "ko"; "zh_TW" -> "zh_tw"; unknown or empty -> "en".
std::string languageFromLocale(const std::string& locale);
// "ko_KR.UTF-8" -> "KR"; none -> "".
std::string countryFromLocale(const std::string& locale);
// The puzzle language id of a code (0 "de" … 9 "zh_tw"), -1 when unknown.
int languageIdForCode(const std::string& code);

std::string desktopUsage();

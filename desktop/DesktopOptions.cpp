// Reading the lexigrove program's command line.
#include "DesktopOptions.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <string>

#include "data/StageSolver.h"

namespace {

// Turns the command line and the LANG locale into a DesktopOptions. parseDesktopOptions fills in
// the defaults, including a language and country derived from the locale, then walks the arguments
// once from left to right, so a repeated path, number or code replaces the earlier one. Numbers,
// sizes and codes pass through strict helpers, and the first bad argument ends the walk with an
// error message. This table's order is the language id: languageIdForCode returns an entry's
// index, so moving an entry changes the ids.
const char* const kLanguageCodes[] = {"de", "en", "es", "fr",    "ja",
                                      "ko", "pt", "ru", "zh_cn", "zh_tw"};

// The lambda takes unsigned char because std::tolower is undefined for the negative values that
// bytes above 127 can have as plain char.
std::string lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// The longest run --seconds may ask for: about eleven and a half days of game time.
constexpr double kMaxSeconds = 1e6;

// Digits with at most one decimal point, nothing else: strtod alone would also take "inf",
// "nan", "1e300" and "0x10".
bool parseSeconds(const std::string& text, double& out) {
    bool point = false;
    bool digit = false;
    for (const char c : text) {
        // A second point matches neither this branch nor the digit one, so "1.5.2" is refused, as
        // are signs, blanks and exponents.
        if (c == '.' && !point) {
            point = true;
        } else if (c >= '0' && c <= '9') {
            digit = true;
        } else {
            return false;
        }
    }
    // Refuses "" and ".", which pass the loop without a digit.
    if (!digit) return false;
    out = std::strtod(text.c_str(), nullptr);
    // "0" fails and "1000000" passes. A digit string too long for a double becomes infinity, which
    // the upper bound refuses.
    return out > 0 && out <= kMaxSeconds;
}

// The digit check comes first because strtoull alone would skip leading blanks and accept "-1" as
// a huge number. out may be overwritten even when the result is false, so use it only after true.
bool parseUnsigned(const std::string& text, uint64_t limit, uint64_t& out) {
    if (text.empty() ||
        !std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); }))
        return false;
    // strtoull reports overflow through errno but does not clear it on success, so an old error
    // would make a good number fail.
    errno = 0;
    out = std::strtoull(text.c_str(), nullptr, 10);
    return errno == 0 && out <= limit;
}

// Splits at the first 'x': "540x960" gives 540 and 960. In "5x4x3" the rest is "4x3", which the
// digit check refuses. width and height are written only once both have passed, so a failure
// leaves the caller's values alone.
bool parseWindow(const std::string& text, int& width, int& height) {
    const size_t x = text.find('x');
    if (x == std::string::npos) return false;
    uint64_t w = 0, h = 0;
    if (!parseUnsigned(text.substr(0, x), 16384, w) || !parseUnsigned(text.substr(x + 1), 16384, h))
        return false;
    if (w < 90 || h < 160) return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

}  // namespace

// The bound must equal the number of table entries. The comparison is case-sensitive: "zh_TW"
// gives -1 and "zh_tw" gives 9.
int languageIdForCode(const std::string& code) {
    for (int i = 0; i < 10; ++i)
        if (code == kLanguageCodes[i]) return i;
    return -1;
}

std::string languageFromLocale(const std::string& locale) {
    // Drops the encoding and modifier: "ko_KR.UTF-8" becomes "ko_kr". With neither present,
    // find_first_of returns npos and substr keeps the whole text.
    std::string base = lower(locale.substr(0, locale.find_first_of(".@")));
    // Chinese goes first because cutting at the underscore would leave "zh", which is not in the
    // table and would end up as "en". "zh_HK" gives "zh_tw"; a bare "zh" gives "zh_cn".
    if (base.rfind("zh", 0) == 0) {
        if (base.find("tw") != std::string::npos || base.find("hk") != std::string::npos)
            return "zh_tw";
        return "zh_cn";
    }
    const std::string language = base.substr(0, base.find('_'));
    // A locale such as "C" is lowered to "c", is not found and falls back to English.
    return languageIdForCode(language) >= 0 ? language : "en";
}

std::string countryFromLocale(const std::string& locale) {
    const std::string base = locale.substr(0, locale.find_first_of(".@"));
    const size_t underscore = base.find('_');
    if (underscore == std::string::npos) return {};
    std::string country = base.substr(underscore + 1);
    // The length test runs first, so both indexes are valid. A region such as the one in "es_419"
    // yields an empty country.
    if (country.size() != 2 || !std::isalpha(static_cast<unsigned char>(country[0])) ||
        !std::isalpha(static_cast<unsigned char>(country[1])))
        return {};
    std::transform(country.begin(), country.end(), country.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return country;
}

namespace {
bool isWebAddress(const std::string& text) {
    return text.rfind("http://", 0) == 0 || text.rfind("https://", 0) == 0;
}
}  // namespace

// The option names here are plain text, separate from the comparisons in parseDesktopOptions, so a
// new option has to be added in both places.
std::string desktopUsage() {
    return "usage: lexigrove [options]\n"
           "  --data DIR            packaged game content\n"
           "  --save-dir DIR        save files, settings, window.json and lexigrove.log\n"
           "  --lang CODE           device language: de en es fr ja ko pt ru zh_cn zh_tw\n"
           "  --country CC          device country (two letters)\n"
           "  --headless            no window; frames as fast as they run, in 1/60 s steps\n"
           "  --seconds S           stop after S seconds of game time\n"
           "  --seed N              seed the game's random generator\n"
           "  --window WxH          window size (the game is letterboxed in it)\n"
           "  --fullscreen          start in fullscreen (F11 or Alt+Enter toggles it)\n"
           "  --screenshot-dir DIR  a PNG at every scene change, popup and at the end\n"
           "  --screenshot-after-popups\n"
           "                        with it, also a PNG once a popup has closed\n"
           "  --autoplay N          a bot plays N stages through real touches\n"
           "  --autoplay-mistakes   the bot types a wrong letter first\n"
           "  --host B              how the stand-in Java side answers (repeatable): silent\n"
           "                        ad-closed-early reward-refused purchase-cancelled\n"
           "                        sign-in-fails reward=N\n"
           "  --host-log FILE       every request to the Java side as one JSON line\n"
           "  --content-server URL, --policy-site URL, --gdpr-server URL\n"
           "                        the maker's servers for this run\n"
           "  --verbose             the log's lines on standard error too\n"
           "  --help                this text\n"
           "keys: letters type, Backspace, Tab/Shift+Tab next/previous word, arrows move,\n"
           "      Enter the enlarged clue, Escape back, F11 fullscreen, Ctrl+Q quit\n";
}

ParseResult parseDesktopOptions(const std::vector<std::string>& arguments,
                                const std::string& environmentLanguage,
                                const std::string& defaultDataDir,
                                const std::string& defaultSaveDir) {
    ParseResult result;
    DesktopOptions& options = result.options;
    options.dataDir = defaultDataDir;
    options.saveDir = defaultSaveDir;
    options.language = languageFromLocale(environmentLanguage);
    options.country = countryFromLocale(environmentLanguage);

    // Returns a copy of result, so the caller also receives the options read before the failure,
    // with ok false.
    auto fail = [&](const std::string& message) {
        result.ok = false;
        result.error = message;
        return result;
    };

    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& option = arguments[i];
        // Captures i by reference and moves it onto the value, so the loop's own increment then
        // skips past it. For "--seed 7" the next option read is the one after "7".
        auto value = [&](std::string& out) {
            if (i + 1 >= arguments.size()) return false;
            out = arguments[++i];
            return true;
        };
        std::string text;
        if (option == "--help" || option == "-h") {
            // The walk goes on after this, so a bad argument later still returns ok false, with
            // showHelp set.
            result.showHelp = true;
        } else if (option == "--headless") {
            options.headless = true;
        } else if (option == "--fullscreen") {
            options.fullscreen = true;
        } else if (option == "--verbose") {
            options.verbose = true;
        } else if (option == "--screenshot-after-popups") {
            options.screenshotAfterPopups = true;
        } else if (option == "--autoplay-mistakes") {
            options.autoplayMistakes = true;
            // Asking for mistakes implies a run of one stage. A count already given is kept, and a
            // later --autoplay replaces the 1.
            if (options.autoplayStages == 0) options.autoplayStages = 1;
        } else if (option == "--data" || option == "--save-dir" || option == "--host-log" ||
                   option == "--screenshot-dir") {
            if (!value(text) || text.empty()) return fail(option + " needs a path");
            if (option == "--data") options.dataDir = text;
            if (option == "--save-dir") options.saveDir = text;
            if (option == "--host-log") options.hostLog = text;
            if (option == "--screenshot-dir") options.screenshotDir = text;
        } else if (option == "--content-server" || option == "--policy-site" ||
                   option == "--gdpr-server") {
            if (!value(text) || !isWebAddress(text))
                return fail(option + " needs an http:// or https:// address");
            if (option == "--content-server") options.contentServer = text;
            if (option == "--policy-site") options.policySite = text;
            if (option == "--gdpr-server") options.gdprServer = text;
        } else if (option == "--lang") {
            if (!value(text)) return fail("--lang needs a language code");
            if (languageIdForCode(text) < 0)
                return fail("unknown language '" + text +
                            "' (de en es fr ja ko pt ru zh_cn zh_tw)");
            options.language = text;
        } else if (option == "--country") {
            if (!value(text)) return fail("--country needs a two-letter code");
            // An empty value is accepted and clears the country taken from the locale.
            if (!text.empty() &&
                (text.size() != 2 || !std::isalpha(static_cast<unsigned char>(text[0])) ||
                 !std::isalpha(static_cast<unsigned char>(text[1]))))
                return fail("country must be two letters, got '" + text + "'");
            std::transform(text.begin(), text.end(), text.begin(),
                           [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
            options.country = text;
        } else if (option == "--seconds") {
            double seconds = 0;
            if (!value(text) || !parseSeconds(text, seconds))
                return fail(
                    "--seconds needs a plain decimal number of seconds, above 0 and at "
                    "most 1000000");
            options.seconds = seconds;
        } else if (option == "--seed") {
            uint64_t seed = 0;
            // The limit is the largest uint32_t, so the cast below loses nothing.
            if (!value(text) || !parseUnsigned(text, 0xffffffffull, seed))
                return fail("--seed needs a whole number 0..4294967295");
            options.seed = static_cast<uint32_t>(seed);
        } else if (option == "--window") {
            if (!value(text) || !parseWindow(text, options.windowWidth, options.windowHeight))
                return fail("--window needs WIDTHxHEIGHT, at least 90x160");
            options.windowSizeGiven = true;
        } else if (option == "--host") {
            if (!value(text)) return fail("--host needs a behaviour");
            std::string error;
            // Each --host is applied to the same object, so repeated switches add up.
            if (!options.host.apply(text, error)) return fail(error);
        } else if (option == "--autoplay") {
            uint64_t stages = 0;
            // parseUnsigned accepts 0, so it is refused separately; a count of 0 is the default
            // that stands for no --autoplay.
            if (!value(text) || !parseUnsigned(text, StageSolver::kStageCount, stages) ||
                stages == 0)
                return fail("--autoplay needs a stage count 1.." +
                            std::to_string(StageSolver::kStageCount));
            options.autoplayStages = static_cast<int>(stages);
        } else {
            return fail("unknown option '" + option + "'");
        }
    }
    // Reached only when every argument was accepted; until then ok keeps its default of false.
    result.ok = true;
    return result;
}

// The built lexigrove program run headless, as a user runs it.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/ContentServer.h"
#include "tests/support/DataTestUtil.h"
#include "tests/support/SceneHarness.h"

namespace {

struct ProgramRun {
    int exitCode = -1;
    std::string output;  // standard output and standard error together
};

// Runs the program in `folder` when one is given, so relative paths start there;
// `environment` is put before the command ("NAME=value ...").
ProgramRun runProgram(const std::string& arguments, const std::string& folder = {},
                      const std::string& environment = {}) {
    ProgramRun run;
    const std::string command = (folder.empty() ? std::string() : "cd '" + folder + "' && ") +
                                environment + std::string(LG_LEXIGROVE_BINARY) + " " + arguments +
                                " 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    size_t read = 0;
    while ((read = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) run.output.append(buffer, read);
    const int status = ::pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

std::string logOf(const std::string& saveDir) {
    return lgtest::readFile(saveDir + "/lexigrove.log");
}

class Program : public ::testing::Test {
  protected:
    void SetUp() override { saveDir = lgtest::makeTempDirectory("lexigrove-program-"); }
    void TearDown() override { lgtest::removeTree(saveDir); }
    std::string saveDir;
};

TEST_F(Program, AHeadlessRunLoadsTheWordsAndSavesTheInGameFile) {
    const ProgramRun run = runProgram("--headless --seconds 6 --lang en --seed 7 --save-dir " +
                                      saveDir + " --host-log " + saveDir + "/host.jsonl");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // The terminal stays quiet; the diagnostic lines are in the log in the save folder.
    EXPECT_EQ(run.output, "");
    EXPECT_NE(logOf(saveDir).find("thread: true"), std::string::npos) << logOf(saveDir);
    const std::string ingame = lgtest::readFile(saveDir + "/ingame.json");
    // The keys in their fixed order, compact; the values depend on how far the run got.
    const std::regex layout(
        R"(\{"bgm":(true|false),"effect":(true|false),"firebaseread":(true|false),"tutorial":(true|false),)"
        R"("uuid":"[^"]*","agree_kr":(true|false),"review_cnt":\d+,"review_write":(true|false),"ad_cnt":\d+\})");
    EXPECT_TRUE(std::regex_match(ingame, layout)) << ingame;
}

TEST_F(Program, VerboseCopiesTheLogToTheTerminalAndTheLastRunsLogIsKept) {
    const std::string run = "--headless --seconds 1 --lang en --seed 3 --save-dir " + saveDir;
    const ProgramRun quiet = runProgram(run);
    ASSERT_EQ(quiet.exitCode, 0) << quiet.output;
    EXPECT_EQ(quiet.output, "");
    const std::string first = logOf(saveDir);
    ASSERT_NE(first.find("more: no content server"), std::string::npos) << first;
    const ProgramRun verbose = runProgram(run + " --verbose");
    ASSERT_EQ(verbose.exitCode, 0) << verbose.output;
    EXPECT_EQ(verbose.output, logOf(saveDir));
    EXPECT_EQ(lgtest::readFile(saveDir + "/lexigrove.log.1"), first);
    // The autoplay results are for the user: on standard output, log or not.
    const ProgramRun bot = runProgram("--headless --autoplay 1 --seed 11 --save-dir " + saveDir);
    ASSERT_EQ(bot.exitCode, 0) << bot.output;
    EXPECT_TRUE(bot.output.rfind("stage 1: cleared", 0) == 0) << bot.output;
    EXPECT_NE(bot.output.find("1 passed, 0 failed\n"), std::string::npos) << bot.output;
    EXPECT_EQ(bot.output.find("thread: true"), std::string::npos) << bot.output;
}

TEST_F(Program, BadOptionsAndAMissingContentFolderExitWithTwo) {
    for (const std::string& arguments :
         {std::string("--bogus"), std::string("--lang xx"), std::string("--seconds"),
          std::string("--seconds inf"), std::string("--seconds 0x10"),
          "--headless --seconds 1 --data " + saveDir + "/missing --save-dir " + saveDir}) {
        const ProgramRun run = runProgram(arguments);
        EXPECT_EQ(run.exitCode, 2) << arguments << ": " << run.output;
        EXPECT_NE(run.output.find("lexigrove: "), std::string::npos) << arguments;
    }
}

TEST_F(Program, ASaveFolderThatCannotBeWrittenStopsTheStart) {
    // Root may write almost anywhere, but nothing can be created inside /proc.
    const ProgramRun run = runProgram("--headless --seconds 1 --save-dir /proc");
    EXPECT_EQ(run.exitCode, 2) << run.output;
    EXPECT_EQ(run.output, "lexigrove: cannot write in the save folder '/proc'\n");
}

}  // namespace

namespace {

TEST_F(Program, TheBotPlaysTheSameInAWindowAsHeadless) {
    // A window on SDL's off-screen driver: real-time frames, presented, with the same 1/60 s
    // game steps. (Its video driver keeps allocations the leak checker cannot name; the
    // headless run checks the game's own.)
    const std::string window =
        "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software "
        "ASAN_OPTIONS=detect_leaks=0 ";
    const std::string arguments = " --autoplay 1 --seed 11 --lang en --save-dir ";
    const ProgramRun headless = runProgram("--headless" + arguments + saveDir + "/a");
    // The time limit only bounds a run whose bot never starts.
    const ProgramRun windowed =
        runProgram("--seconds 120" + arguments + saveDir + "/b", {}, window);
    ASSERT_EQ(headless.exitCode, 0) << headless.output;
    ASSERT_EQ(windowed.exitCode, 0) << windowed.output;
    EXPECT_NE(headless.output.find("stage 1: cleared"), std::string::npos) << headless.output;
    EXPECT_EQ(windowed.output, headless.output);
    EXPECT_NE(logOf(saveDir + "/b").find("lexigrove: window "), std::string::npos)
        << logOf(saveDir + "/b");
}

TEST_F(Program, TheSameSeedPlaysTheSameGame) {
    // The start letters and the keyboard come from the seeded generator, so the bot's taps
    // repeat exactly; runs a second apart would differ if the clock still seeded it.
    const std::string arguments = "--headless --autoplay 1 --seed 11 --save-dir ";
    const ProgramRun first = runProgram(arguments + saveDir + "/a");
    std::this_thread::sleep_for(std::chrono::milliseconds(1100));
    const ProgramRun second = runProgram(arguments + saveDir + "/b");
    ASSERT_EQ(first.exitCode, 0) << first.output;
    ASSERT_EQ(second.exitCode, 0) << second.output;
    auto stageLine = [](const std::string& output) {
        const size_t at = output.find("stage 1: ");
        return at == std::string::npos ? std::string()
                                       : output.substr(at, output.find('\n', at) - at);
    };
    ASSERT_FALSE(stageLine(first.output).empty()) << first.output;
    // The tap count is the part the seed decides (the seconds are game time, too).
    EXPECT_EQ(stageLine(first.output), stageLine(second.output));
}

TEST_F(Program, AKoreanPlayerAgreesToTheTermsAndClearsAStageOfSyllables) {
    // A Korean device opens on the terms agreement; the board's cells and keys are Hangul
    // syllables of three bytes each.
    const ProgramRun run =
        runProgram("--headless --autoplay 1 --seed 5 --lang ko --save-dir " + saveDir + "/ko");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(logOf(saveDir + "/ko").find("agree: agreed"), std::string::npos)
        << logOf(saveDir + "/ko");
    EXPECT_NE(run.output.find("stage 1: cleared"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("1 passed, 0 failed"), std::string::npos) << run.output;
}

}  // namespace

namespace {

std::string userSave(int level, int coins, int saveCount) {
    return R"({"year":2026,"month":12,"day":30,"hour":10,"min":0,"second":0,"level":)" +
           std::to_string(level) + ",\"coin\":" + std::to_string(coins) +
           ",\"savecount\":" + std::to_string(saveCount) + R"(,"freehint":3,"review_cnt_user":1})";
}

TEST_F(Program, ALaunchAdoptsTheCloudCopyOnlyWithAHigherSaveCount) {
    // A save folder named relative to where the program runs, as a player would type it.
    const std::string run = "--headless --seconds 2 --lang en --seed 5 --save-dir D";
    const std::string local = saveDir + "/D/data.json";
    const std::string cloud = saveDir + "/D/cloud_save.json";
    ASSERT_EQ(::mkdir((saveDir + "/D").c_str(), 0700), 0);
    struct Case {
        const char* name;
        int cloudLevel, cloudCount;
        int levelAfter;
    };
    const Case cases[] = {
        {"higher count: the cloud copy wins", 9, 9, 9},
        {"equal count: ours stays", 20, 9, 9},
        {"lower count: ours stays", 30, 4, 9},
    };
    lgtest::writeFile(local, userSave(5, 700, 5));
    for (const Case& c : cases) {
        lgtest::writeFile(cloud, userSave(c.cloudLevel, 1234, c.cloudCount));
        const ProgramRun result = runProgram(run, saveDir);
        ASSERT_EQ(result.exitCode, 0) << c.name << ": " << result.output;
        const std::string saved = lgtest::readFile(local);
        EXPECT_NE(saved.find("\"level\":" + std::to_string(c.levelAfter) + ","), std::string::npos)
            << c.name << ": " << saved;
        // Leaving, the game uploads its save, and the host keeps it as the cloud copy.
        EXPECT_EQ(lgtest::readFile(cloud), saved) << c.name;
    }
}

// The scenes a run went through, from the pictures --screenshot-dir takes at each change.
std::vector<std::string> scenesShown(const std::string& shots) {
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(shots, error))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    for (std::string& name : names) name = name.substr(4, name.size() - 8);  // "001-X.png"
    return names;
}

TEST_F(Program, AKoreanDeviceInTheEuStartsOnTheAgreement) {
    const ProgramRun run = runProgram("--headless --seconds 3 --lang ko --country DE --save-dir " +
                                      saveDir + " --screenshot-dir " + saveDir + "/shots");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::vector<std::string> scenes = scenesShown(saveDir + "/shots");
    ASSERT_FALSE(scenes.empty()) << run.output;
    EXPECT_EQ(scenes.front(), "AgreeLayer") << run.output;
    // It waits for the player: no splash after it.
    EXPECT_EQ(std::count(scenes.begin(), scenes.end(), "IntroScene"), 0) << run.output;
}

TEST_F(Program, ACatalogueOfThirteenGamesShowsTwelve) {
    lgtest::ContentServer server;
    ASSERT_TRUE(server.started());
    server.putMoreGames("com.zentaro.tavn", "word", lgtest::ContentServer::games(13),
                        "\"RATE\":100,");
    // A player who has played before: the splash may lead to the more-games screen.
    lgtest::writeFile(
        saveDir + "/ingame.json",
        R"({"bgm":true,"effect":true,"firebaseread":false,"tutorial":true,)"
        R"("uuid":"u","agree_kr":true,"review_cnt":0,"review_write":false,"ad_cnt":0})");
    const ProgramRun run = runProgram("--headless --seconds 4 --lang en --country US --save-dir " +
                                      saveDir + " --content-server " + server.base() +
                                      " --screenshot-dir " + saveDir + "/shots");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::string log = logOf(saveDir);
    EXPECT_NE(log.find("more: catalogue ready, 13 games"), std::string::npos) << log;
    EXPECT_NE(log.find("more: showing 12 games"), std::string::npos) << log;
    const std::vector<std::string> scenes = scenesShown(saveDir + "/shots");
    ASSERT_GE(scenes.size(), 2u) << run.output;
    EXPECT_EQ(scenes[0], "IntroScene");
    EXPECT_EQ(scenes[1], "MoreScene");
}

TEST_F(Program, ServerAddressesMustBeWebAddresses) {
    for (const char* option : {"--content-server", "--policy-site", "--gdpr-server"}) {
        const ProgramRun run = runProgram(std::string(option) + " file:///etc/passwd");
        EXPECT_EQ(run.exitCode, 2) << option;
        EXPECT_NE(run.output.find("needs an http:// or https:// address"), std::string::npos)
            << run.output;
    }
}

}  // namespace

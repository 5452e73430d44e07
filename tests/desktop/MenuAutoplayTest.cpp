// The program plays through the main menu: a returning player's next stage pulses, a tap on
// it opens it, and the bot comes back to the menu every few stages.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tests/support/SceneHarness.h"

namespace {

std::string runProgram(const std::string& arguments, int& exitCode) {
    std::string output;
    const std::string command = std::string(LG_LEXIGROVE_BINARY) + " " + arguments + " 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return output;
    char buffer[4096];
    size_t read = 0;
    while ((read = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, read);
    const int status = ::pclose(pipe);
    exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return output;
}

// The bot's own lines, in order.
std::vector<std::string> botLines(const std::string& output) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < output.size()) {
        const size_t end = output.find('\n', start);
        const std::string line =
            output.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (line.rfind("menu: ", 0) == 0 || line.rfind("stage ", 0) == 0 ||
            line.find(" passed, ") != std::string::npos)
            lines.push_back(line.substr(0, line.find(',')));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return lines;
}

class MenuAutoplay : public ::testing::Test {
  protected:
    void SetUp() override {
        saveDir = lgtest::makeTempDirectory("lexigrove-menu-");
        // A returning player who has cleared stage 11.
        lgtest::writeFile(
            saveDir + "/data.json",
            R"({"year":2026,"month":12,"day":31,"hour":9,"min":0,"second":0,)"
            R"("level":11,"coin":300,"savecount":11,"freehint":3,"review_cnt_user":0})");
        lgtest::writeFile(
            saveDir + "/ingame.json",
            R"({"bgm":true,"effect":true,"firebaseread":false,"tutorial":true,)"
            R"("uuid":"","agree_kr":true,"review_cnt":11,"review_write":false,"ad_cnt":0})");
    }
    void TearDown() override { lgtest::removeTree(saveDir); }
    std::string saveDir;
};

TEST_F(MenuAutoplay, TheNextStageIsTappedInTheListAndMovesOnAfterItsClear) {
    int code = -1;
    const std::string base = "--headless --lang en --seed 5 --save-dir " + saveDir;
    const std::string first = runProgram(base + " --autoplay 1", code);
    ASSERT_EQ(code, 0) << first;
    EXPECT_EQ(botLines(first), (std::vector<std::string>{"menu: stage 12 tapped in the stage list",
                                                         "stage 12: cleared", "1 passed"}))
        << first;
    EXPECT_NE(lgtest::readFile(saveDir + "/data.json").find("\"level\":12"), std::string::npos);

    // The next launch opens the menu with 13 pulsing; every third stage goes back there.
    const std::string second = runProgram(base + " --autoplay 4", code);
    ASSERT_EQ(code, 0) << second;
    EXPECT_EQ(botLines(second),
              (std::vector<std::string>{
                  "menu: stage 13 tapped in the stage list", "stage 13: cleared",
                  "stage 14: cleared", "stage 15: cleared",
                  "menu: stage 16 tapped in the stage list", "stage 16: cleared", "4 passed"}))
        << second;
}

TEST(MenuAutoplayFromScratch, AFirstRunReachesTheMenuAfterTheThirdStage) {
    const std::string saveDir = lgtest::makeTempDirectory("lexigrove-menu-first-");
    int code = -1;
    const std::string output =
        runProgram("--headless --lang en --seed 5 --autoplay 4 --save-dir " + saveDir, code);
    lgtest::removeTree(saveDir);
    ASSERT_EQ(code, 0) << output;
    // The first menu of a first run opens on the daily reward; the bot presses OK, then taps.
    EXPECT_EQ(botLines(output),
              (std::vector<std::string>{"stage 1: cleared", "stage 2: cleared", "stage 3: cleared",
                                        "menu: stage 4 tapped in the stage list",
                                        "stage 4: cleared", "4 passed"}))
        << output;
}

}  // namespace

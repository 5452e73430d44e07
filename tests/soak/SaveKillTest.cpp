// Kills in the middle of saving: a child saves without pause and is killed at random moments;
// each time the next launch must find one whole generation of the saves, never a mix.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include "data/AppMgr.h"
#include "data/DataMgr.h"
#include "data/StageSolver.h"
#include "engine/core/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/SaveWriter.h"
#include "tests/soak/SoakSize.h"
#include "tests/support/GameReset.h"
#include "tests/support/SceneHarness.h"

namespace {

// Every value of both saves follows from one generation number, so a load tells which
// generation each file came from and whether any field came from another.
void setGeneration(int g) {
    DataMgr* data = DataMgr::getInstance();
    AppMgr* app = AppMgr::sharedAppMgr();
    data->savecount = g;
    data->level = g % (StageSolver::kStageCount + 1);
    data->coin = 300 + 7 * g;
    data->freehint = g % 5;
    data->review_cnt_user = g % 2;
    data->review_cnt = g;
    data->ad_cnt = 3 * g;
    data->bgm = g % 2 == 0;
    app->uuid = "gen-" + std::to_string(g);
}

// The generation data.json was written in, or -1 when its fields do not all agree on one.
int userGeneration() {
    const DataMgr* data = DataMgr::getInstance();
    const int g = data->savecount;
    const bool whole = data->level == g % (StageSolver::kStageCount + 1) &&
                       data->coin == 300 + 7 * g && data->freehint == g % 5 &&
                       data->review_cnt_user == g % 2;
    return whole ? g : -1;
}

int ingameGeneration() {
    const DataMgr* data = DataMgr::getInstance();
    const int g = data->review_cnt;
    // Killed before the first ingame.json landed: the launch sees first-run values, which are
    // generation 0 (the stored id is empty until a save gives it one).
    if (g == 0 && data->ad_cnt == 0 && AppMgr::sharedAppMgr()->uuid.empty()) return 0;
    const bool whole = data->ad_cnt == 3 * g && data->bgm == (g % 2 == 0) &&
                       AppMgr::sharedAppMgr()->uuid == "gen-" + std::to_string(g);
    return whole ? g : -1;
}

constexpr const char* kChildFolder = "LG_SAVE_CHILD_FOLDER";
constexpr const char* kChildFirst = "LG_SAVE_CHILD_FIRST";
constexpr const char* kChildReport = "LG_SAVE_CHILD_REPORT";

// The child, a fresh run of this program (a fork of a process whose save writer has a thread
// would inherit the writer without its thread): from generation `first` on it saves data.json
// then ingame.json, waits for the writer, and reports the generation it completed on the pipe
// (4 bytes; 0 first, once it is about to save), until it is killed.
TEST(SaveKillChild, SavesUntilKilled) {
    const char* folder = std::getenv(kChildFolder);
    if (!folder) GTEST_SKIP() << "run by SaveKill as its child";
    const int first = std::atoi(std::getenv(kChildFirst));
    const int report = std::atoi(std::getenv(kChildReport));
    lge::setLogSink([](const std::string&) {});
    lgtest::resetGameState();
    lge::FileUtils::getInstance().setWritablePath(folder);
    StageSolver* solver = AppMgr::sharedAppMgr()->getStageSolver();
    int ready = 0;
    if (::write(report, &ready, sizeof ready) != sizeof ready) ::_exit(3);
    for (int g = first;; ++g) {
        setGeneration(g);
        solver->saveUserData_json();
        solver->saveIngameData_json();
        lge::SaveWriter::getInstance().flush();
        if (::write(report, &g, sizeof g) != sizeof g) ::_exit(3);
    }
}

pid_t startChild(const std::string& folder, int first, int report) {
    const pid_t child = ::fork();
    if (child != 0) return child;
    ::setenv(kChildFolder, folder.c_str(), 1);
    ::setenv(kChildFirst, std::to_string(first).c_str(), 1);
    ::setenv(kChildReport, std::to_string(report).c_str(), 1);
    ::execl("/proc/self/exe", "test_soak", "--gtest_filter=SaveKillChild.SavesUntilKilled",
            static_cast<char*>(nullptr));
    ::_exit(4);
}

struct Launch {
    int user = 0;
    int ingame = 0;
    size_t staleTemporaries = 0;
};

// What the next launch finds: temporaries cleared, then both saves loaded.
Launch launchOn(const std::string& folder) {
    lgtest::resetGameState();
    lge::FileUtils::getInstance().setWritablePath(folder);
    Launch launch;
    launch.staleTemporaries = lge::FileUtils::removeStaleTemporaries(folder);
    StageSolver* solver = AppMgr::sharedAppMgr()->getStageSolver();
    solver->loadIngameData_json();
    solver->loadUserData_json();
    launch.user = userGeneration();
    launch.ingame = ingameGeneration();
    return launch;
}

bool anyTemporaryIn(const std::string& folder) {
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().filename().string().find(".tmp") != std::string::npos) return true;
    return false;
}

TEST(SaveKill, EveryKillLeavesOneWholeGenerationOfEachSave) {
    const int kills = lgsoak::scaled(25, 500);
    const std::string folder = lgtest::makeTempDirectory("lexigrove-kill-");
    std::mt19937 random(20270102);
    // Long enough for a few whole saves (each is fsynced), short enough to land inside one.
    std::uniform_int_distribution<int> delayMicros(200, 30000);
    lge::LogSink quiet = [](const std::string&) {};
    // What the last launch found; the next child goes on from there, as the next run of the
    // game would, with generations that keep rising so old and new can be told apart.
    int foundUser = 0, foundIngame = 0;
    int temporariesSeen = 0, inFlightLoads = 0;
    for (int kill = 0; kill < kills; ++kill) {
        const int first = foundUser + 1;
        int pipeEnds[2];
        ASSERT_EQ(::pipe(pipeEnds), 0);
        const pid_t child = startChild(folder, first, pipeEnds[1]);
        ASSERT_GE(child, 0);
        ::close(pipeEnds[1]);
        // From the moment the child is about to save.
        int ready = -1;
        ASSERT_EQ(::read(pipeEnds[0], &ready, sizeof ready), static_cast<ssize_t>(sizeof ready));
        ASSERT_EQ(ready, 0);
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped on its own: " << status;
        int reported = 0, g = 0;
        while (::read(pipeEnds[0], &g, sizeof g) == sizeof g) reported = g;
        ::close(pipeEnds[0]);

        lge::LogSink previous = lge::setLogSink(quiet);
        const Launch launch = launchOn(folder);
        lge::setLogSink(previous);
        temporariesSeen += launch.staleTemporaries > 0;
        SCOPED_TRACE("kill " + std::to_string(kill) + ": started at generation " +
                     std::to_string(first) + ", completed " + std::to_string(reported));
        // Old or new, never a mix (-1), never older than what was complete (so never first-run
        // values once one save was whole), never beyond the generation being written.
        const int inFlight = (reported > 0 ? reported : first - 1) + 1;
        const int floorUser = reported > 0 ? reported : foundUser;
        const int floorIngame = reported > 0 ? reported : foundIngame;
        ASSERT_GE(launch.user, floorUser);
        ASSERT_LE(launch.user, inFlight);
        ASSERT_GE(launch.ingame, floorIngame);
        ASSERT_LE(launch.ingame, launch.user) << "ingame.json is written after data.json";
        ASSERT_FALSE(anyTemporaryIn(folder));
        inFlightLoads += launch.user == inFlight;
        foundUser = launch.user;
        foundIngame = launch.ingame;
    }
    lgtest::resetGameState();
    lgtest::removeTree(folder);
    std::printf(
        "%d kills: last generation %d, %d launches found a temporary, %d found the "
        "save that was being written\n",
        kills, foundUser, temporariesSeen, inFlightLoads);
    // Kills that land inside saves are the point of the test. A save's file is renamed into
    // place within microseconds and then waits for its fsync, so most such kills find the
    // save being written already in place rather than a temporary.
    EXPECT_GT(temporariesSeen + inFlightLoads, 0);
}

}  // namespace

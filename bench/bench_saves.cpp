// Time the main thread spends saving at a stage clear (data.json and ingame.json, each with
// its backup), over 20 clears: written and renamed at once with the fsyncs left to the save
// writer, as the game does, and with the frame waiting for the fsyncs too, side by side. The
// goal: no clear frame spends over 2 ms on saving.
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "data/AppMgr.h"
#include "data/DataMgr.h"
#include "data/StageSolver.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/SaveWriter.h"

namespace {

constexpr int kClears = 20;
constexpr int kRounds = 5;
constexpr double kGoalMs = 2.0;
// A player needs far longer than this between clears; it lets the writer finish, as it
// would in play.
constexpr auto kBetweenClears = std::chrono::milliseconds(50);

using Clock = std::chrono::steady_clock;

double millisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// What a clear saves: the progress and the settings (review and advert counters).
double oneClear(StageSolver* solver, int level, bool writeInPlace) {
    DataMgr* data = DataMgr::getInstance();
    data->level = level;
    data->coin += 10;
    data->review_cnt += 1;
    const Clock::time_point start = Clock::now();
    solver->saveIngameData_json();
    solver->saveUserData_json();
    if (writeInPlace) lge::SaveWriter::getInstance().flush();
    return millisecondsSince(start);
}

// Worst clear of `kClears`, in ms.
double worstOfClears(StageSolver* solver, bool writeInPlace) {
    double worst = 0;
    for (int level = 1; level <= kClears; ++level) {
        worst = std::max(worst, oneClear(solver, level, writeInPlace));
        std::this_thread::sleep_for(kBetweenClears);
    }
    lge::SaveWriter::getInstance().flush();
    return worst;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

int main() {
    // On the disk of the build, not in a memory file system: fsync must cost what it costs.
    const std::filesystem::path folder =
        std::filesystem::canonical("/proc/self/exe").parent_path() / "bench-saves";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    lge::FileUtils::getInstance().setWritablePath(folder.string());
    StageSolver* solver = AppMgr::sharedAppMgr()->getStageSolver();
    solver->loadIngameData_json();
    solver->loadUserData_json();

    std::vector<double> queued, inPlace;
    for (int round = 0; round < kRounds; ++round) {
        inPlace.push_back(worstOfClears(solver, true));
        queued.push_back(worstOfClears(solver, false));
    }
    const auto range = [](const std::vector<double>& v) {
        return std::to_string(*std::min_element(v.begin(), v.end())).substr(0, 6) + ".." +
               std::to_string(*std::max_element(v.begin(), v.end())).substr(0, 6);
    };
    std::printf("saves: worst clear frame over %d clears, %d rounds (ms, median [min..max])\n",
                kClears, kRounds);
    std::printf("  written in place   %.3f [%s]\n", median(inPlace), range(inPlace).c_str());
    std::printf("  via the writer     %.3f [%s]\n", median(queued), range(queued).c_str());
    const double ratio = median(queued) / kGoalMs;
    std::printf("RATIO saves.worst_frame / 2 ms = %.3f (goal <= 1.0) %s\n", ratio,
                ratio <= 1.0 ? "met" : "MISSED");
    std::filesystem::remove_all(folder);
    return 0;
}

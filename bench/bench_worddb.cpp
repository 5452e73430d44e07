// Loading the word database with StageSolver::loadLanguageDb at 10k, 50k and 200k entries,
// next to a RapidJSON DOM parse of the same bytes and a bare parse with the JSON reader the
// game uses, all in one run; the load's peak memory above the tables it leaves, and a load
// over full tables.
// Goals: the load within 2x the DOM parse, the per-entry cost at 200k within 1.2x the one at
// 10k, and the peak above the tables at most 1.5x the file's size.
#include <json/json.h>
#include <rapidjson/document.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "bench/BenchStats.h"
#include "data/AppMgr.h"
#include "data/StageSolver.h"
#include "engine/platform/FileUtils.h"

namespace {

constexpr int kEnglishId = 1;
constexpr int kRounds = 7;
constexpr double kDomGoal = 2.0;
constexpr double kFlatGoal = 1.2;
constexpr double kPeakGoal = 1.5;

using Clock = std::chrono::steady_clock;

// Deterministic words of 3..9 letters (every fifth one in Hangul, to exercise UTF-8) with a
// clue of a few dozen characters each; `use(key, word, clue)` for each entry in file order.
template <typename Use>
void forEachEntry(int entries, Use use) {
    static const char* kSyllables[] = {"\xEA\xB0\x80", "\xEB\x82\x98", "\xEB\x8B\xA4",
                                       "\xEB\x9D\xBC", "\xEB\xA7\x88"};
    uint32_t state = 12345;
    const auto next = [&state] {
        state = state * 1103515245u + 12345u;
        return state >> 8;
    };
    for (int i = 0; i < entries; ++i) {
        const int letters = 3 + static_cast<int>(next() % 7);
        std::string word;
        for (int k = 0; k < letters; ++k) {
            if (i % 5 == 4) {
                word += kSyllables[next() % 5];
            } else {
                word += static_cast<char>('A' + next() % 26);
            }
        }
        word += std::to_string(i);  // unique words, so every clue gets its own entry
        use(100000 + i, word,
            "A clue of some length for entry number " + std::to_string(i) + ", to be read");
    }
}

std::string makeDatabase(int entries) {
    std::string text = "{\"textcnt\":" + std::to_string(entries) +
                       ",\"textlencnt\":7,\"textlenlist\":[3,4,5,6,7,8,9],"
                       "\"textlencntlist\":[7000,7000,7000,7000,7000,7000,8000],\"textlist\":[\n";
    int i = 0;
    forEachEntry(entries, [&](int key, const std::string& word, const std::string& clue) {
        text += (i ? ",\n" : "") + std::string("{\"i\":") + std::to_string(i) + ",\"q\":\"" + clue +
                "\",\"a\":\"\",\"c\":\"" + word + "\",\"p\":" + std::to_string(key) + "}";
        ++i;
    });
    text += "\n]}\n";
    return text;
}

// A data root holding one database of `entries` entries and a keyword file.
struct Fixture {
    std::string root;
    std::string bytes;

    explicit Fixture(int entries) {
        std::string pattern = (std::filesystem::temp_directory_path() / "lgbench.XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) std::abort();
        root = pattern;
        bytes = makeDatabase(entries);
        std::filesystem::create_directories(root + "/stage");
        std::filesystem::create_directories(root + "/Data/word");
        std::ofstream(root + "/stage/db_en.json", std::ios::binary) << bytes;
        std::ofstream(root + "/Data/word/en.csv", std::ios::binary) << "A,B,C,D,E,F,G,H,\n";
        lge::FileUtils::getInstance().setDataRoot(root);
    }
    ~Fixture() {
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }
};

using benchstats::median;
using benchstats::spread;

double millisecondsOf(const std::function<void()>& work) {
    const Clock::time_point start = Clock::now();
    work();
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The full load into empty tables, as the first load of a language does.
double loadOnce(StageSolver* solver) {
    solver->clearData();
    return millisecondsOf([&] { solver->loadLanguageDb(kEnglishId); });
}

// What the file's bytes cost RapidJSON's DOM, the yardstick of the goal.
double domOnce(const std::string& bytes) {
    return millisecondsOf([&] {
        rapidjson::Document document;
        document.Parse(bytes.data(), bytes.size());
        if (document.HasParseError()) std::abort();
    });
}

double jsonReaderOnce(const std::string& bytes) {
    return millisecondsOf([&] {
        Json::Value root;
        Json::Reader reader;
        if (!reader.parse(bytes.data(), bytes.data() + bytes.size(), root, false)) std::abort();
    });
}

// The peak resident memory of a fresh process (this program run again) that either loads
// the database under `root` or fills the same tables directly, in KiB. The child reads its own
// high-water mark, which starts anew at exec (the parent's rusage would count the fork's copy).
long peakOfFreshRunKiB(const std::string& root, bool load) {
    const std::string report = root + "/peak";
    const pid_t child = ::fork();
    if (child == 0) {
        ::execl("/proc/self/exe", "bench_worddb", load ? "--peak-load" : "--peak-tables",
                root.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
    long peak = -1;
    std::ifstream(report) >> peak;
    return peak;
}

// The child's side: one load, or the tables alone; writes its VmHWM to `root`/peak.
int runPeakChild(const std::string& mode, const std::string& root, int entries) {
    StageSolver* solver = AppMgr::sharedAppMgr()->getStageSolver();
    if (mode == "--peak-load") {
        lge::FileUtils::getInstance().setDataRoot(root);
        solver->loadLanguageDb(kEnglishId);
    } else {
        forEachEntry(entries, [&](int key, const std::string& word, const std::string& clue) {
            solver->wordByKey.insert_or_assign(solver->wordByKey.end(), key, word);
            solver->clueByWord.insert_or_assign(word, clue);
        });
    }
    std::ifstream status("/proc/self/status");
    std::string line;
    long peak = -1;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) peak = std::stol(line.substr(6));
    std::ofstream(root + "/peak") << peak;
    return solver->wordByKey.size() == static_cast<size_t>(entries) ? 0 : 1;
}

constexpr int kPeakEntries = 200000;

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3) return runPeakChild(argv[1], argv[2], kPeakEntries);
    StageSolver* solver = AppMgr::sharedAppMgr()->getStageSolver();
    const int sizes[] = {10000, 50000, 200000};
    double perEntry[3] = {};
    std::vector<double> perEntryRounds[3];
    for (int s = 0; s < 3; ++s) {
        const Fixture fixture(sizes[s]);
        // Each contender runs its rounds back to back. A parse by the JSON reader frees about a
        // million small blocks, which glibc sorts out only at the next large allocation: in
        // interleaved rounds, whatever comes next is charged with tearing down the reader's
        // tree. The DOM goes right after the reader, on a heap with memory to spare (its
        // fastest case: the yardstick is not made slower than it can be). An untimed warm-up
        // round of each settles what came before, fills the page cache and primes the
        // allocator.
        std::vector<double> load, dom, reader, ratio;
        jsonReaderOnce(fixture.bytes);
        for (int r = 0; r < kRounds; ++r) reader.push_back(jsonReaderOnce(fixture.bytes));
        domOnce(fixture.bytes);
        for (int r = 0; r < kRounds; ++r) dom.push_back(domOnce(fixture.bytes));
        loadOnce(solver);
        for (int r = 0; r < kRounds; ++r) {
            load.push_back(loadOnce(solver));
            perEntryRounds[s].push_back(load.back() * 1e6 / sizes[s]);
        }
        for (int r = 0; r < kRounds; ++r) ratio.push_back(load[r] / dom[r]);
        if (solver->wordByKey.size() != static_cast<size_t>(sizes[s])) {
            std::printf("worddb: the %d-entry database did not load completely\n", sizes[s]);
            return 1;
        }
        perEntry[s] = median(perEntryRounds[s]);
        std::printf(
            "worddb %dk entries (%.1f MiB), ms median [min..max]: load %.1f %s, RapidJSON DOM "
            "%.1f %s, JSON reader %.1f %s\n",
            sizes[s] / 1000, static_cast<double>(fixture.bytes.size()) / (1024.0 * 1024.0),
            median(load), spread(load).c_str(), median(dom), spread(dom).c_str(), median(reader),
            spread(reader).c_str());
        const double r = median(ratio);
        std::printf("RATIO worddb.load_%dk / RapidJSON DOM = %.2f %s (goal <= %.1f) %s\n",
                    sizes[s] / 1000, r, spread(ratio).c_str(), kDomGoal,
                    r <= kDomGoal ? "met" : "MISSED");
        // A language switch loads over full tables: every entry replaces one already there.
        std::vector<double> reload;
        for (int r = 0; r < kRounds; ++r) {
            reload.push_back(millisecondsOf([&] { solver->loadLanguageDb(kEnglishId); }));
        }
        std::printf("worddb %dk: load over full tables (as on a language switch) %.1f ms %s\n",
                    sizes[s] / 1000, median(reload), spread(reload).c_str());
        if (sizes[s] == kPeakEntries) {
            const long tables = peakOfFreshRunKiB(fixture.root, false);
            const long load = peakOfFreshRunKiB(fixture.root, true);
            const double file = static_cast<double>(fixture.bytes.size()) / 1024.0;
            const double above = static_cast<double>(load - tables);
            std::printf(
                "worddb %dk: peak of a first load %.1f MiB, of the tables alone %.1f MiB: %.1f "
                "MiB above them, file %.1f MiB\n",
                kPeakEntries / 1000, static_cast<double>(load) / 1024.0,
                static_cast<double>(tables) / 1024.0, above / 1024.0, file / 1024.0);
            const double peak = above / file;
            std::printf("RATIO worddb.peak_above_tables / file size = %.2f (goal <= %.1f) %s\n",
                        peak, kPeakGoal, peak <= kPeakGoal ? "met" : "MISSED");
        }
        solver->clearData();
    }
    std::vector<double> flat;
    for (int r = 0; r < kRounds; ++r) flat.push_back(perEntryRounds[2][r] / perEntryRounds[0][r]);
    const double flatRatio = perEntry[2] / perEntry[0];
    std::printf("worddb per entry (ns): 10k %.0f, 50k %.0f, 200k %.0f\n", perEntry[0], perEntry[1],
                perEntry[2]);
    std::printf("RATIO worddb.per_entry 200k / 10k = %.2f %s (goal <= %.1f) %s\n", flatRatio,
                spread(flat).c_str(), kFlatGoal, flatRatio <= kFlatGoal ? "met" : "MISSED");
    return 0;
}

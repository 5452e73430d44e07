// Cost of loading a word database of 50,000 entries with StageSolver::loadLanguageDb, next to
// a bare parse of the same bytes with the JSON reader. The load reads the file, parses it and
// fills the word and clue tables; the goal is at most 1.5 times the bare parse.
#include <benchmark/benchmark.h>
#include <json/json.h>
#include <stdlib.h>
#include <sys/resource.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "data/AppMgr.h"
#include "data/StageSolver.h"
#include "engine/platform/FileUtils.h"

namespace {

constexpr int kEntries = 50000;
constexpr int kEnglishId = 1;

// Deterministic words of 3..9 letters (every fifth one in Hangul, to exercise UTF-8) with a
// clue of a few dozen characters each.
std::string makeDatabase() {
    static const char* kSyllables[] = {"\xEA\xB0\x80", "\xEB\x82\x98", "\xEB\x8B\xA4",
                                       "\xEB\x9D\xBC", "\xEB\xA7\x88"};
    uint32_t state = 12345;
    const auto next = [&state] {
        state = state * 1103515245u + 12345u;
        return state >> 8;
    };
    std::string text =
        "{\"textcnt\":50000,\"textlencnt\":7,\"textlenlist\":[3,4,5,6,7,8,9],"
        "\"textlencntlist\":[7000,7000,7000,7000,7000,7000,8000],\"textlist\":[\n";
    for (int i = 0; i < kEntries; ++i) {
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
        text += (i ? ",\n" : "") + std::string("{\"i\":") + std::to_string(i) +
                ",\"q\":\"A clue of some length for entry number " + std::to_string(i) +
                ", to be read\",\"a\":\"\",\"c\":\"" + word +
                "\",\"p\":" + std::to_string(100000 + i) + "}";
    }
    text += "\n]}\n";
    return text;
}

struct Fixture {
    std::string root;
    std::string bytes;

    Fixture() {
        std::string pattern = (std::filesystem::temp_directory_path() / "lgbench.XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) std::abort();
        root = pattern;
        bytes = makeDatabase();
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

Fixture& fixture() {
    static Fixture instance;
    return instance;
}

void reportPeakMemory(benchmark::State& state) {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_rss_MiB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
    state.counters["db_MiB"] = static_cast<double>(fixture().bytes.size()) / (1024.0 * 1024.0);
}

void BM_LoadLanguageDb(benchmark::State& state) {
    fixture();
    StageSolver* solver = AppMgr::sharedAppMgr()->getStageSolver();
    for (auto _ : state) {
        state.PauseTiming();
        solver->clearData();  // every round fills empty tables, as the first load does
        state.ResumeTiming();
        solver->loadLanguageDb(kEnglishId);
        benchmark::DoNotOptimize(solver->wordByKey.size());
    }
    if (solver->wordByKey.size() != static_cast<size_t>(kEntries)) {
        state.SkipWithError("the database did not load completely");
    }
    reportPeakMemory(state);
}

void BM_BareJsonParse(benchmark::State& state) {
    const std::string& bytes = fixture().bytes;
    for (auto _ : state) {
        Json::Value root;
        Json::Reader reader;
        const bool parsed = reader.parse(bytes.data(), bytes.data() + bytes.size(), root, false);
        benchmark::DoNotOptimize(parsed);
        benchmark::DoNotOptimize(root);
    }
    reportPeakMemory(state);
}

}  // namespace

BENCHMARK(BM_BareJsonParse)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(10)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_LoadLanguageDb)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(10)
    ->ReportAggregatesOnly(true);

BENCHMARK_MAIN();

// Time to build a batch of stages from the shipped English word database, on the smallest
// and the largest board, and the placer alone on one board; first, side by side in one run,
// a short run of the shipped English rules on 2 and on 8 threads.
// Goal: 8 threads at least 3x as fast as 2.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/BenchStats.h"
#include "tools/stagegen/LanguageRules.h"
#include "tools/stagegen/Placer.h"
#include "tools/stagegen/StageSequence.h"
#include "tools/stagegen/Vocabulary.h"

namespace {

constexpr int kBatchStages = 50;
// The thread comparison: a run of this many stages climbs through every board side, as the
// 3000 of the game do, so small and large boards weigh as they do in the content build.
constexpr int kRatioStages = 90;
constexpr int kRatioRounds = 7;
constexpr double kThreadsGoal = 3.0;
constexpr uint64_t kContentSeed = 20240601;  // the seed of tools/build-languages.sh

const std::vector<stagegen::VocabWord>& englishWords() {
    static const std::vector<stagegen::VocabWord> words = [] {
        std::vector<stagegen::VocabWord> loaded;
        std::string error;
        stagegen::loadVocabulary(std::string(LG_SOURCE_DIR) + "/assets/stage/db_en.json", 3, 15,
                                 &loaded, &error);
        return loaded;
    }();
    return words;
}

// A batch of consecutive stages with the shipped rules; the state carries from stage to
// stage as in a full run. Counters: density, crossings per word, stages per second.
void BM_StageBatch(benchmark::State& state) {
    stagegen::SequenceRules rules;
    rules.stageCount = kBatchStages;
    rules.smallestSide = static_cast<int>(state.range(0));
    rules.largestSide = rules.smallestSide;
    rules.placer.threads = static_cast<int>(state.range(1));
    double density = 0.0, crossings = 0.0;
    for (auto _ : state) {
        stagegen::StageSequence sequence(englishWords(), rules);
        std::vector<stagegen::BuiltStage> stages;
        std::string error;
        if (!sequence.build(&stages, &error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        density = crossings = 0.0;
        for (const auto& stage : stages) {
            density += stage.layout.figures.density(stage.layout.side);
            crossings += stage.layout.crossingsPerWord();
        }
        density /= static_cast<double>(stages.size());
        crossings /= static_cast<double>(stages.size());
        benchmark::DoNotOptimize(stages.data());
    }
    state.counters["density"] = density;
    state.counters["crossings_per_word"] = crossings;
    state.counters["stages_per_s"] = benchmark::Counter(
        static_cast<double>(kBatchStages) * static_cast<double>(state.iterations()),
        benchmark::Counter::kIsRate);
}
BENCHMARK(BM_StageBatch)
    ->Args({10, 1})
    ->Args({10, 2})
    ->Args({10, 8})
    ->Args({15, 2})
    ->Args({15, 8})
    ->Unit(benchmark::kMillisecond);

// One placement attempt on a pool of the 600 commonest words.
void BM_PlaceOnce(benchmark::State& state) {
    std::vector<std::string> pool;
    for (const auto& word : englishWords()) {
        if (pool.size() == 600) break;
        if (static_cast<int>(word.text.size()) <= state.range(0)) pool.push_back(word.text);
    }
    const stagegen::Placer placer(pool, {});
    uint64_t seed = 1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(placer.placeOnce(static_cast<int>(state.range(0)), seed++));
    }
}
BENCHMARK(BM_PlaceOnce)->Arg(10)->Arg(15)->Unit(benchmark::kMicrosecond);

using benchstats::median;
using benchstats::spread;

// Seconds to build the run on `threads` threads; the stage files' text goes into `text`, so
// the two thread counts can be checked to agree.
double runSeconds(const stagegen::SequenceRules& shipped, int threads, std::string* text) {
    stagegen::SequenceRules rules = shipped;
    rules.placer.threads = threads;
    stagegen::StageSequence sequence(englishWords(), rules);
    std::vector<stagegen::BuiltStage> stages;
    std::string error;
    const auto started = std::chrono::steady_clock::now();
    if (!sequence.build(&stages, &error)) {
        std::fprintf(stderr, "bench_stagegen: %s\n", error.c_str());
        return -1.0;
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    text->clear();
    for (const auto& stage : stages) *text += sequence.stageFileText(stage);
    return seconds;
}

// The same run on 2 and on 8 threads, in turn, `kRatioRounds` times; prints the times and
// the ratio of each round. False when the run fails or the two disagree on a byte.
bool threadRatio() {
    stagegen::LanguageRules english;
    std::string error;
    if (!stagegen::readLanguageRules(std::string(LG_SOURCE_DIR) + "/content/stage_rules.tsv", "en",
                                     &english, &error)) {
        std::fprintf(stderr, "bench_stagegen: %s\n", error.c_str());
        return false;
    }
    stagegen::SequenceRules rules = english.sequence;
    rules.stageCount = kRatioStages;
    rules.seed = kContentSeed;
    std::string two, eight;
    runSeconds(rules, 8, &eight);  // warm: the vocabulary loaded, the pages touched
    std::vector<double> twoMillis, eightMillis, ratio;
    for (int r = 0; r < kRatioRounds; ++r) {
        // Alternating which goes first keeps a drift of the machine's load out of the ratio.
        const bool eightFirst = r % 2 == 1;
        const double a = eightFirst ? runSeconds(rules, 8, &eight) : runSeconds(rules, 2, &two);
        const double b = eightFirst ? runSeconds(rules, 2, &two) : runSeconds(rules, 8, &eight);
        if (a < 0 || b < 0) return false;
        twoMillis.push_back((eightFirst ? b : a) * 1e3);
        eightMillis.push_back((eightFirst ? a : b) * 1e3);
        ratio.push_back(twoMillis.back() / eightMillis.back());
        if (two != eight) {
            std::fprintf(stderr, "bench_stagegen: 2 and 8 threads built different stages\n");
            return false;
        }
    }
    std::printf(
        "stagegen %d stages of the English rules (ms, median of %d rounds [min..max]): "
        "2 threads %.1f %s, 8 threads %.1f %s\n",
        kRatioStages, kRatioRounds, median(twoMillis), spread(twoMillis).c_str(),
        median(eightMillis), spread(eightMillis).c_str());
    const double r = median(ratio);
    std::printf("RATIO stagegen.threads 8 / 2 = %.2f %s (goal >= %.1f) %s\n", r,
                spread(ratio).c_str(), kThreadsGoal, r >= kThreadsGoal ? "met" : "MISSED");
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (englishWords().empty()) {
        std::fprintf(stderr, "bench_stagegen: no English word database under assets/stage\n");
        return 1;
    }
    if (!threadRatio()) return 1;
    std::fflush(stdout);
    // "ratio" alone stops here, for a quick look or a profiler.
    if (argc > 1 && std::string(argv[1]) == "ratio") return 0;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

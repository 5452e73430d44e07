// Time to build a batch of stages from the shipped English word database, on the smallest
// and the largest board, and the placer alone on one board.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "tools/stagegen/Placer.h"
#include "tools/stagegen/StageSequence.h"
#include "tools/stagegen/Vocabulary.h"

namespace {

constexpr int kBatchStages = 50;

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
    ->Args({15, 2})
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

}  // namespace
BENCHMARK_MAIN();

// The stage builder's threads: the same stages whatever the thread count, also when a run
// stops early, and the pool that shares out the work.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

#include "tests/support/MadeUpVocabulary.h"
#include "tools/stagegen/StageSequence.h"
#include "tools/stagegen/WorkerPool.h"

namespace {

// Words of three to seven letters over a small alphabet, so boards cross often and the
// attempts of a stage end with different boards.
std::vector<stagegen::VocabWord> madeUpVocabulary(size_t count) {
    return testsupport::madeUpVocabulary(count, "AEIRSTNOLCU", 5, 777);
}

stagegen::SequenceRules shortRun(int threads, int attempts) {
    stagegen::SequenceRules rules;
    rules.stageCount = 12;
    rules.reuseGap = 3;
    rules.maxUses = 4;
    rules.poolSize = 160;
    rules.poolGrowthPerSide = 20;
    rules.seed = 4242;
    rules.placer.attempts = attempts;
    rules.placer.threads = threads;
    return rules;
}

// Every stage file of a run, end to end, and the run's error (empty when it got through).
std::string runText(const stagegen::SequenceRules& rules, size_t vocabulary,
                    std::string* error = nullptr) {
    stagegen::StageSequence sequence(madeUpVocabulary(vocabulary), rules);
    std::vector<stagegen::BuiltStage> stages;
    std::string failure;
    const bool built = sequence.build(&stages, &failure);
    if (error != nullptr) {
        *error = failure;
    } else {
        EXPECT_TRUE(built) << failure;
        EXPECT_EQ(stages.size(), static_cast<size_t>(rules.stageCount));
    }
    std::string text;
    for (const stagegen::BuiltStage& stage : stages) text += sequence.stageFileText(stage);
    return text;
}

std::string runText(int threads, int attempts) {
    return runText(shortRun(threads, attempts), 1200);
}

TEST(ThreadsStageBuilder, SameStagesByteForByteOnOneTwoAndEightThreads) {
    for (int attempts : {8, 13}) {
        const std::string one = runText(1, attempts);
        ASSERT_FALSE(one.empty());
        EXPECT_EQ(runText(2, attempts), one) << attempts << " attempts";
        EXPECT_EQ(runText(8, attempts), one) << attempts << " attempts";
    }
    // The thread count must not matter, but the attempts do: a run that ignored all but the
    // first attempt would agree with itself on every thread count too.
    EXPECT_NE(runText(8, 1), runText(8, 8));
}

// A stage whose attempts all fail ends the run wherever its attempts ran: the same stages
// before it and the same error as on one thread.
TEST(ThreadsStageBuilder, AStageWithoutABoardStopsTheRunWhereOneThreadStops) {
    stagegen::SequenceRules rules = shortRun(1, 8);
    rules.stageCount = 200;
    rules.maxUses = 1;
    std::string oneError;
    const std::string one = runText(rules, 300, &oneError);
    ASSERT_NE(oneError.find("no board"), std::string::npos) << oneError;
    ASSERT_FALSE(one.empty()) << "some stages come before the vocabulary runs out";
    for (int threads : {2, 8}) {
        rules.placer.threads = threads;
        std::string error;
        EXPECT_EQ(runText(rules, 300, &error), one) << threads << " threads";
        EXPECT_EQ(error, oneError) << threads << " threads";
    }
}

TEST(ThreadsStageBuilder, PoolRunsEveryJobOnceOnADistinctThreadSlot) {
    stagegen::WorkerPool pool(6);
    ASSERT_EQ(pool.threads(), 6);
    constexpr int kRuns = 300;
    for (int run = 0; run < kRuns; ++run) {
        // Varying counts, below and above the thread count, and empty runs.
        const int count = run % 17;
        std::vector<std::atomic<int>> calls(static_cast<size_t>(count));
        std::vector<std::atomic<int>> inSlot(static_cast<size_t>(pool.threads()));
        std::atomic<int> clashes{0}, badSlots{0};
        pool.run(count, [&](int index, int slot) {
            if (slot < 0 || slot >= pool.threads()) {
                ++badSlots;
                return;
            }
            if (inSlot[static_cast<size_t>(slot)].fetch_add(1) != 0) ++clashes;
            ++calls[static_cast<size_t>(index)];
            inSlot[static_cast<size_t>(slot)].fetch_sub(1);
        });
        ASSERT_EQ(badSlots.load(), 0) << "run " << run;
        ASSERT_EQ(clashes.load(), 0) << "run " << run;
        for (int i = 0; i < count; ++i) {
            ASSERT_EQ(calls[static_cast<size_t>(i)].load(), 1) << "run " << run << " job " << i;
        }
    }
    stagegen::WorkerPool alone(1);
    int total = 0;
    alone.run(5, [&](int index, int slot) { total += slot == 0 ? index : 100; });
    EXPECT_EQ(total, 0 + 1 + 2 + 3 + 4);
}

}  // namespace

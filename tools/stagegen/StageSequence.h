// StageSequence: the rules of a run of stages and the stages it builds.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "tools/stagegen/Placer.h"
#include "tools/stagegen/Vocabulary.h"
#include "tools/stagegen/WorkerPool.h"

namespace stagegen {

// The rules of a run of stages.
struct SequenceRules {
    int stageCount = 3000;
    int smallestSide = 10;  // board side of the first stages
    int largestSide = 15;   // board side of the last stages
    // A word used on a stage is not used again on the next `reuseGap` stages.
    int reuseGap = 50;
    // No word is used on more than this many stages of the run.
    int maxUses = 6;
    // Word lengths in board cells: the shortest grows from `minLetters` by `shortestGrowth`
    // over the run, the longest from `firstLongestWord` to the board side, never above
    // `maxLetters`.
    int minLetters = 3;
    double shortestGrowth = 2.0;
    int firstLongestWord = 6;
    int maxLetters = 15;
    Placer::FirstWord firstWord = Placer::FirstWord::kLongest;
    // A word used before loses this much score per use, so the placer prefers fresh words.
    // Where few words share a cell, the shared ones hold the boards together and must not
    // be pushed away as hard.
    int usePenalty = 24;
    // Candidates offered to the placer per stage, taken in difficulty order from the
    // stage's place in the vocabulary.
    int poolSize = 600;
    // Larger boards need more letters, so each side above the smallest adds candidates.
    int poolGrowthPerSide = 300;
    uint64_t seed = 1;
    Placer::Options placer;
};

struct BuiltStage {
    int number = 0;
    Layout layout;                // word indices refer to the sequence's vocabulary
    std::vector<int> vocabIndex;  // layout word -> vocabulary index
};

// Builds the stages of a run one after the other: board side, word lengths and the part of
// the vocabulary it draws from all climb with the stage number, and the use count and last
// use of every word carry from stage to stage.
class StageSequence {
  public:
    StageSequence(std::vector<VocabWord> vocabulary, SequenceRules rules);

    // Board side of stage `stage` (1-based): the smallest side for the first share of the
    // run, one more for each following equal share, the largest for the last.
    static int boardSide(int stage, const SequenceRules& rules);
    // Longest word a stage offers: short words at first, the board's whole side later.
    static int longestWord(int stage, const SequenceRules& rules);
    // Shortest word a stage offers: `minLetters` at first, more later.
    static int shortestWord(int stage, const SequenceRules& rules);

    // Builds stage after stage into `stages`, the attempts of each stage on
    // `rules.placer.threads` threads kept for the whole run. False (with `error`) when a
    // stage could not be filled; the stages before it are kept.
    bool build(std::vector<BuiltStage>* stages, std::string* error);

    const std::vector<VocabWord>& vocabulary() const { return vocabulary_; }
    const std::vector<int>& useCounts() const { return useCount_; }

    // The stage in the nine-column text form, one line per word, across words first.
    std::string stageFileText(const BuiltStage& stage) const;

  private:
    bool buildStage(int stage, WorkerPool& pool, BuiltStage* built, std::string* error);
    std::vector<int> candidatesFor(int stage) const;

    std::vector<VocabWord> vocabulary_;
    // Per vocabulary word, split and numbered once for every stage.
    std::vector<std::u32string> cells_;
    std::vector<std::vector<uint32_t>> cellNumbers_;
    std::shared_ptr<LetterNumbers> letterNumbers_;
    SequenceRules rules_;
    std::vector<int> useCount_;
    std::vector<int> lastStage_;
};

}  // namespace stagegen

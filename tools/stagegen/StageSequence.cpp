// The run of stages: word lengths, difficulty and board sides by stage number.
#include "tools/stagegen/StageSequence.h"

#include <algorithm>
#include <cmath>

#include "tools/stagegen/Rng.h"

namespace stagegen {

namespace {

// Turns an ordered vocabulary and a set of rules into a run of stages, each depending on the ones
// before it. The stage number fixes the board side and word lengths; candidatesFor uses them to
// pick vocabulary indices, and buildStage hands those words to a Placer and records the placed
// ones in useCount_ and lastStage_. Both vectors filter the next stage's candidates, so stages
// must be built in ascending order. stageFileText only reads a finished stage and the vocabulary.
constexpr int kNeverUsed = -1000000;
// Where a stage starts in the common-to-rare order: a share of the vocabulary growing with
// the square of the stage's progress, so the early stages stay with the common words longer.
constexpr double kRarestStart = 0.85;

// Runs from 0 at stage 1 to 1 at the last stage; a run of one stage stays at 0 instead of dividing
// by zero.
double progress(int stage, const SequenceRules& rules) {
    return rules.stageCount > 1 ? static_cast<double>(stage - 1) / (rules.stageCount - 1) : 0.0;
}

}  // namespace

StageSequence::StageSequence(std::vector<VocabWord> vocabulary, SequenceRules rules)
    : vocabulary_(std::move(vocabulary)),
      rules_(rules),
      useCount_(vocabulary_.size(), 0),
      lastStage_(vocabulary_.size(), kNeverUsed) {
    letterNumbers_ = std::make_shared<LetterNumbers>();
    cells_.reserve(vocabulary_.size());
    cellNumbers_.reserve(vocabulary_.size());
    for (VocabWord& word : vocabulary_) {
        cells_.push_back(cellsOf(word.text));
        word.cells = static_cast<int>(cells_.back().size());
        std::vector<uint32_t> numbers;
        numbers.reserve(cells_.back().size());
        for (const char32_t cell : cells_.back()) numbers.push_back(letterNumbers_->number(cell));
        cellNumbers_.push_back(std::move(numbers));
    }
}

// With 3000 stages and sides 10 to 15, each of the six sides gets 500 stages: stage 500 gives 499
// * 6 / 3000 = 0 and side 10, stage 501 gives 1 and side 11. Stage numbers outside the run are
// clamped to its ends.
int StageSequence::boardSide(int stage, const SequenceRules& rules) {
    const int sides = rules.largestSide - rules.smallestSide + 1;
    const int count = std::max(1, rules.stageCount);
    const int clamped = std::min(std::max(stage, 1), count);
    const int step = static_cast<int>(static_cast<long>(clamped - 1) * sides / count);
    return rules.smallestSide + std::min(step, sides - 1);
}

int StageSequence::longestWord(int stage, const SequenceRules& rules) {
    const int side = boardSide(stage, rules);
    // The + 1 lets words reach the full side before the last stage. From 6 letters on side 15 the
    // growth is floor(t * 10), so 15 is reached at about t = 0.9, and the min below cuts the 16 of
    // t = 1.
    const int grown =
        rules.firstLongestWord +
        static_cast<int>(std::floor(progress(stage, rules) * (side - rules.firstLongestWord + 1)));
    return std::min({side, grown, rules.maxLetters});
}

int StageSequence::shortestWord(int stage, const SequenceRules& rules) {
    return rules.minLetters + static_cast<int>(std::floor(
                                  progress(stage, rules) * rules.shortestGrowth * 0.999 + 0.5));
}

std::vector<int> StageSequence::candidatesFor(int stage) const {
    const int longest = longestWord(stage, rules_);
    const int shortest = shortestWord(stage, rules_);
    const double t = progress(stage, rules_);
    const size_t total = vocabulary_.size();
    const int poolSize = rules_.poolSize + rules_.poolGrowthPerSide *
                                               (boardSide(stage, rules_) - rules_.smallestSide);
    // Keeps the start at least four pools away from the end, which leaves the filters below room
    // to skip words. With 20000 words and a pool of 2100 the limit is 11600, and the last stage
    // starts near 0.85 * 11600 = 9860.
    const size_t reserve = static_cast<size_t>(poolSize) * 4;
    const size_t startLimit = total > reserve ? total - reserve : 0;
    const size_t start =
        static_cast<size_t>(kRarestStart * t * t * static_cast<double>(startLimit));
    std::vector<int> picked;
    auto take = [&](size_t from, size_t to) {
        for (size_t i = from; i < to && static_cast<int>(picked.size()) < poolSize; ++i) {
            const VocabWord& word = vocabulary_[i];
            const int length = word.cells;
            if (length > longest || length < shortest) continue;
            if (useCount_[i] >= rules_.maxUses) continue;
            // With a gap of 50, a word used on stage 10 is skipped through stage 60 and offered
            // again on 61. For an unused word kNeverUsed makes the difference larger than a
            // million.
            if (stage - lastStage_[i] <= rules_.reuseGap) continue;
            picked.push_back(static_cast<int>(i));
        }
    };
    // Both passes fill the same list up to poolSize over ranges that do not overlap, so no index
    // is picked twice. The second pass counts up from index 0, so it adds the most common usable
    // words first.
    take(start, total);
    // Near the end of the vocabulary the pool is topped up from just before the start.
    if (static_cast<int>(picked.size()) < poolSize) take(0, start);
    return picked;
}

bool StageSequence::buildStage(int stage, WorkerPool& threads, BuiltStage* built,
                               std::string* error) {
    const std::vector<int> pool = candidatesFor(stage);
    std::vector<Placer::NumberedWord> words;
    std::vector<int> preference;
    words.reserve(pool.size());
    preference.reserve(pool.size());
    for (int index : pool) {
        words.push_back(
            {cells_[static_cast<size_t>(index)], cellNumbers_[static_cast<size_t>(index)].data()});
        preference.push_back(-rules_.usePenalty * useCount_[static_cast<size_t>(index)]);
    }
    const Placer placer =
        Placer::ofCells(letterNumbers_, words, std::move(preference), rules_.firstWord);
    Layout layout;
    const int side = boardSide(stage, rules_);
    if (!placer.place(side, Rng::mix(rules_.seed, static_cast<uint64_t>(stage)), rules_.placer,
                      threads, &layout)) {
        *error = "stage " + std::to_string(stage) + ": no board of at least " +
                 std::to_string(rules_.placer.minWords) + " words from " +
                 std::to_string(pool.size()) + " candidates";
        return false;
    }
    built->number = stage;
    built->vocabIndex.clear();
    for (PlacedWord& word : layout.words) {
        // The placer's index is a slot in pool, which is gone after this call, so it is replaced
        // by the word's position in vocabIndex. If the first two placed words have slots 17 and 4,
        // vocabIndex starts with pool[17], pool[4] and the words become 0 and 1.
        const int index = pool[static_cast<size_t>(word.word)];
        built->vocabIndex.push_back(index);
        word.word = static_cast<int>(built->vocabIndex.size()) - 1;
        ++useCount_[static_cast<size_t>(index)];
        lastStage_[static_cast<size_t>(index)] = stage;
    }
    built->layout = std::move(layout);
    return true;
}

bool StageSequence::build(std::vector<BuiltStage>* stages, std::string* error) {
    stages->clear();
    stages->reserve(static_cast<size_t>(rules_.stageCount));
    WorkerPool threads(std::min(rules_.placer.threads, std::max(1, rules_.placer.attempts)));
    for (int stage = 1; stage <= rules_.stageCount; ++stage) {
        BuiltStage built;
        if (!buildStage(stage, threads, &built, error)) return false;
        stages->push_back(std::move(built));
    }
    return true;
}

std::string StageSequence::stageFileText(const BuiltStage& stage) const {
    // Sorts a copy, so the layout keeps its order; word.word travels with each entry and still
    // finds its vocabulary index.
    std::vector<PlacedWord> order = stage.layout.words;
    std::stable_sort(order.begin(), order.end(), [](const PlacedWord& a, const PlacedWord& b) {
        if (a.dir != b.dir) return a.dir < b.dir;
        if (a.row != b.row) return a.row < b.row;
        return a.col < b.col;
    });
    const std::string head =
        std::to_string(stage.number) + "," + std::to_string(order.size()) + ",";
    const std::string side = std::to_string(stage.layout.side);
    std::string text;
    int number = 1;
    for (const PlacedWord& word : order) {
        const VocabWord& vocab =
            vocabulary_[static_cast<size_t>(stage.vocabIndex[static_cast<size_t>(word.word)])];
        text += head + std::to_string(word.col) + "," + std::to_string(word.row) + "," +
                std::to_string(word.dir) + "," + std::to_string(vocab.cells) + "," +
                std::to_string(number++) + "," + side + "," + std::to_string(vocab.key) + "\n";
    }
    return text;
}

}  // namespace stagegen

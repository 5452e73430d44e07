// Placing the words of one stage: candidate scores and attempts.
#include "tools/stagegen/Placer.h"

#include <algorithm>
#include <tuple>
#include <utility>

#include "tools/stagegen/Board.h"
#include "tools/stagegen/Rng.h"
#include "tools/stagegen/Vocabulary.h"
#include "tools/stagegen/WorkerPool.h"

namespace stagegen {

namespace {

// Score weights of a candidate placement: crossings first, then length, then a random
// preference drawn per attempt, so attempts explore different boards.
constexpr int kCrossingWeight = 1000;
constexpr int kLengthWeight = 40;
constexpr uint32_t kRandomPreferenceRange = 64;
// Density and crossings per word are both wanted; a crossing per word is worth about this
// much density when attempts are compared.
constexpr double kCrossingValue = 0.1;
// A well linked first word: links count up to this many, each worth this much score, so
// that among the well linked words the random preference decides.
constexpr long kMostLinks = 100;
constexpr long kLinkWeight = 8;

}  // namespace

Placer::Placer(const std::vector<std::string>& candidates, std::vector<int> preference,
               FirstWord firstWord)
    : Placer(NoWordsYet{}, std::move(preference), firstWord) {
    auto numbers = std::make_shared<LetterNumbers>();
    starts_.reserve(candidates.size() + 1);
    for (const std::string& word : candidates) {
        const std::u32string cells = stagegen::cellsOf(word);
        letters_.insert(letters_.end(), cells.begin(), cells.end());
        for (const char32_t cell : cells) cellNumbers_.push_back(numbers->number(cell));
        starts_.push_back(letters_.size());
    }
    numbers_ = std::move(numbers);
    index();
}

Placer Placer::ofCells(std::shared_ptr<const LetterNumbers> numbers,
                       const std::vector<NumberedWord>& words, std::vector<int> preference,
                       FirstWord firstWord) {
    Placer placer(NoWordsYet{}, std::move(preference), firstWord);
    placer.numbers_ = std::move(numbers);
    size_t total = 0;
    for (const NumberedWord& word : words) total += word.cells.size();
    placer.letters_.reserve(total);
    placer.cellNumbers_.reserve(total);
    placer.starts_.reserve(words.size() + 1);
    for (const NumberedWord& word : words) {
        placer.letters_.insert(placer.letters_.end(), word.cells.begin(), word.cells.end());
        placer.cellNumbers_.insert(placer.cellNumbers_.end(), word.numbers,
                                   word.numbers + word.cells.size());
        placer.starts_.push_back(placer.letters_.size());
    }
    placer.index();
    return placer;
}

void Placer::index() {
    const size_t count = candidateCount();
    preference_.resize(count, 0);
    // Counted, summed into starts, then filled in candidate order.
    const size_t letters = numbers_->size();
    firstOf_.assign(letters + 1, 0);
    for (const uint32_t number : cellNumbers_) ++firstOf_[number + 1];
    for (size_t n = 0; n < letters; ++n) firstOf_[n + 1] += firstOf_[n];
    occurrences_.resize(cellNumbers_.size());
    std::vector<uint32_t> next(firstOf_.begin(), firstOf_.end() - 1);
    for (size_t w = 0; w < count; ++w) {
        for (size_t k = starts_[w]; k < starts_[w + 1]; ++k) {
            occurrences_[next[cellNumbers_[k]]++] = {static_cast<int>(w),
                                                     static_cast<int>(k - starts_[w])};
        }
    }
    if (firstWord_ == FirstWord::kMostLinked) {
        links_.assign(count, 0);
        for (size_t w = 0; w < count; ++w) {
            const std::u32string_view word = wordCells(w);
            for (size_t i = 0; i < word.size(); ++i) {
                // A cell the word repeats links no more words than its first use.
                if (word.find(word[i]) != i) continue;
                const uint32_t number = cellNumbers_[starts_[w] + i];
                links_[w] += static_cast<int>(firstOf_[number + 1] - firstOf_[number]) - 1;
            }
        }
    }
}

// Half a crossing more per word makes up for 0.05 less density.
double Placer::quality(const Layout& layout) {
    return layout.figures.density(layout.side) + kCrossingValue * layout.crossingsPerWord();
}

// The working lists of one attempt. Each thread keeps its own from attempt to attempt and
// stage to stage, so the hot loop does not go through the allocator, which the threads
// would share.
struct Placer::Scratch {
    struct Candidate {
        PlacedWord at;
        int crossings;
        long value;
    };
    std::vector<int> score;
    std::vector<int> chance;
    std::vector<char> used;
    std::vector<Candidate> live;
    std::vector<std::pair<int, int>> fresh;
};

Layout Placer::placeOnce(int side, uint64_t seed) const {
    Scratch scratch;
    Layout layout;
    placeOnce(side, seed, scratch, &layout);
    return layout;
}

void Placer::placeOnce(int side, uint64_t seed, Scratch& scratch, Layout* out) const {
    Rng rng(seed);
    Board board(side);
    Layout& layout = *out;
    layout.side = board.side();
    layout.words.clear();
    layout.figures = {};
    const size_t count = candidateCount();
    std::vector<int>& score = scratch.score;
    std::vector<int>& chance = scratch.chance;
    score.resize(count);
    chance.resize(count);
    for (size_t w = 0; w < count; ++w) {
        chance[w] = static_cast<int>(rng.below(kRandomPreferenceRange));
        score[w] = preference_[w] + chance[w];
    }
    std::vector<char>& used = scratch.used;
    used.assign(count, 0);

    // First word: a long (or well linked) one, across the middle row, so the board can
    // grow both ways.
    auto firstValue = [&](size_t w) {
        const long length = lengthOf(w);
        // The best linked words are the hubs every board of such a script grows from, so
        // their earlier uses do not count against them here (they do for every other word).
        if (firstWord_ == FirstWord::kMostLinked) {
            return std::min<long>(links_[w], kMostLinks) * kLinkWeight + chance[w];
        }
        return length * kLengthWeight * 4 + score[w];
    };
    int first = -1;
    for (size_t w = 0; w < count; ++w) {
        const int length = lengthOf(w);
        if (length > board.side() || length < 2) continue;
        // A word that shares no cell with any other can never be crossed.
        if (firstWord_ == FirstWord::kMostLinked && links_[w] == 0) continue;
        if (first < 0 || firstValue(w) > firstValue(static_cast<size_t>(first))) {
            first = static_cast<int>(w);
        }
    }
    if (first < 0) return;
    {
        const int length = lengthOf(static_cast<size_t>(first));
        const int dir = static_cast<int>(rng.below(2));
        const int along = (board.side() - length) / 2;
        const int middle = board.side() / 2 - static_cast<int>(rng.below(2));
        const int col = dir == kAcross ? along : middle;
        const int row = dir == kAcross ? middle : along;
        layout.words.push_back({first, col, row, dir});
    }

    // Every placement that is allowed now and crosses at least one letter. Adding a word can
    // only forbid placements near it or add placements through its new letters, so the
    // list is kept up to date instead of searched afresh after every word.
    using Candidate = Scratch::Candidate;
    std::vector<Candidate>& live = scratch.live;
    live.clear();
    auto valueOf = [&](int word, int crossings) {
        return static_cast<long>(crossings) * kCrossingWeight +
               static_cast<long>(lengthOf(static_cast<size_t>(word))) * kLengthWeight +
               score[static_cast<size_t>(word)];
    };
    auto addThrough = [&](int x, int y, int dir) {
        uint32_t number = 0;
        if (!numbers_->find(board.letterAt(x, y), &number)) return;
        const Occurrence* const end = occurrences_.data() + firstOf_[number + 1];
        for (const Occurrence* at = occurrences_.data() + firstOf_[number]; at != end; ++at) {
            const Occurrence& occurrence = *at;
            if (used[static_cast<size_t>(occurrence.word)]) continue;
            const std::u32string_view word = wordCells(static_cast<size_t>(occurrence.word));
            const int col = dir == kAcross ? x - occurrence.index : x;
            const int row = dir == kDown ? y - occurrence.index : y;
            const int crossings = board.crossingsIfPlaced(word, col, row, dir);
            if (crossings < 1) continue;
            live.push_back(
                {{occurrence.word, col, row, dir}, crossings, valueOf(occurrence.word, crossings)});
        }
    };
    // Cells of a placed word that were empty before it.
    std::vector<std::pair<int, int>>& fresh = scratch.fresh;
    auto placeWord = [&](const PlacedWord& at) {
        const std::u32string_view word = wordCells(static_cast<size_t>(at.word));
        const int dx = at.dir == kAcross ? 1 : 0;
        const int dy = at.dir == kDown ? 1 : 0;
        fresh.clear();
        for (int k = 0; k < static_cast<int>(word.size()); ++k) {
            if (board.isEmpty(at.col + dx * k, at.row + dy * k)) {
                fresh.emplace_back(at.col + dx * k, at.row + dy * k);
            }
        }
        board.place(word, at.col, at.row, at.dir);
        used[static_cast<size_t>(at.word)] = 1;
        layout.words.push_back(at);

        const int lastCol = at.col + dx * (static_cast<int>(word.size()) - 1);
        const int lastRow = at.row + dy * (static_cast<int>(word.size()) - 1);
        size_t kept = 0;
        for (Candidate& candidate : live) {
            if (used[static_cast<size_t>(candidate.at.word)]) continue;
            const PlacedWord& p = candidate.at;
            const int length = lengthOf(static_cast<size_t>(p.word));
            const int pLastCol = p.col + (p.dir == kAcross ? length - 1 : 0);
            const int pLastRow = p.row + (p.dir == kDown ? length - 1 : 0);
            // Everything a placement's check looks at lies within one cell of it.
            const bool near = p.col - 1 <= lastCol && at.col <= pLastCol + 1 &&
                              p.row - 1 <= lastRow && at.row <= pLastRow + 1;
            if (near) {
                bool throughFresh = false;
                for (const auto& [x, y] : fresh) {
                    if (x >= p.col && x <= pLastCol && y >= p.row && y <= pLastRow) {
                        throughFresh = true;
                    }
                }
                // Those through the new letters are found again below.
                if (throughFresh) continue;
                const int crossings = board.crossingsIfPlaced(
                    wordCells(static_cast<size_t>(p.word)), p.col, p.row, p.dir);
                if (crossings < 1) continue;
                candidate.crossings = crossings;
                candidate.value = valueOf(p.word, crossings);
            }
            live[kept++] = candidate;
        }
        live.resize(kept);
        for (const auto& [x, y] : fresh) addThrough(x, y, 1 - at.dir);
    };

    const PlacedWord firstAt = layout.words.back();
    layout.words.pop_back();
    placeWord(firstAt);
    for (;;) {
        const Candidate* best = nullptr;
        for (const Candidate& candidate : live) {
            if (used[static_cast<size_t>(candidate.at.word)]) continue;
            if (best == nullptr || candidate.value > best->value ||
                (candidate.value == best->value &&
                 std::tie(candidate.at.word, candidate.at.col, candidate.at.row, candidate.at.dir) <
                     std::tie(best->at.word, best->at.col, best->at.row, best->at.dir))) {
                best = &candidate;
            }
        }
        if (best == nullptr) break;
        const PlacedWord at = best->at;
        layout.figures.crossings += best->crossings;
        placeWord(at);
    }
    layout.figures.letterCells = board.letterCells();
}

bool Placer::place(int side, uint64_t seed, const Options& options, Layout* layout) const {
    WorkerPool pool(std::min(options.threads, std::max(1, options.attempts)));
    return place(side, seed, options, pool, layout);
}

bool Placer::place(int side, uint64_t seed, const Options& options, WorkerPool& pool,
                   Layout* layout) const {
    const int attempts = std::max(1, options.attempts);
    std::vector<Layout> results(static_cast<size_t>(attempts));
    pool.run(attempts, [&](int attempt, int) {
        thread_local Scratch scratch;
        placeOnce(side, Rng::mix(seed, 0x5eed, static_cast<uint64_t>(attempt)), scratch,
                  &results[static_cast<size_t>(attempt)]);
    });
    int bestIndex = -1;
    for (int a = 0; a < attempts; ++a) {
        const Layout& candidate = results[static_cast<size_t>(a)];
        if (static_cast<int>(candidate.words.size()) < options.minWords) continue;
        if (bestIndex < 0 ||
            quality(candidate) > quality(results[static_cast<size_t>(bestIndex)])) {
            bestIndex = a;
        }
    }
    if (bestIndex < 0) return false;
    *layout = std::move(results[static_cast<size_t>(bestIndex)]);
    return true;
}

}  // namespace stagegen

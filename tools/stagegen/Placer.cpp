// Placing the words of one stage: candidate scores and attempts.
#include "tools/stagegen/Placer.h"

#include <algorithm>
#include <thread>
#include <tuple>
#include <utility>

#include "tools/stagegen/Board.h"
#include "tools/stagegen/Rng.h"
#include "tools/stagegen/Vocabulary.h"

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

Placer::Placer(std::vector<std::string> candidates, std::vector<int> preference,
               FirstWord firstWord)
    : candidates_(std::move(candidates)),
      preference_(std::move(preference)),
      firstWord_(firstWord) {
    preference_.resize(candidates_.size(), 0);
    cells_.reserve(candidates_.size());
    for (size_t w = 0; w < candidates_.size(); ++w) {
        cells_.push_back(cellsOf(candidates_[w]));
        const std::u32string& word = cells_.back();
        for (size_t i = 0; i < word.size(); ++i) {
            byLetter_[word[i]].push_back({static_cast<int>(w), static_cast<int>(i)});
        }
    }
    if (firstWord_ == FirstWord::kMostLinked) {
        links_.assign(candidates_.size(), 0);
        for (size_t w = 0; w < cells_.size(); ++w) {
            for (size_t i = 0; i < cells_[w].size(); ++i) {
                // A cell the word repeats links no more words than its first use.
                if (cells_[w].find(cells_[w][i]) != i) continue;
                links_[w] += static_cast<int>(byLetter_[cells_[w][i]].size()) - 1;
            }
        }
    }
}

double Placer::quality(const Layout& layout) {
    return layout.figures.density(layout.side) + kCrossingValue * layout.crossingsPerWord();
}

Layout Placer::placeOnce(int side, uint64_t seed) const {
    Rng rng(seed);
    Board board(side);
    Layout layout;
    layout.side = board.side();
    const size_t count = candidates_.size();
    std::vector<int> score(count);
    std::vector<int> chance(count);
    for (size_t w = 0; w < count; ++w) {
        chance[w] = static_cast<int>(rng.below(kRandomPreferenceRange));
        score[w] = preference_[w] + chance[w];
    }
    std::vector<char> used(count, 0);

    // First word: a long (or well linked) one, across the middle row, so the board can
    // grow both ways.
    auto firstValue = [&](size_t w) {
        const long length = static_cast<long>(cells_[w].size());
        // The best linked words are the hubs every board of such a script grows from, so
        // their earlier uses do not count against them here (they do for every other word).
        if (firstWord_ == FirstWord::kMostLinked) {
            return std::min<long>(links_[w], kMostLinks) * kLinkWeight + chance[w];
        }
        return length * kLengthWeight * 4 + score[w];
    };
    int first = -1;
    for (size_t w = 0; w < count; ++w) {
        const int length = static_cast<int>(cells_[w].size());
        if (length > board.side() || length < 2) continue;
        // A word that shares no cell with any other can never be crossed.
        if (firstWord_ == FirstWord::kMostLinked && links_[w] == 0) continue;
        if (first < 0 || firstValue(w) > firstValue(static_cast<size_t>(first))) {
            first = static_cast<int>(w);
        }
    }
    if (first < 0) return layout;
    {
        const int length = static_cast<int>(cells_[first].size());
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
    struct Candidate {
        PlacedWord at;
        int crossings;
        long value;
    };
    std::vector<Candidate> live;
    auto valueOf = [&](int word, int crossings) {
        return static_cast<long>(crossings) * kCrossingWeight +
               static_cast<long>(cells_[static_cast<size_t>(word)].size()) * kLengthWeight +
               score[static_cast<size_t>(word)];
    };
    auto addThrough = [&](int x, int y, int dir) {
        const auto found = byLetter_.find(board.letterAt(x, y));
        if (found == byLetter_.end()) return;
        for (const Occurrence& occurrence : found->second) {
            if (used[static_cast<size_t>(occurrence.word)]) continue;
            const std::u32string& word = cells_[static_cast<size_t>(occurrence.word)];
            const int col = dir == kAcross ? x - occurrence.index : x;
            const int row = dir == kDown ? y - occurrence.index : y;
            const int crossings = board.crossingsIfPlaced(word, col, row, dir);
            if (crossings < 1) continue;
            live.push_back(
                {{occurrence.word, col, row, dir}, crossings, valueOf(occurrence.word, crossings)});
        }
    };
    // Cells of a placed word that were empty before it.
    std::vector<std::pair<int, int>> fresh;
    auto placeWord = [&](const PlacedWord& at) {
        const std::u32string& word = cells_[static_cast<size_t>(at.word)];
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
            const int length = static_cast<int>(cells_[static_cast<size_t>(p.word)].size());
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
                const int crossings = board.crossingsIfPlaced(cells_[static_cast<size_t>(p.word)],
                                                              p.col, p.row, p.dir);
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
    return layout;
}

bool Placer::place(int side, uint64_t seed, const Options& options, Layout* layout) const {
    const int attempts = std::max(1, options.attempts);
    std::vector<Layout> results(static_cast<size_t>(attempts));
    auto run = [&](int worker, int workers) {
        for (int a = worker; a < attempts; a += workers) {
            results[static_cast<size_t>(a)] =
                placeOnce(side, Rng::mix(seed, 0x5eed, static_cast<uint64_t>(a)));
        }
    };
    const int workers = std::max(1, std::min(options.threads, attempts));
    if (workers == 1) {
        run(0, 1);
    } else {
        std::vector<std::thread> threads;
        for (int t = 1; t < workers; ++t) threads.emplace_back(run, t, workers);
        run(0, workers);
        for (std::thread& thread : threads) thread.join();
    }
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

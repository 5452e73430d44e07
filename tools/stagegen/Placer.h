// Placer: lays a stage's words on a board, and the figures of the result.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace stagegen {

class WorkerPool;

// Board letters numbered 0, 1, 2, ... in the order they were first seen. A stage's placer
// groups where each letter occurs by its number, with no map to build per stage; a run of
// stages numbers its vocabulary's letters once.
class LetterNumbers {
  public:
    // The number of `letter`, numbering it if it has none yet.
    uint32_t number(char32_t letter) {
        return numbers_.try_emplace(letter, static_cast<uint32_t>(numbers_.size())).first->second;
    }
    // False for a letter never numbered.
    bool find(char32_t letter, uint32_t* number) const {
        const auto found = numbers_.find(letter);
        if (found == numbers_.end()) return false;
        *number = found->second;
        return true;
    }
    size_t size() const { return numbers_.size(); }

  private:
    std::unordered_map<char32_t, uint32_t> numbers_;
};

struct PlacedWord {
    int word = 0;  // index into the candidate list given to the placer
    int col = 0;
    int row = 0;
    int dir = 0;
};

// What a finished board measures.
struct LayoutFigures {
    int letterCells = 0;
    int crossings = 0;  // cells shared by an across and a down word
    double density(int side) const {
        return side > 0 ? static_cast<double>(letterCells) / (side * side) : 0.0;
    }
};

struct Layout {
    int side = 0;
    std::vector<PlacedWord> words;  // in the order they were placed
    LayoutFigures figures;
    // Crossings counted once for each of the two words that share the cell, per word.
    double crossingsPerWord() const {
        return words.empty() ? 0.0 : 2.0 * figures.crossings / static_cast<double>(words.size());
    }
};

// Lays words out on one square board: a first long word across the middle, then, again and
// again, the candidate placement crossing the most letters already on the board (longer
// words win ties, then a per-attempt random preference). Several attempts run with seeds
// drawn from the stage's seed and the attempt's number; the best board by density and
// crossings is kept, ties to the lowest attempt, so the result does not depend on how many
// threads ran the attempts or in which order they finished.
class Placer {
  public:
    struct Options {
        int attempts = 8;
        int threads = 1;
        int minWords = 2;  // a board of fewer words is a failed attempt
    };

    // How the first word is chosen. An alphabet's long words always share letters with
    // many others; in Hangul or Han script a long word may share none, so there the first
    // word is the one whose cells occur most in the other candidates.
    enum class FirstWord { kLongest, kMostLinked };

    // `candidates`: distinct words in UTF-8, one board cell per code point; `preference`
    // (same length, may be empty) is added to a word's score, e.g. to spread use over the
    // vocabulary.
    Placer(const std::vector<std::string>& candidates, std::vector<int> preference,
           FirstWord firstWord = FirstWord::kLongest);
    // A word already split into board cells, with the number of each cell's letter.
    struct NumberedWord {
        std::u32string_view cells;
        const uint32_t* numbers;  // cells.size() of them
    };
    // The same from numbered words (they are copied); `numbers` numbered every letter of
    // them and must not change while the placer lives.
    static Placer ofCells(std::shared_ptr<const LetterNumbers> numbers,
                          const std::vector<NumberedWord>& words, std::vector<int> preference,
                          FirstWord firstWord = FirstWord::kLongest);

    // False when no attempt gave a board of at least `minWords` words. Runs the attempts
    // on `options.threads` threads started for this call.
    bool place(int side, uint64_t seed, const Options& options, Layout* layout) const;
    // The same on the threads of `pool`; `options.threads` is not looked at.
    bool place(int side, uint64_t seed, const Options& options, WorkerPool& pool,
               Layout* layout) const;
    // One attempt, no threads.
    Layout placeOnce(int side, uint64_t seed) const;

    size_t candidateCount() const { return starts_.size() - 1; }
    // How a layout ranks against another; higher is better.
    static double quality(const Layout& layout);

  private:
    struct Occurrence {
        int word;
        int index;
    };
    struct Scratch;
    struct NoWordsYet {};
    Placer(NoWordsYet, std::vector<int> preference, FirstWord firstWord)
        : preference_(std::move(preference)), firstWord_(firstWord) {}
    void index();
    std::u32string_view wordCells(size_t word) const {
        return {letters_.data() + starts_[word], starts_[word + 1] - starts_[word]};
    }
    int lengthOf(size_t word) const { return static_cast<int>(starts_[word + 1] - starts_[word]); }
    void placeOnce(int side, uint64_t seed, Scratch& scratch, Layout* layout) const;

    // The candidates' cells end to end: word w is letters_[starts_[w], starts_[w + 1]).
    // One block keeps the attempts' hot loop in few cache lines. cellNumbers_ holds the
    // number of each cell's letter.
    std::vector<char32_t> letters_;
    std::vector<uint32_t> cellNumbers_;
    std::vector<size_t> starts_{0};
    std::shared_ptr<const LetterNumbers> numbers_;
    std::vector<int> preference_;
    FirstWord firstWord_;
    std::vector<int> links_;  // per candidate, for kMostLinked: other words sharing a cell
    // Where each letter occurs in the candidates, in candidate order: the letter numbered n
    // at occurrences_[firstOf_[n], firstOf_[n + 1]). Kana, Hangul and Han scripts have
    // thousands of letters, so letters are numbered rather than looked up in an alphabet.
    std::vector<uint32_t> firstOf_;
    std::vector<Occurrence> occurrences_;
};

}  // namespace stagegen

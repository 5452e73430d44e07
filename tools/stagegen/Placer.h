// Placer: lays a stage's words on a board, and the figures of the result.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace stagegen {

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
// words win ties, then a per-attempt random preference). Several attempts run with their
// own seeds; the best board by density and crossings is kept, ties to the lowest attempt,
// so the result does not depend on how many threads ran the attempts.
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
    Placer(std::vector<std::string> candidates, std::vector<int> preference,
           FirstWord firstWord = FirstWord::kLongest);

    // False when no attempt gave a board of at least `minWords` words.
    bool place(int side, uint64_t seed, const Options& options, Layout* layout) const;
    // One attempt, no threads.
    Layout placeOnce(int side, uint64_t seed) const;

    const std::vector<std::string>& candidates() const { return candidates_; }
    // How a layout ranks against another; higher is better.
    static double quality(const Layout& layout);

  private:
    struct Occurrence {
        int word;
        int index;
    };
    std::vector<std::string> candidates_;
    std::vector<std::u32string> cells_;  // the candidates as board cells
    std::vector<int> preference_;
    FirstWord firstWord_;
    std::vector<int> links_;  // per candidate, for kMostLinked: other words sharing a cell
    // Where each letter occurs in the candidates. Kana, Hangul and Han scripts have
    // thousands of letters, so this is a map rather than a table of the alphabet.
    std::unordered_map<char32_t, std::vector<Occurrence>> byLetter_;
};

}  // namespace stagegen

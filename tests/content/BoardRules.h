// An independent reading of the board rules, for the builder tests and the shipped stages.
#pragma once

#include <algorithm>
#include <numeric>
#include <set>
#include <string>
#include <vector>

#include "data/Utf8.h"

// An independent reading of the board rules, shared by the builder tests and the check of
// the shipped stages: it looks only at where the letters of the words land, not at how the
// builder decided to put them there.
namespace contenttest {

// col and row are the cell of the first letter, counted from 0; the word runs on to higher columns
// or higher rows from there.
struct WordOnBoard {
    int col = 0;
    int row = 0;
    int dir = 0;       // 0 across, 1 down
    std::string text;  // UTF-8; each code point takes one cell
};

// A cell shared by two words is one letter cell and one crossing. Words of 5 and 4 letters that
// cross once give 8 letter cells and 1 crossing.
struct BoardFigures {
    int letterCells = 0;
    int crossings = 0;
};

// Works in two passes. The first lays every word on a grid and stops with what it found if any
// word is misplaced; the second checks contact, crossings and connection on a grid known to be
// consistent. An empty result means no rule is broken. The figures are filled only when the second
// pass is reached, even if that pass finds faults.
inline std::vector<std::string> boardViolations(int side, const std::vector<WordOnBoard>& words,
                                                BoardFigures* figures = nullptr) {
    std::vector<std::string> faults;
    constexpr int kMaxSide = 15;
    // The grids have a fixed size, so the side is checked before anything is indexed. Sides of 0
    // or 16 end here.
    if (side < 1 || side > kMaxSide) return {"board side " + std::to_string(side)};
    uint32_t letter[kMaxSide][kMaxSide] = {};
    // The number of the word through each cell, one slot for across and one for down. It is filled
    // with -1 because 0 is a valid word number.
    int owner[kMaxSide][kMaxSide][2];
    for (auto& column : owner) {
        for (auto& cell : column) cell[0] = cell[1] = -1;
    }
    // Must be asked before a cell is read, as the arrays have no bounds check of their own.
    auto on = [side](int x, int y) { return x >= 0 && y >= 0 && x < side && y < side; };
    std::set<std::string> seen;
    std::vector<std::vector<uint32_t>> cells;
    // Decoded once so that lengths are in cells, not bytes: a Korean word of two syllables is six
    // bytes but takes two cells.
    for (const WordOnBoard& word : words) cells.push_back(utf8::decode(word.text));
    for (size_t w = 0; w < words.size(); ++w) {
        const WordOnBoard& word = words[w];
        const std::string name = "word " + std::to_string(w) + " " + word.text;
        if (cells[w].size() < 2) faults.push_back(name + ": too short");
        if (!seen.insert(word.text).second) faults.push_back(name + ": appears twice");
        if (word.dir != 0 && word.dir != 1) {
            faults.push_back(name + ": direction " + std::to_string(word.dir));
            // The word is not laid down at all, because its direction is used as an index into
            // owner.
            continue;
        }
        const int dx = word.dir == 0 ? 1 : 0;
        const int dy = word.dir == 1 ? 1 : 0;
        const int length = static_cast<int>(cells[w].size());
        for (int k = 0; k < length; ++k) {
            const int x = word.col + dx * k;
            const int y = word.row + dy * k;
            if (!on(x, y)) {
                faults.push_back(name + ": leaves the board");
                // One report per word is enough, and nothing is written outside the grid.
                break;
            }
            const uint32_t c = cells[w][static_cast<size_t>(k)];
            // A crossing is allowed only where both words have the same letter. CAT across from
            // 0,0 can be crossed at 1,0 only by a word with an A there.
            if (letter[x][y] != 0 && letter[x][y] != c) {
                faults.push_back(name + ": disagrees with a crossing word at " + std::to_string(x) +
                                 "," + std::to_string(y));
            }
            letter[x][y] = c;
            // CAT and CATS on the same row would agree in every letter, so the comparison above
            // cannot catch them; sharing a direction in one cell does.
            if (owner[x][y][word.dir] >= 0) {
                faults.push_back(name + ": second word in the same direction through a cell");
            }
            owner[x][y][word.dir] = static_cast<int>(w);
        }
    }
    // The checks below index the grids without asking again whether a word's own cells are on the
    // board, so they may run only after a first pass without faults.
    if (!faults.empty()) return faults;

    // Words touch only where they cross.
    std::vector<int> group(words.size());
    // Each word starts as a group of its own. Groups are joined at crossings, and at the end every
    // word must be in the group of word 0.
    std::iota(group.begin(), group.end(), 0);
    // Follows the links up to the word that stands for the group, which is the one linked to
    // itself.
    auto find = [&group](int w) {
        while (group[static_cast<size_t>(w)] != w) w = group[static_cast<size_t>(w)];
        return w;
    };
    std::vector<int> crossingsOf(words.size(), 0);
    for (size_t w = 0; w < words.size(); ++w) {
        const WordOnBoard& word = words[w];
        const std::string name = "word " + std::to_string(w) + " " + word.text;
        const int dx = word.dir == 0 ? 1 : 0;
        const int dy = word.dir == 1 ? 1 : 0;
        const int length = static_cast<int>(cells[w].size());
        // The cells just before the first letter and just after the last. An across word at column
        // 2 with three letters covers 2 to 4, so columns 1 and 5 must be empty or off the board.
        const int bx = word.col - dx, by = word.row - dy;
        const int ax = word.col + dx * length, ay = word.row + dy * length;
        if ((on(bx, by) && letter[bx][by] != 0) || (on(ax, ay) && letter[ax][ay] != 0)) {
            faults.push_back(name + ": runs into another word");
        }
        for (int k = 0; k < length; ++k) {
            const int x = word.col + dx * k;
            const int y = word.row + dy * k;
            // 1 - dir is the other direction, so this is the crossing word at the cell, or -1.
            const int other = owner[x][y][1 - word.dir];
            if (other >= 0) {
                ++crossingsOf[w];
                // The representative is relinked, not the word itself, so everything already
                // joined to this word comes along.
                group[static_cast<size_t>(find(static_cast<int>(w)))] = find(other);
                // At a crossing the neighbours to the sides belong to the crossing word, so they
                // must not be reported as contact.
                continue;
            }
            for (int side_step : {-1, 1}) {
                // dx and dy change places to step sideways: for an across word this gives the
                // cells above and below, for a down word those left and right.
                const int nx = x + dy * side_step;
                const int ny = y + dx * side_step;
                if (on(nx, ny) && letter[nx][ny] != 0) {
                    faults.push_back(name + ": lies beside another word at " + std::to_string(x) +
                                     "," + std::to_string(y));
                }
            }
        }
        // A single word on a board has nothing to cross, so it is excused.
        if (crossingsOf[w] == 0 && words.size() > 1) faults.push_back(name + ": crosses no word");
    }
    // Crossing some word is not enough: two pairs that each cross between themselves pass the
    // check above but form two islands, and the second is reported here.
    for (size_t w = 1; w < words.size(); ++w) {
        if (find(static_cast<int>(w)) != find(0)) {
            faults.push_back("word " + std::to_string(w) + " " + words[w].text +
                             ": not connected to the first word");
        }
    }
    if (figures != nullptr) {
        figures->letterCells = 0;
        figures->crossings = 0;
        for (int x = 0; x < side; ++x) {
            for (int y = 0; y < side; ++y) {
                if (letter[x][y] != 0) ++figures->letterCells;
                if (owner[x][y][0] >= 0 && owner[x][y][1] >= 0) ++figures->crossings;
            }
        }
    }
    return faults;
}

}  // namespace contenttest

// Board: a square board under construction that keeps the board rules.
#pragma once

#include <cstdint>
#include <string_view>

namespace stagegen {

constexpr int kAcross = 0;  // the column grows
constexpr int kDown = 1;    // the row grows

// A square board under construction. Every placement keeps the board's rules: letters agree
// where words cross, a cell carries at most one across and one down word, and words touch
// only where they cross (the cells before the first and after the last letter stay empty,
// and no letter of a new word has a neighbour beside it unless that cell is a crossing).
class Board {
  public:
    static constexpr int kMaxSide = 15;
    static constexpr int kCannotPlace = -1;

    explicit Board(int side);
    int side() const { return side_; }

    // Number of existing letters the word would cross, or kCannotPlace when it would leave
    // the board or break a rule. A word is a string of cells, one code point each.
    int crossingsIfPlaced(std::u32string_view word, int col, int row, int dir) const;
    // Writes the word; only call it after crossingsIfPlaced allowed it.
    void place(std::u32string_view word, int col, int row, int dir);

    char32_t letterAt(int col, int row) const { return letters_[col][row]; }
    // Bit 1 << kAcross and bit 1 << kDown: which directions already pass through the cell.
    uint8_t directionsAt(int col, int row) const { return directions_[col][row]; }
    bool isEmpty(int col, int row) const { return letters_[col][row] == 0; }
    int letterCells() const { return letterCells_; }

  private:
    bool onBoard(int col, int row) const {
        return col >= 0 && row >= 0 && col < side_ && row < side_;
    }
    bool emptyOrOff(int col, int row) const { return !onBoard(col, row) || isEmpty(col, row); }

    int side_;
    int letterCells_ = 0;
    char32_t letters_[kMaxSide][kMaxSide] = {};
    uint8_t directions_[kMaxSide][kMaxSide] = {};
};

}  // namespace stagegen

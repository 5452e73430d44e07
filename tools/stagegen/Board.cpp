// The board under construction: placing words and checking the rules.
#include "tools/stagegen/Board.h"

namespace stagegen {

Board::Board(int side) : side_(side < 1 ? 1 : (side > kMaxSide ? kMaxSide : side)) {}

int Board::crossingsIfPlaced(std::u32string_view word, int col, int row, int dir) const {
    const int length = static_cast<int>(word.size());
    if (length == 0 || (dir != kAcross && dir != kDown)) return kCannotPlace;
    const int dx = dir == kAcross ? 1 : 0;
    const int dy = dir == kDown ? 1 : 0;
    if (!onBoard(col, row) || !onBoard(col + dx * (length - 1), row + dy * (length - 1))) {
        return kCannotPlace;
    }
    // The word must not run on into a letter before its start or after its end.
    if (!emptyOrOff(col - dx, row - dy) || !emptyOrOff(col + dx * length, row + dy * length)) {
        return kCannotPlace;
    }
    const uint8_t ownBit = static_cast<uint8_t>(1 << dir);
    int crossings = 0;
    for (int k = 0; k < length; ++k) {
        const int x = col + dx * k;
        const int y = row + dy * k;
        const char32_t existing = letters_[x][y];
        if (existing != 0) {
            if (existing != word[static_cast<size_t>(k)] || (directions_[x][y] & ownBit) != 0) {
                return kCannotPlace;
            }
            ++crossings;
        } else if (!emptyOrOff(x - dy, y - dx) || !emptyOrOff(x + dy, y + dx)) {
            // A new letter beside another word's letter would make the two words touch.
            return kCannotPlace;
        }
    }
    return crossings;
}

void Board::place(std::u32string_view word, int col, int row, int dir) {
    const int dx = dir == kAcross ? 1 : 0;
    const int dy = dir == kDown ? 1 : 0;
    for (size_t k = 0; k < word.size(); ++k) {
        const int x = col + dx * static_cast<int>(k);
        const int y = row + dy * static_cast<int>(k);
        if (letters_[x][y] == 0) ++letterCells_;
        letters_[x][y] = word[k];
        directions_[x][y] = static_cast<uint8_t>(directions_[x][y] | (1 << dir));
    }
}

}  // namespace stagegen

// Word placements: their order and whether one fits the board.
#include "data/MapData.h"

// Orders word placements by direction alone and checks them against a square board.
bool Compare(const MapData& a, const MapData& b) {
    return a.dir < b.dir;
}

bool Compare_(const MapData& a, const MapData& b) {
    return a.dir > b.dir;
}

bool placementFitsBoard(int col, int row, int dir, int len, int boardSize) {
    if (boardSize < 1 || boardSize > kAnswerGridSize) return false;
    if (len < 0) return false;
    const auto inside = [boardSize](int64_t v) { return v >= 0 && v < boardSize; };
    if (!inside(col) || !inside(row)) return false;
    if (len == 0) return true;
    // Widened so that col + last cannot overflow: on a board of 10, column 7 with 3 letters ends
    // at 9 and fits, with 4 letters at 10 and does not.
    const int64_t last = static_cast<int64_t>(len) - 1;
    if (dir == kDirAcross) return inside(col + last);
    if (dir == kDirDown) return inside(row + last);
    return true;
}

// MapData: one word placement of a stage, and the solution grid's side.
#pragma once

#include <cstdint>

// Side of the solution grid: no board may be larger, and no placement may leave it.
constexpr int kAnswerGridSize = 15;

// One word placement of a stage. The play scene reads `col`, `row`, `dir`, `len` and
// `wordKey`; the other fields only travel with the stage files.
struct MapData {
    uint8_t col = 0;     // column of the first letter, 0 = left
    uint8_t row = 0;     // row of the first letter, 0 = top
    uint8_t noLow = 0;   // low byte of the placement number
    uint8_t dir = 0;     // kDirAcross or kDirDown
    uint8_t len = 0;     // letters (code points), not bytes
    uint8_t noHigh = 0;  // byte 5 of a packed placement record
    int32_t no = 0;      // placement number
    int32_t spare = 0;
    int32_t wordKey = 0;  // key of the word in the word database
};

constexpr int kDirAcross = 0;  // the column grows
constexpr int kDirDown = 1;    // the row grows

// Sorting predicates of the play scene: across words first, or down words first.
bool Compare(const MapData& a, const MapData& b);
bool Compare_(const MapData& a, const MapData& b);

// True when every cell of a word of `len` letters from (col, row) in direction `dir` lies on
// a square board of `boardSize` cells, which must itself fit the solution grid. A direction
// other than across or down keeps every letter on the first cell, so only that cell counts.
bool placementFitsBoard(int col, int row, int dir, int len, int boardSize);

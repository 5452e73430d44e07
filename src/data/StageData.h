// StageData: the stage being played, its header and its word placements.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "data/MapData.h"

// The stage being played: its header and its word placements in file order.
class StageData {
  public:
    // Layout of the packed form.
    static constexpr size_t kHeaderBytes = 20;
    static constexpr size_t kPlacementBytes = 8;
    static constexpr size_t kBlockHeaderBytes = 8;
    static constexpr size_t kBlockOffsetBytes = 4;

    int32_t stageNum = 0;
    int32_t reserved = 0;
    int32_t boardSize = 0;
    int32_t wordCount = 0;
    int32_t extra[4] = {0, 0, 0, 0};
    std::vector<MapData> words;

    // Header values to 0 and no placements.
    void init();
    void initStage();
    // Placements only.
    void clearStageData();

    // Fills the record from one packed stage of `size` bytes. A buffer too short for the
    // header or for the placements it announces, or a board that does not fit the solution
    // grid, leaves the record untouched and returns false; placements that leave the board
    // are dropped with a log line. Nothing past `size` bytes is read.
    bool setStageDataByteOne(const unsigned char* bytes, size_t size);
    // Picks stage `index` of a packed multi-stage block of `size` bytes and reads it as above.
    // An index that is negative or not below the block's stage count, or an offset that
    // points outside the block, leaves the record untouched and returns false.
    bool setStageDataByte(const unsigned char* pack, size_t size, int index);
};

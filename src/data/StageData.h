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
    // Most placements a board can hold: one across and one down word starting on every cell
    // of the largest grid. A packed stage announcing more is not a stage.
    static constexpr int32_t kMaxPackedWords = 2 * kAnswerGridSize * kAnswerGridSize;
    // Bytes of the largest packed stage.
    static constexpr size_t kMaxPackedStageBytes =
        kHeaderBytes + kPlacementBytes * static_cast<size_t>(kMaxPackedWords);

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

    // Forms for callers that hold the packed bytes without their length. They trust the
    // buffer to hold what its header announces, so they read at most one stage's header and
    // placements (or a block's offset table and one stage behind it), and no more than the
    // largest stage or block could span: a word count beyond kMaxPackedWords, a block of more
    // stages than the game has or a negative or oversized offset leaves the record untouched,
    // logs and returns false. Otherwise they behave as the sized forms given that length.
    bool setStageDataByteOne(const unsigned char* bytes);
    bool setStageDataByte(const unsigned char* pack, int index);
};

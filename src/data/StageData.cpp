// The stage being played: reading it from the packed stage form.
#include "data/StageData.h"

#include "data/ByteUtils.h"
#include "engine/core/Log.h"

void StageData::init() {
    stageNum = 0;
    reserved = 0;
    boardSize = 0;
    wordCount = 0;
    for (int32_t& value : extra) value = 0;
    words.clear();
}

void StageData::initStage() {
    init();
}

void StageData::clearStageData() {
    words.clear();
}

bool StageData::setStageDataByteOne(const unsigned char* bytes, size_t size) {
    if (bytes == nullptr || size < kHeaderBytes) {
        lge::log("stage: packed stage of %zu bytes is shorter than its header", size);
        return false;
    }
    const int32_t newStageNum = bytesToInt(bytes, 4);
    const int32_t newReserved = bytesToInt(bytes + 4, 4);
    const int32_t newBoardSize = bytesToInt(bytes + 8, 4);
    const int32_t count = bytesToInt(bytes + 12, 4);
    const size_t placements = count < 1 ? 0 : static_cast<size_t>(count);
    if (placements > (size - kHeaderBytes) / kPlacementBytes) {
        lge::log("stage: packed stage %d announces %d words but holds %zu bytes", newStageNum,
                 count, size);
        return false;
    }
    if (newBoardSize < 1 || newBoardSize > kAnswerGridSize) {
        lge::log("stage: packed stage %d has board size %d", newStageNum, newBoardSize);
        return false;
    }

    stageNum = newStageNum;
    reserved = newReserved;
    boardSize = newBoardSize;
    wordCount = count;
    for (int i = 0; i < 4; ++i) extra[i] = bytes[16 + i];
    words.clear();
    for (size_t i = 0; i < placements; ++i) {
        const unsigned char* record = bytes + kHeaderBytes + i * kPlacementBytes;
        MapData placement;
        placement.col = record[0];
        placement.row = record[1];
        placement.dir = record[2];
        placement.len = record[3];
        placement.no = bytesToInt(record + 4, 4);
        placement.noHigh = record[5];
        if (!placementFitsBoard(placement.col, placement.row, placement.dir, placement.len,
                                boardSize)) {
            lge::log("stage: packed stage %d word %zu leaves the %dx%d board; dropped", stageNum, i,
                     boardSize, boardSize);
            continue;
        }
        words.push_back(placement);
    }
    // Callers walk `wordCount` placements; never let it promise more than there are.
    if (wordCount > static_cast<int32_t>(words.size())) {
        wordCount = static_cast<int32_t>(words.size());
    }
    return true;
}

bool StageData::setStageDataByte(const unsigned char* pack, size_t size, int index) {
    if (pack == nullptr || size < kBlockHeaderBytes) return false;
    const int32_t count = bytesToInt(pack, 4);
    if (index < 0 || index >= count) return false;
    const size_t tableEnd =
        kBlockHeaderBytes + kBlockOffsetBytes * static_cast<size_t>(count);  // count > index >= 0
    if (tableEnd > size) {
        lge::log("stage: packed block of %zu bytes is too short for %d offsets", size, count);
        return false;
    }
    const int32_t offset = bytesToInt(pack + kBlockHeaderBytes + kBlockOffsetBytes * index, 4);
    if (offset < 0 || static_cast<size_t>(offset) > size - tableEnd) {
        lge::log("stage: packed block offset %d of stage %d is outside the block", offset, index);
        return false;
    }
    const size_t start = tableEnd + static_cast<size_t>(offset);
    return setStageDataByteOne(pack + start, size - start);
}

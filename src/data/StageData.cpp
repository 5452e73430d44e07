// The stage being played: reading it from the packed stage form.
#include "data/StageData.h"

#include "data/ByteUtils.h"
#include "data/StageSolver.h"
#include "engine/core/Log.h"

// Turns a packed stage, alone or picked out of a multi-stage block, into the header fields and
// `words` of one StageData record. The sized setStageDataByteOne does the decoding; the block
// forms only work out where a stage starts, and the forms without a size first derive one from the
// announced counts. Checks run on local copies before the first member is written, so a refused
// stage cannot mix with the one already held.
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

// The header fields survive this call, so `wordCount` can be non-zero while `words` is empty; use
// init() to reset both.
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
    // A zero or negative count means no placements. Clamping before the cast matters, as -1 would
    // otherwise become a huge size_t.
    const size_t placements = count < 1 ? 0 : static_cast<size_t>(count);
    // Dividing the room left avoids the overflow a multiplication could bring. With 44 bytes, (44
    // - 20) / 8 gives room for 3 placements, so an announced 4 is refused. The subtraction cannot
    // wrap because the header length was checked first.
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
    // Keeps the announced count, even a negative one. Dropped placements do not lower it, so loops
    // over the placements must go by `words.size()`.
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
    return true;
}

bool StageData::setStageDataByte(const unsigned char* pack, size_t size, int index) {
    if (pack == nullptr || size < kBlockHeaderBytes) return false;
    const int32_t count = bytesToInt(pack, 4);
    if (index < 0 || index >= count) return false;
    // Offsets count from the end of the offset table, not from the start of the block. For 3
    // stages the table ends at 8 + 3 * 4 = 20; stage 1 has its offset at byte 12, and an offset of
    // 100 there means the stage starts at byte 120.
    const size_t tableEnd =
        kBlockHeaderBytes + kBlockOffsetBytes * static_cast<size_t>(count);  // count > index >= 0
    if (tableEnd > size) {
        lge::log("stage: packed block of %zu bytes is too short for %d offsets", size, count);
        return false;
    }
    const int32_t offset = bytesToInt(pack + kBlockHeaderBytes + kBlockOffsetBytes * index, 4);
    // The table check above keeps `size - tableEnd` from wrapping. An offset equal to that
    // difference passes here but leaves 0 bytes, which setStageDataByteOne refuses as shorter than
    // a header.
    if (offset < 0 || static_cast<size_t>(offset) > size - tableEnd) {
        lge::log("stage: packed block offset %d of stage %d is outside the block", offset, index);
        return false;
    }
    const size_t start = tableEnd + static_cast<size_t>(offset);
    // Hands over the whole rest of the block, not just this stage's bytes; the stage's own word
    // count decides how much of it is read.
    return setStageDataByteOne(pack + start, size - start);
}

bool StageData::setStageDataByteOne(const unsigned char* bytes) {
    if (bytes == nullptr) {
        lge::log("stage: no packed stage to read");
        return false;
    }
    const int32_t count = bytesToInt(bytes + 12, 4);
    // Must come before the length is computed, since that length is taken from the count itself
    // and so cannot expose an oversized one.
    if (count > kMaxPackedWords) {
        lge::log("stage: packed stage %d announces %d words, more than any board holds",
                 bytesToInt(bytes, 4), count);
        return false;
    }
    const size_t placements = count < 1 ? 0 : static_cast<size_t>(count);
    // A count of 5 gives 20 + 5 * 8 = 60 bytes, exactly what the sized form asks for, so its
    // length check passes and its board checks still apply.
    return setStageDataByteOne(bytes, kHeaderBytes + kPlacementBytes * placements);
}

bool StageData::setStageDataByte(const unsigned char* pack, int index) {
    if (pack == nullptr) {
        lge::log("stage: no packed block to read");
        return false;
    }
    const int32_t count = bytesToInt(pack, 4);
    // Passing this test also proves `count` is at least 1, which the `count - 1` below relies on.
    if (index < 0 || index >= count) return false;
    if (count > StageSolver::kStageCount) {
        lge::log("stage: packed block announces %d stages, more than the game has", count);
        return false;
    }
    const int32_t offset = bytesToInt(pack + kBlockHeaderBytes + kBlockOffsetBytes * index, 4);
    // Every stage before this one could at most be as long as the largest stage.
    const size_t furthest = kMaxPackedStageBytes * static_cast<size_t>(count - 1);
    if (offset < 0 || static_cast<size_t>(offset) > furthest) {
        lge::log("stage: packed block offset %d of stage %d is outside any block", offset, index);
        return false;
    }
    const size_t start =
        kBlockHeaderBytes + kBlockOffsetBytes * static_cast<size_t>(count) + offset;
    return setStageDataByteOne(pack + start);
}

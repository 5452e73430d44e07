// RunReport: the figures of a run of stages.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "tools/stagegen/StageSequence.h"

namespace stagegen {

// The figures of a run of stages, as printed after every run.
struct RunReport {
    int stages = 0;
    double seconds = 0.0;
    double meanDensity = 0.0;
    double meanDensitySmallest = 0.0;  // over the stages on the smallest board
    int smallestSide = 0;
    double crossingsPerWord = 0.0;  // over every placed word of the run
    double wordsPerStage = 0.0;
    int fewestWords = 0;
    int mostWords = 0;
    std::string mostUsedWord;
    int mostUsedCount = 0;
    int shortestReuseGap = 0;  // fewest stages between two uses of a word; 0 if none reused
    std::vector<std::pair<int, double>> densityBySide;  // (side, mean density)

    static RunReport measure(const std::vector<BuiltStage>& stages, const StageSequence& sequence,
                             double seconds);
    std::string text(int maxUses) const;
};

}  // namespace stagegen

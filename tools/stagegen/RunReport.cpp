// Summing and printing the figures of a run of stages.
#include "tools/stagegen/RunReport.h"

#include <algorithm>
#include <cstdio>
#include <map>

namespace stagegen {

// Condenses a finished run into averages and extremes, then formats them as text. One pass over
// the stages gathers sums, totals per board side and each word's last use, and the means are
// divided out after the loop. The most used word comes from the sequence's own counts instead.
// Stages must come in ascending number, since a reuse gap is the current number minus that of the
// latest earlier use.
RunReport RunReport::measure(const std::vector<BuiltStage>& stages, const StageSequence& sequence,
                             double seconds) {
    RunReport report;
    report.stages = static_cast<int>(stages.size());
    report.seconds = seconds;
    // front() and the divisions by the stage count need at least one stage; an empty run keeps the
    // zero defaults, with only the seconds filled in.
    if (stages.empty()) return report;
    report.smallestSide = stages.front().layout.side;
    double densitySum = 0.0;
    long words = 0;
    long crossingEnds = 0;
    std::map<int, std::pair<double, int>> bySide;
    std::map<int, int> lastUse;
    report.fewestWords = static_cast<int>(stages.front().layout.words.size());
    for (const BuiltStage& stage : stages) {
        const Layout& layout = stage.layout;
        const double density = layout.figures.density(layout.side);
        densitySum += density;
        bySide[layout.side].first += density;
        ++bySide[layout.side].second;
        report.smallestSide = std::min(report.smallestSide, layout.side);
        const int count = static_cast<int>(layout.words.size());
        words += count;
        // A crossing belongs to two words, so it counts twice: 10 words with 12 crossings give 24
        // / 10 = 2.4 per word.
        crossingEnds += 2L * layout.figures.crossings;
        report.fewestWords = std::min(report.fewestWords, count);
        report.mostWords = std::max(report.mostWords, count);
        for (int index : stage.vocabIndex) {
            const auto previous = lastUse.find(index);
            if (previous != lastUse.end()) {
                const int gap = stage.number - previous->second;
                // Zero doubles as "no reuse yet", so the first gap is taken whatever its size. A
                // word in stages 3, 10 and 14 gives gaps 7 and 4, and 4 stays.
                if (report.shortestReuseGap == 0 || gap < report.shortestReuseGap) {
                    report.shortestReuseGap = gap;
                }
            }
            lastUse[index] = stage.number;
        }
    }
    report.meanDensity = densitySum / static_cast<double>(stages.size());
    report.meanDensitySmallest =
        bySide[report.smallestSide].first / bySide[report.smallestSide].second;
    for (const auto& [side, sum] : bySide)
        report.densityBySide.emplace_back(side, sum.first / sum.second);
    report.crossingsPerWord = words > 0 ? static_cast<double>(crossingEnds) / words : 0.0;
    report.wordsPerStage = static_cast<double>(words) / static_cast<double>(stages.size());
    const std::vector<int>& uses = sequence.useCounts();
    for (size_t i = 0; i < uses.size(); ++i) {
        // The strict comparison gives a tie to the lowest vocabulary index; with no uses at all
        // the word stays empty.
        if (uses[i] > report.mostUsedCount) {
            report.mostUsedCount = uses[i];
            report.mostUsedWord = sequence.vocabulary()[i].text;
        }
    }
    return report;
}

std::string RunReport::text(int maxUses) const {
    char line[512];
    std::string out;
    std::snprintf(line, sizeof(line), "stages built: %d in %.2f s\n", stages, seconds);
    out += line;
    std::snprintf(line, sizeof(line), "mean density: %.3f (N=%d: %.3f)\n", meanDensity,
                  smallestSide, meanDensitySmallest);
    out += line;
    out += "density by side:";
    for (const auto& [side, density] : densityBySide) {
        // Sides are appended one at a time, so the buffer has to hold a single entry, not the
        // whole list.
        std::snprintf(line, sizeof(line), " N=%d %.3f", side, density);
        out += line;
    }
    out += "\n";
    std::snprintf(line, sizeof(line), "mean crossings per word: %.3f\n", crossingsPerWord);
    out += line;
    std::snprintf(line, sizeof(line), "words per stage: %.2f (min %d, max %d)\n", wordsPerStage,
                  fewestWords, mostWords);
    out += line;
    std::snprintf(line, sizeof(line), "most used word: %s (%d times; bound %d)\n",
                  mostUsedWord.c_str(), mostUsedCount, maxUses);
    out += line;
    std::snprintf(line, sizeof(line), "shortest gap between two uses of a word: %d stages\n",
                  shortestReuseGap);
    out += line;
    return out;
}

}  // namespace stagegen

// Summaries the benchmarks print beside their ratios: a round's median and its spread.
#pragma once

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace benchstats {

// The middle value of `values` (the upper one of the two middles for an even count);
// `values` must not be empty.
inline double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// "[min..max]" of `values` with three significant digits; `values` must not be empty.
inline std::string spread(const std::vector<double>& values) {
    char text[64];
    std::snprintf(text, sizeof(text), "[%.3g..%.3g]",
                  *std::min_element(values.begin(), values.end()),
                  *std::max_element(values.begin(), values.end()));
    return text;
}

}  // namespace benchstats

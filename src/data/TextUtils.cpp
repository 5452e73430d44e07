// Splitting text and reading leading numbers the way the stage files need.
#include "data/TextUtils.h"

#include <climits>
#include <cstdint>

// The loop ends once `start` reaches the end of the text, which is why a closing separator adds no
// empty piece: "a,,b," gives "a", "" and "b".
std::vector<std::string> split(const std::string& s, char separator) {
    std::vector<std::string> pieces;
    size_t start = 0;
    while (start < s.size()) {
        const size_t end = s.find(separator, start);
        if (end == std::string::npos) {
            pieces.emplace_back(s, start);
            break;
        }
        pieces.emplace_back(s, start, end - start);
        start = end + 1;
    }
    return pieces;
}

int leadingInt(const std::string& piece) {
    size_t pos = 0;
    const auto isSpace = [](char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
    };
    while (pos < piece.size() && isSpace(piece[pos])) ++pos;
    bool negative = false;
    if (pos < piece.size() && (piece[pos] == '+' || piece[pos] == '-')) {
        negative = piece[pos] == '-';
        ++pos;
    }
    // Accumulate in 64 bits and stop growing once past the 32-bit range.
    const int64_t limit = negative ? -static_cast<int64_t>(INT_MIN) : INT_MAX;
    int64_t value = 0;
    while (pos < piece.size() && piece[pos] >= '0' && piece[pos] <= '9') {
        // Digits past the limit are still consumed but no longer added, so `value` stays below
        // about ten times the limit and cannot overflow 64 bits. "99999999999" stops growing at
        // 9999999999 and is then clamped to 2147483647.
        if (value <= limit) value = value * 10 + (piece[pos] - '0');
        ++pos;
    }
    if (value > limit) value = limit;
    // Negating in 64 bits lets 2147483648 become INT_MIN; as an int that magnitude would not fit.
    return static_cast<int>(negative ? -value : value);
}

// A quoted key has no leading digits, so "level":40 split at the colon gives 0 and 40.
std::vector<int> split_int(const std::string& s, char separator) {
    std::vector<int> values;
    for (const std::string& piece : split(s, separator)) values.push_back(leadingInt(piece));
    return values;
}

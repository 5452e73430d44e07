// Line breaking of label text.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace lge {

struct TextLine {
    std::u32string text;
    float width = 0;
};

// Advance of `codePoint` drawn after `previous` (0 at the start of a line).
using AdvanceFunction = std::function<float(char32_t previous, char32_t codePoint)>;

// Breaks text into lines: at every line feed, and, with `maxWidth` > 0, wherever a line would
// grow wider than that — after a space (the space is dropped), before or after a CJK or
// Hangul character, and inside a word only when the word alone is wider than the line.
std::vector<TextLine> layoutTextLines(const std::u32string& text, float maxWidth,
                                      const AdvanceFunction& advance);

}  // namespace lge

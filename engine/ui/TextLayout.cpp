// Breaking text into lines at line feeds and at the places a wrap may fall.
#include "engine/ui/TextLayout.h"

#include "engine/ui/Utf8.h"

namespace lge {

namespace {
// Summed advances are not exact; a line that fits within this is not broken.
constexpr float kWidthTolerance = 0.01f;

float measure(const std::u32string& text, const AdvanceFunction& advance) {
    float width = 0;
    char32_t previous = 0;
    for (char32_t cp : text) {
        width += advance(previous, cp);
        previous = cp;
    }
    return width;
}

std::u32string trimRight(std::u32string text) {
    while (!text.empty() && isBreakingSpace(text.back())) text.pop_back();
    return text;
}

std::u32string trimLeft(const std::u32string& text) {
    size_t start = 0;
    while (start < text.size() && isBreakingSpace(text[start])) ++start;
    return text.substr(start);
}

// The last place in `line` where it may break before `next` is appended; 0 when none.
size_t lastBreakPosition(const std::u32string& line, char32_t next) {
    if (isWideCodePoint(next)) return line.size();
    for (size_t i = line.size(); i > 0; --i) {
        const char32_t cp = line[i - 1];
        // After a space or a wide character (which also covers "before" the next one).
        if (isBreakingSpace(cp) || isWideCodePoint(cp)) return i;
    }
    return 0;
}
}  // namespace

std::vector<TextLine> layoutTextLines(const std::u32string& text, float maxWidth,
                                      const AdvanceFunction& advance) {
    std::vector<TextLine> lines;
    if (text.empty()) return lines;
    std::u32string line;
    float lineWidth = 0;
    auto pushLine = [&](const std::u32string& content) {
        std::u32string trimmed = trimRight(content);
        const float width = measure(trimmed, advance);
        lines.push_back({std::move(trimmed), width});
    };

    for (char32_t cp : text) {
        if (cp == '\r') continue;
        if (cp == '\n') {
            pushLine(line);
            line.clear();
            lineWidth = 0;
            continue;
        }
        float width = advance(line.empty() ? 0 : line.back(), cp);
        if (maxWidth > 0 && !line.empty() && lineWidth + width > maxWidth + kWidthTolerance) {
            if (isBreakingSpace(cp)) {
                pushLine(line);
                line.clear();
                lineWidth = 0;
                continue;
            }
            size_t cut = lastBreakPosition(line, cp);
            if (cut == 0) cut = line.size();  // one word wider than the line: cut it here
            pushLine(line.substr(0, cut));
            line = trimLeft(line.substr(cut));
            lineWidth = measure(line, advance);
            width = advance(line.empty() ? 0 : line.back(), cp);
            if (!line.empty() && lineWidth + width > maxWidth + kWidthTolerance) {
                pushLine(line);
                line.clear();
                lineWidth = 0;
                width = advance(0, cp);
            }
        }
        line.push_back(cp);
        lineWidth += width;
    }
    pushLine(line);
    return lines;
}

}  // namespace lge

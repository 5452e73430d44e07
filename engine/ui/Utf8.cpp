// The scripts written without spaces, for drawing and line breaks.
#include "engine/ui/Utf8.h"

namespace lge {

bool isWideCodePoint(char32_t cp) {
    return (cp >= 0x1100 && cp <= 0x115F) ||  // Hangul Jamo
           (cp >= 0x2E80 && cp <= 0x303E) ||  // CJK radicals, punctuation
           (cp >= 0x3041 && cp <= 0x33FF) ||  // kana, CJK symbols
           (cp >= 0x3400 && cp <= 0x4DBF) ||  // CJK extension A
           (cp >= 0x4E00 && cp <= 0x9FFF) ||  // CJK unified ideographs
           (cp >= 0xA960 && cp <= 0xA97F) ||  // Hangul Jamo extended A
           (cp >= 0xAC00 && cp <= 0xD7A3) ||  // Hangul syllables
           (cp >= 0xF900 && cp <= 0xFAFF) ||  // CJK compatibility ideographs
           (cp >= 0xFE30 && cp <= 0xFE4F) ||  // CJK compatibility forms
           (cp >= 0xFF00 && cp <= 0xFF60) ||  // full-width forms
           (cp >= 0xFFE0 && cp <= 0xFFE6) ||  // full-width signs
           (cp >= 0x20000 && cp <= 0x3FFFD);  // CJK extensions B and later
}

// 0x3000 also counts as wide, so layoutTextLines tests for a space first in order to drop it at a
// line's end. The no-break space 0xA0 is left out and holds words together.
bool isBreakingSpace(char32_t cp) {
    return cp == ' ' || cp == '\t' || cp == 0x3000;
}

}  // namespace lge

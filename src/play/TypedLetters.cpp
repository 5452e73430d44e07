// One compared form for typed text and key letters: case, kana and width folded.
#include "play/TypedLetters.h"

#include "data/Utf8.h"

namespace {

// Upper case to lower case for the scripts the puzzle languages write with.
uint32_t lowerCase(uint32_t c) {
    if (c >= 'A' && c <= 'Z') return c + 32;
    // Latin-1: À..Þ except ×.
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 32;
    // Latin Extended-A pairs upper/lower, with two runs on odd code points.
    if (c >= 0x100 && c <= 0x17F) {
        if (c == 0x130) return 'i';   // İ
        if (c == 0x178) return 0xFF;  // Ÿ
        if (c == 0x131 || c == 0x138 || c == 0x149 || c == 0x17F) return c;
        const bool oddRun = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
        if (oddRun) return (c % 2 == 1) ? c + 1 : c;
        return (c % 2 == 0) ? c + 1 : c;
    }
    // Greek capitals (without the gap at U+03A2).
    if (c >= 0x391 && c <= 0x3A9 && c != 0x3A2) return c + 32;
    if (c == 0x3C2) return 0x3C3;  // final sigma
    // Cyrillic: Ѐ..Џ and А..Я.
    if (c >= 0x400 && c <= 0x40F) return c + 80;
    if (c >= 0x410 && c <= 0x42F) return c + 32;
    return c;
}

// Katakana as hiragana, and small kana as their full-size letters (the boards write them
// full size, so a typed small one means the same key).
uint32_t kanaForm(uint32_t c) {
    if (c >= 0x30A1 && c <= 0x30F6) c -= 0x60;  // katakana ァ..ヶ -> hiragana ぁ..ゖ
    switch (c) {
        case 0x3041:
        case 0x3043:
        case 0x3045:
        case 0x3047:
        case 0x3049:  // ぁぃぅぇぉ
        case 0x3063:  // っ
        case 0x3083:
        case 0x3085:
        case 0x3087:  // ゃゅょ
        case 0x308E:  // ゎ
            return c + 1;
        case 0x3095:
            return 0x304B;  // ゕ
        case 0x3096:
            return 0x3051;  // ゖ
        default:
            return c;
    }
}

void appendFolded(uint32_t c, std::vector<std::u32string>& out) {
    // Full-width Latin letters and digits, as some input methods type them.
    if (c >= 0xFF01 && c <= 0xFF5E) c -= 0xFEE0;
    if (c == 0xDF || c == 0x1E9E) {  // ß, ẞ
        out.push_back(U"s");
        out.push_back(U"s");
        return;
    }
    out.push_back(std::u32string(1, static_cast<char32_t>(kanaForm(lowerCase(c)))));
}

}  // namespace

namespace typed {

std::vector<std::u32string> lettersOf(const std::string& text) {
    std::vector<std::u32string> letters;
    for (uint32_t c : utf8::decode(text)) {
        // Control characters and spaces stand for no key.
        if (c <= 0x20 || c == 0x7F || c == 0x3000 || c == utf8::kReplacementCharacter) continue;
        appendFolded(c, letters);
    }
    return letters;
}

std::u32string keyForm(const std::string& keyLetter) {
    std::u32string form;
    for (const std::u32string& letter : lettersOf(keyLetter)) form += letter;
    return form;
}

}  // namespace typed

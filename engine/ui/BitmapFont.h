// BitmapFont: a bitmap font in the text ".fnt" format.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace lge {

// A bitmap font in the text ".fnt" format: "info" (size), "common" (lineHeight, base),
// "page" (id, file), "char" (id, x, y, width, height, xoffset, yoffset, xadvance, page) and
// "kerning" (first, second, amount) lines. Unknown lines and keys are skipped.
struct BitmapFont {
    struct Glyph {
        int x = 0, y = 0, width = 0, height = 0;
        int xOffset = 0, yOffset = 0, xAdvance = 0;
        int page = 0;
    };

    // Bounds for numbers read from the file; anything outside is a broken file.
    static constexpr int kMaxPages = 64;
    static constexpr int kMaxCoordinate = 16384;
    static constexpr char32_t kMaxCodePoint = 0x10FFFF;

    float fontSize = 0;
    float lineHeight = 0;
    float base = 0;
    // Page pictures by page id, as paths below the data root.
    std::vector<std::string> pageFiles;
    std::unordered_map<char32_t, Glyph> glyphs;
    std::map<std::pair<char32_t, char32_t>, int> kerning;

    const Glyph* findGlyph(char32_t codePoint) const;
    int kerningAmount(char32_t first, char32_t second) const;
    // Advance of `codePoint` after `previous` (0 for none): x advance plus kerning.
    float advance(char32_t previous, char32_t codePoint) const;

    // Parses `text`; page files are taken relative to `folder` (with a trailing '/', or empty).
    // False, with `error` set, when the text holds no usable font.
    static bool parse(const std::string& text, const std::string& folder, BitmapFont& out,
                      std::string& error);
};

// Fonts by file name, read once. A missing or broken file is logged once and gives nullptr.
class BitmapFontCache {
  public:
    static std::shared_ptr<const BitmapFont> get(const std::string& fntFile);
    static void clear();
};

}  // namespace lge

// Parsing ".fnt" bitmap fonts and caching them by file.
#include "engine/ui/BitmapFont.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <sstream>

#include "engine/core/ReportOnce.h"
#include "engine/platform/FileUtils.h"

namespace lge {

namespace {

using Fields = std::map<std::string, std::string>;

// "char id=65 x=2 ..." -> tag "char" and its key/value pairs; values may be quoted.
std::string splitLine(const std::string& line, Fields& fields) {
    size_t i = 0;
    const size_t size = line.size();
    // Carriage returns count as blanks because std::getline leaves them at the end of lines that
    // finish in CR LF.
    auto skipSpaces = [&] {
        while (i < size && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
    };
    skipSpaces();
    const size_t tagStart = i;
    while (i < size && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
    const std::string tag = line.substr(tagStart, i - tagStart);
    while (i < size) {
        skipSpaces();
        const size_t keyStart = i;
        while (i < size && line[i] != '=' && line[i] != ' ' && line[i] != '\t') ++i;
        const std::string key = line.substr(keyStart, i - keyStart);
        // A word with no '=' right after it is dropped; it has already been stepped over, so the
        // loop still ends.
        if (i >= size || line[i] != '=') continue;
        ++i;
        std::string value;
        if (i < size && line[i] == '"') {
            // Quotes let a value hold spaces: file="a b.png" gives a b.png. If the closing quote
            // is missing, the rest of the line is the value.
            const size_t close = line.find('"', i + 1);
            const size_t end = close == std::string::npos ? size : close;
            value = line.substr(i + 1, end - i - 1);
            i = close == std::string::npos ? size : close + 1;
        } else {
            const size_t valueStart = i;
            while (i < size && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
            value = line.substr(valueStart, i - valueStart);
        }
        if (!key.empty()) fields[key] = value;
    }
    return tag;
}

// An integer field within [low, high]; `fallback` when absent or not a number in range.
long intField(const Fields& fields, const std::string& key, long fallback, long low, long high) {
    const auto it = fields.find(key);
    if (it == fields.end() || it->second.empty()) return fallback;
    // strtol sets errno on overflow but never clears it, so an old error would otherwise reject a
    // good number.
    errno = 0;
    char* end = nullptr;
    const long value = std::strtol(it->second.c_str(), &end, 10);
    // Out-of-range values take the fallback rather than being clamped. Trailing text is tolerated:
    // 12px reads as 12, while px has no digits and falls back.
    if (errno != 0 || end == it->second.c_str() || value < low || value > high) return fallback;
    return value;
}

}  // namespace

const BitmapFont::Glyph* BitmapFont::findGlyph(char32_t codePoint) const {
    const auto it = glyphs.find(codePoint);
    return it == glyphs.end() ? nullptr : &it->second;
}

// Order matters: the pair (A, V) is looked up apart from (V, A). An unlisted pair adjusts nothing.
int BitmapFont::kerningAmount(char32_t first, char32_t second) const {
    if (kerning.empty()) return 0;
    const auto it = kerning.find({first, second});
    return it == kerning.end() ? 0 : it->second;
}

// A previous of 0 means no character comes before, so no kerning applies. With xAdvance 20 and a
// kerning of -2 the result is 18. A code point without a glyph takes no room.
float BitmapFont::advance(char32_t previous, char32_t codePoint) const {
    const Glyph* glyph = findGlyph(codePoint);
    if (!glyph) return 0;
    return static_cast<float>(glyph->xAdvance +
                              (previous ? kerningAmount(previous, codePoint) : 0));
}

// Reads into a local font and moves it to out only at the end, so a failed parse leaves out as it
// was and sets error. Unknown tags are skipped, and bad numbers fall back instead of failing the
// parse.
bool BitmapFont::parse(const std::string& text, const std::string& folder, BitmapFont& out,
                       std::string& error) {
    BitmapFont font;
    std::istringstream lines(text);
    std::string line;
    int maxGlyphHeight = 0;
    while (std::getline(lines, line)) {
        Fields fields;
        const std::string tag = splitLine(line, fields);
        if (tag == "info") {
            font.fontSize = static_cast<float>(
                std::abs(intField(fields, "size", 0, -kMaxCoordinate, kMaxCoordinate)));
        } else if (tag == "common") {
            font.lineHeight =
                static_cast<float>(intField(fields, "lineHeight", 0, 0, kMaxCoordinate));
            font.base = static_cast<float>(intField(fields, "base", 0, 0, kMaxCoordinate));
        } else if (tag == "page") {
            // The fallback -1 lies outside the accepted range, so a missing and an invalid id both
            // show up as negative and the line is skipped.
            const long id = intField(fields, "id", -1, 0, kMaxPages - 1);
            const auto file = fields.find("file");
            if (id < 0 || file == fields.end() || file->second.empty()) continue;
            // Pages may come in any order: if id 2 comes first, the list grows to three, with
            // empty names at 0 and 1 until their lines are read.
            if (font.pageFiles.size() <= static_cast<size_t>(id)) font.pageFiles.resize(id + 1);
            font.pageFiles[id] = folder + file->second;
        } else if (tag == "char") {
            const long id = intField(fields, "id", -1, 0, kMaxCodePoint);
            if (id < 0) continue;
            Glyph glyph;
            glyph.x = static_cast<int>(intField(fields, "x", 0, 0, kMaxCoordinate));
            glyph.y = static_cast<int>(intField(fields, "y", 0, 0, kMaxCoordinate));
            glyph.width = static_cast<int>(intField(fields, "width", 0, 0, kMaxCoordinate));
            glyph.height = static_cast<int>(intField(fields, "height", 0, 0, kMaxCoordinate));
            glyph.xOffset =
                static_cast<int>(intField(fields, "xoffset", 0, -kMaxCoordinate, kMaxCoordinate));
            glyph.yOffset =
                static_cast<int>(intField(fields, "yoffset", 0, -kMaxCoordinate, kMaxCoordinate));
            glyph.xAdvance =
                static_cast<int>(intField(fields, "xadvance", 0, -kMaxCoordinate, kMaxCoordinate));
            glyph.page = static_cast<int>(intField(fields, "page", 0, 0, kMaxPages - 1));
            maxGlyphHeight = std::max(maxGlyphHeight, glyph.height);
            font.glyphs[static_cast<char32_t>(id)] = glyph;
        } else if (tag == "kerning") {
            const long first = intField(fields, "first", -1, 0, kMaxCodePoint);
            const long second = intField(fields, "second", -1, 0, kMaxCodePoint);
            const long amount = intField(fields, "amount", 0, -kMaxCoordinate, kMaxCoordinate);
            // Zero is also what kerningAmount returns for an unlisted pair, so storing it would
            // gain nothing.
            if (first < 0 || second < 0 || amount == 0) continue;
            font.kerning[{static_cast<char32_t>(first), static_cast<char32_t>(second)}] =
                static_cast<int>(amount);
        }
    }
    if (font.glyphs.empty()) {
        error = "no characters";
        return false;
    }
    // A font without a usable line height still sets lines apart by its glyphs.
    if (font.lineHeight <= 0) font.lineHeight = font.fontSize > 0 ? font.fontSize : maxGlyphHeight;
    if (font.lineHeight <= 0) {
        error = "no line height";
        return false;
    }
    // Must follow the line height fallback, which looks at the font size as read. With no size and
    // lineHeight 40, fontSize becomes 40; past this point both are positive.
    if (font.fontSize <= 0) font.fontSize = font.lineHeight;
    out = std::move(font);
    return true;
}

namespace {
std::map<std::string, std::shared_ptr<const BitmapFont>>& fontCache() {
    static std::map<std::string, std::shared_ptr<const BitmapFont>> cache;
    return cache;
}
}  // namespace

// Loads on the first request and shares the same font afterwards. Failures are not stored, so a
// later call for that file tries the read and parse again.
std::shared_ptr<const BitmapFont> BitmapFontCache::get(const std::string& fntFile) {
    auto& cache = fontCache();
    const auto cached = cache.find(fntFile);
    if (cached != cache.end()) return cached->second;

    bool ok = false;
    const std::string text = FileUtils::getInstance().getStringFromFile(fntFile, &ok);
    if (!ok) {
        ReportOnce::log("fnt:" + fntFile, "Label: cannot read bitmap font " + fntFile);
        return nullptr;
    }
    // The slash stays on the folder so that parse can simply prepend it: fonts/a.fnt gives fonts/,
    // and a bare file name gives nothing.
    const size_t slash = fntFile.find_last_of('/');
    const std::string folder =
        slash == std::string::npos ? std::string() : fntFile.substr(0, slash + 1);
    auto font = std::make_shared<BitmapFont>();
    std::string error;
    if (!BitmapFont::parse(text, folder, *font, error)) {
        ReportOnce::log("fnt:" + fntFile,
                        "Label: bitmap font " + fntFile + " is unusable: " + error);
        return nullptr;
    }
    cache[fntFile] = font;
    return font;
}

// Callers still holding a shared_ptr keep their font alive; the next get for the same file builds
// a new object.
void BitmapFontCache::clear() {
    fontCache().clear();
}

}  // namespace lge

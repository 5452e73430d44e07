// SdlFontLibrary: the TrueType fonts the SDL backend draws and measures with.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>

typedef struct _TTF_Font TTF_Font;

namespace lge {

// The TrueType fonts the SDL backend draws and measures with, opened once per file and pixel
// size. Labels name a system font ("" or a family such as "Arial") or a font file of the
// game's content; every system name maps to one font that covers Latin, Cyrillic, CJK and
// Hangul, with a plainer fallback when that one is not installed. Main thread only.
class SdlFontLibrary {
  public:
    // The font files tried for system names, in order.
    static const char* const kSystemFontFiles[];

    SdlFontLibrary();
    ~SdlFontLibrary();
    SdlFontLibrary(const SdlFontLibrary&) = delete;
    SdlFontLibrary& operator=(const SdlFontLibrary&) = delete;

    // False when the TrueType library could not start or no font file exists; text then
    // draws as nothing (logged once).
    bool isUsable() const { return ttfReady_ && !systemFontFile_.empty(); }

    // The file a label's font name stands for; empty when there is none.
    const std::string& fileForName(const std::string& fontName);
    // The font of `file` at `pixelSize`; nullptr (logged once per file) when it cannot be read.
    TTF_Font* font(const std::string& file, int pixelSize);

    // Fonts kept open.
    size_t openFontCount() const { return fonts_.size(); }

  private:
    bool ttfReady_ = false;
    std::string systemFontFile_;
    std::map<std::string, std::string> fileByName_;
    std::map<std::pair<std::string, int>, TTF_Font*> fonts_;
};

}  // namespace lge

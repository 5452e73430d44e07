// Opening and caching the TrueType fonts of the SDL backend, and mapping system names to files.
#include "engine/backend/sdl/SdlFontLibrary.h"

#include <SDL_ttf.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>

#include "engine/core/Log.h"
#include "engine/core/ReportOnce.h"
#include "engine/platform/FileUtils.h"

namespace lge {

namespace {

// Turns the font names used by labels into files, and files into open fonts, caching both steps.
// The constructor picks one system font, which stands in for names that are not font files or
// cannot be found. A caller first asks for the file of a name, then for that file's font at a
// pixel size. Open fonts belong to the library and are closed before the TrueType library shuts
// down.
bool isRegularFile(const std::string& path) {
    struct stat info {};
    return !path.empty() && ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool looksLikeFontFile(const std::string& name) {
    const size_t dot = name.rfind('.');
    if (dot == std::string::npos) return false;
    std::string extension = name.substr(dot + 1);
    // Makes "Title.TTF" count as a font file; the unsigned char parameter keeps tolower defined
    // for non-ASCII bytes.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == "ttf" || extension == "otf" || extension == "ttc";
}

}  // namespace

// The first file that exists wins, and the null entry ends the constructor's loop.
const char* const SdlFontLibrary::kSystemFontFiles[] = {
    "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    nullptr,
};

SdlFontLibrary::SdlFontLibrary() {
    ttfReady_ = TTF_Init() == 0;
    if (!ttfReady_) {
        log("SdlFontLibrary: the TrueType library did not start: %s", TTF_GetError());
        return;
    }
    for (const char* const* file = kSystemFontFiles; *file; ++file) {
        if (isRegularFile(*file)) {
            systemFontFile_ = *file;
            break;
        }
    }
    if (systemFontFile_.empty()) log("SdlFontLibrary: no system font installed; text is not drawn");
}

SdlFontLibrary::~SdlFontLibrary() {
    // Fonts must be closed while the TrueType library is still running; null entries are files
    // that failed to open.
    for (auto& entry : fonts_)
        if (entry.second) TTF_CloseFont(entry.second);
    fonts_.clear();
    if (ttfReady_) TTF_Quit();
}

// The returned reference stays valid for the library's lifetime, because map entries do not move
// and none are erased.
const std::string& SdlFontLibrary::fileForName(const std::string& fontName) {
    auto known = fileByName_.find(fontName);
    if (known != fileByName_.end()) return known->second;
    std::string file = systemFontFile_;
    if (looksLikeFontFile(fontName)) {
        // The game's content is searched first; the name is tried as a plain path only after that.
        const std::string content = FileUtils::getInstance().fullPathForFilename(fontName);
        if (isRegularFile(content)) {
            file = content;
        } else if (isRegularFile(fontName)) {
            file = fontName;
        } else {
            ReportOnce::log("font:" + fontName, "SdlFontLibrary: font " + fontName +
                                                    " not found, using the system font");
        }
    }
    // The fallback is remembered as well, so a font file that appears later is not picked up under
    // this name.
    return fileByName_.emplace(fontName, file).first->second;
}

TTF_Font* SdlFontLibrary::font(const std::string& file, int pixelSize) {
    // These cases return before the cache, so they leave no entry behind.
    if (!ttfReady_ || file.empty() || pixelSize <= 0) return nullptr;
    const auto key = std::make_pair(file, pixelSize);
    auto open = fonts_.find(key);
    if (open != fonts_.end()) return open->second;
    // A collection's first face covers every script the game writes in.
    TTF_Font* font = TTF_OpenFontIndex(file.c_str(), pixelSize, 0);
    if (!font) {
        ReportOnce::log("fontfile:" + file,
                        "SdlFontLibrary: cannot read " + file + ": " + TTF_GetError());
    } else {
        // Set once on opening; later requests for the same file and size get this font with its
        // hinting already in place.
        TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    }
    // A file that cannot be read is remembered as such, not tried again every frame.
    fonts_.emplace(key, font);
    return font;
}

}  // namespace lge

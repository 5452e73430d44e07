// Measuring label text with the TrueType fonts the SDL backend draws with.
#include "engine/backend/sdl/TtfFontMetrics.h"

#include <SDL_ttf.h>

#include "engine/backend/sdl/SdlFontLibrary.h"

namespace lge {

TtfFontMetrics::TtfFontMetrics(std::shared_ptr<SdlFontLibrary> fonts) : fonts_(std::move(fonts)) {}

TtfFontMetrics::FileMetrics& TtfFontMetrics::metricsFor(const std::string& fontName) const {
    const std::string& file = fonts_->fileForName(fontName);
    auto known = byFile_.find(file);
    if (known != byFile_.end()) return known->second;
    // The record is created before the font is opened, so a font that fails stays marked unusable
    // and isn't asked for again. References into a std::map survive later inserts, which lets
    // callers hold on to this one.
    FileMetrics& metrics = byFile_[file];
    if (TTF_Font* font = fonts_->font(file, kReferencePixelSize)) {
        metrics.usable = true;
        metrics.lineSkip = static_cast<float>(TTF_FontLineSkip(font));
    }
    return metrics;
}

// Each code point is measured alone, so kerning between neighbours isn't counted.
float TtfFontMetrics::advance(char32_t codePoint, const std::string& fontName,
                              float fontSize) const {
    // Line feeds and other controls take no room, as in the estimate.
    if (codePoint < 0x20 && codePoint != '\t') return 0;
    FileMetrics& metrics = metricsFor(fontName);
    if (!metrics.usable) return estimate_.advance(codePoint, fontName, fontSize);
    auto known = metrics.advances.find(codePoint);
    if (known == metrics.advances.end()) {
        TTF_Font* font = fonts_->font(fonts_->fileForName(fontName), kReferencePixelSize);
        int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
        // A tab is measured as a space here and widened to four of them below; the result is
        // stored under the tab's own code point.
        const Uint32 glyph = codePoint == '\t' ? ' ' : static_cast<Uint32>(codePoint);
        float value = 0;
        if (font && TTF_GlyphMetrics32(font, glyph, &minX, &maxX, &minY, &maxY, &advance) == 0) {
            value = static_cast<float>(advance) * (codePoint == '\t' ? 4.0f : 1.0f);
        } else {
            // A glyph the font lacks is drawn as its missing-glyph box, a little over half an em.
            value = static_cast<float>(kReferencePixelSize) * 0.6f;
        }
        known = metrics.advances.emplace(codePoint, value).first;
    }
    // Stored values are at the reference size of 64: an advance of 32 at font size 20 gives 32 *
    // 20 / 64 = 10.
    return known->second * fontSize / static_cast<float>(kReferencePixelSize);
}

float TtfFontMetrics::lineHeight(const std::string& fontName, float fontSize) const {
    FileMetrics& metrics = metricsFor(fontName);
    if (!metrics.usable) return estimate_.lineHeight(fontName, fontSize);
    return metrics.lineSkip * fontSize / static_cast<float>(kReferencePixelSize);
}

}  // namespace lge

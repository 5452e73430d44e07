// The estimate of system-font text widths used until a backend installs real fonts.
#include "engine/ui/FontMetrics.h"

#include "engine/ui/Utf8.h"

namespace lge {

namespace {
std::shared_ptr<const FontMetrics>& installedMetrics() {
    static std::shared_ptr<const FontMetrics> metrics;
    return metrics;
}
}  // namespace

// The reference may die at the next install, so callers should not keep it.
const FontMetrics& FontMetrics::get() {
    static const EstimatedFontMetrics estimate;
    const std::shared_ptr<const FontMetrics>& installed = installedMetrics();
    if (installed) return *installed;
    return estimate;
}

void FontMetrics::install(std::shared_ptr<const FontMetrics> metrics) {
    installedMetrics() = std::move(metrics);
}

float EstimatedFontMetrics::advance(char32_t codePoint, const std::string&, float fontSize) const {
    // Line feeds and other controls take no room.
    if (codePoint < 0x20 && codePoint != '\t') return 0;
    // At size 20 a wide character takes 20 and a narrow one 11.
    return (isWideCodePoint(codePoint) ? kWideAdvance : kNarrowAdvance) * fontSize;
}

float EstimatedFontMetrics::lineHeight(const std::string&, float fontSize) const {
    return kLineHeight * fontSize;
}

}  // namespace lge

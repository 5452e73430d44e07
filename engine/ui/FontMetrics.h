// FontMetrics: how wide system-font text is, for laying labels out.
#pragma once

#include <memory>
#include <string>

namespace lge {

// How wide system-font text is. Labels lay their lines out with it, so layouts that depend on
// a label's size work without a real font; a backend with real fonts installs its own.
class FontMetrics {
  public:
    virtual ~FontMetrics() = default;
    // Horizontal advance of one code point.
    virtual float advance(char32_t codePoint, const std::string& fontName,
                          float fontSize) const = 0;
    virtual float lineHeight(const std::string& fontName, float fontSize) const = 0;

    // The metrics in use; the estimate below unless a backend installed others.
    static const FontMetrics& get();
    // nullptr restores the estimate. Labels measured before keep their layout until changed.
    static void install(std::shared_ptr<const FontMetrics> metrics);
};

// A font-free estimate: CJK and Hangul a full em, everything else a little over half an em.
class EstimatedFontMetrics : public FontMetrics {
  public:
    static constexpr float kWideAdvance = 1.0f;
    static constexpr float kNarrowAdvance = 0.55f;
    static constexpr float kLineHeight = 1.2f;

    float advance(char32_t codePoint, const std::string& fontName, float fontSize) const override;
    float lineHeight(const std::string& fontName, float fontSize) const override;
};

}  // namespace lge

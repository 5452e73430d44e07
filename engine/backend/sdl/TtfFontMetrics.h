// TtfFontMetrics: label measurements from the fonts the SDL backend draws with.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/ui/FontMetrics.h"

namespace lge {

class SdlFontLibrary;

// Label measurements from the same TrueType fonts the SDL backend draws with, so a label's
// size is the size of what appears on screen. Advances are read at one reference size and
// scaled; fonts scale linearly apart from hinting, which the layout can ignore.
class TtfFontMetrics : public FontMetrics {
  public:
    static constexpr int kReferencePixelSize = 64;

    explicit TtfFontMetrics(std::shared_ptr<SdlFontLibrary> fonts);

    float advance(char32_t codePoint, const std::string& fontName, float fontSize) const override;
    float lineHeight(const std::string& fontName, float fontSize) const override;

  private:
    struct FileMetrics {
        bool usable = false;
        float lineSkip = 0;  // at the reference size
        std::unordered_map<char32_t, float> advances;
    };
    FileMetrics& metricsFor(const std::string& fontName) const;

    std::shared_ptr<SdlFontLibrary> fonts_;
    mutable std::map<std::string, FileMetrics> byFile_;
    EstimatedFontMetrics estimate_;
};

}  // namespace lge

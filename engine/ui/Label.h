// Label: text in a system font or a bitmap font.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/platform/Texture.h"
#include "engine/scene/Node.h"
#include "engine/ui/BitmapFont.h"
#include "engine/ui/TextLayout.h"

namespace lge {

// Values are what the renderer's `drawText` receives as its alignment.
enum class TextHAlignment { Left = 0, Center = 1, Right = 2 };
enum class TextVAlignment { Top = 0, Center = 1, Bottom = 2 };

// Text in a system font (measured by `FontMetrics`) or in a bitmap font (".fnt"). The content
// size is measured: the widest line by the number of lines times the line height, unless
// dimensions are set, which fix the width and/or height (0 leaves that side measured). Lines
// wrap at the maximum line width, or at the width of the dimensions when that is narrower.
class Label : public Node {
  public:
    static constexpr float kDefaultFontSize = 24;

    static Label* create();
    static Label* createWithSystemFont(const std::string& text, const std::string& fontName,
                                       float fontSize, const Size& dimensions = Size(),
                                       TextHAlignment hAlignment = TextHAlignment::Left,
                                       TextVAlignment vAlignment = TextVAlignment::Top);
    // A missing or broken font file is logged once; the label then measures and draws as the
    // system font at its default size.
    static Label* createWithBMFont(const std::string& fntFile, const std::string& text,
                                   TextHAlignment hAlignment = TextHAlignment::Left,
                                   float maxLineWidth = 0);

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }

    void setSystemFontName(const std::string& fontName);
    const std::string& getSystemFontName() const { return fontName_; }
    void setSystemFontSize(float fontSize);
    float getSystemFontSize() const { return fontSize_; }
    // Switches to a bitmap font; false (and the system font in use) when it cannot be read.
    bool setBMFontFilePath(const std::string& fntFile);
    const std::string& getBMFontFilePath() const { return bmFontFile_; }
    bool isBitmapFont() const { return font_ != nullptr; }

    void setDimensions(float width, float height);
    const Size& getDimensions() const { return dimensions_; }
    void setMaxLineWidth(float width);
    float getMaxLineWidth() const { return maxLineWidth_; }

    void setAlignment(TextHAlignment hAlignment);
    void setAlignment(TextHAlignment hAlignment, TextVAlignment vAlignment);
    void setHorizontalAlignment(TextHAlignment hAlignment) {
        setAlignment(hAlignment, vAlignment_);
    }
    void setVerticalAlignment(TextVAlignment vAlignment) { setAlignment(hAlignment_, vAlignment); }
    TextHAlignment getHorizontalAlignment() const { return hAlignment_; }
    TextVAlignment getVerticalAlignment() const { return vAlignment_; }

    // The text's own colour; the node colour and opacity multiply into it when drawn.
    void setTextColor(const Color4B& color) { textColor_ = color; }
    const Color4B& getTextColor() const { return textColor_; }

    float getLineHeight() const;
    size_t getStringNumLines() const { return lines_.size(); }
    // The laid-out lines, as drawn.
    std::vector<std::string> getLines() const;
    // Size of the text itself (widest line, lines x line height), whatever the dimensions.
    const Size& getTextSize() const { return textSize_; }

    void draw(Renderer& renderer, const AffineTransform& transform, uint8_t opacity,
              const Color3B& color) override;
    std::string describe() const override;

  protected:
    Label() { setAnchorPoint({0.5f, 0.5f}); }
    void relayout();
    float lineAdvance(char32_t previous, char32_t codePoint) const;
    float effectiveWrapWidth() const;
    float lineStartX(float lineWidth, float boxWidth) const;
    void drawBitmapLine(Renderer& renderer, const AffineTransform& transform, const TextLine& line,
                        float x, float lineTop, const Color4B& tint);

  private:
    std::string text_;
    std::string fontName_;
    float fontSize_ = kDefaultFontSize;
    std::string bmFontFile_;
    std::shared_ptr<const BitmapFont> font_;
    std::vector<Ptr<Texture>> pages_;
    Size dimensions_;
    float maxLineWidth_ = 0;
    TextHAlignment hAlignment_ = TextHAlignment::Left;
    TextVAlignment vAlignment_ = TextVAlignment::Top;
    Color4B textColor_{255, 255, 255, 255};
    std::vector<TextLine> lines_;
    Size textSize_;
};

}  // namespace lge

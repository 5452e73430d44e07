// Labels: measuring, wrapping and drawing text in system or bitmap fonts.
#include "engine/ui/Label.h"

#include <algorithm>
#include <sstream>

#include "engine/platform/TextureCache.h"
#include "engine/render/Renderer.h"
#include "engine/ui/FontMetrics.h"
#include "engine/ui/Utf8.h"

namespace lge {

// Measures, wraps and draws text in a system font or, when font_ is set, a bitmap font. Changes of
// text, font or box size run relayout, which rebuilds the lines, the text size and the content
// size. draw then places those stored lines without wrapping again, and alignment is read only at
// that point.
Label* Label::create() {
    Label* label = new Label();
    label->autorelease();
    return label;
}

Label* Label::createWithSystemFont(const std::string& text, const std::string& fontName,
                                   float fontSize, const Size& dimensions,
                                   TextHAlignment hAlignment, TextVAlignment vAlignment) {
    Label* label = create();
    // The fields are set directly, not through the setters, so the text is laid out once, at the
    // end.
    label->fontName_ = fontName;
    label->fontSize_ = fontSize > 0 ? fontSize : kDefaultFontSize;
    // Negative sizes become 0, which stands for "not set" in relayout.
    label->dimensions_ = Size(std::max(0.0f, dimensions.width), std::max(0.0f, dimensions.height));
    label->hAlignment_ = hAlignment;
    label->vAlignment_ = vAlignment;
    label->text_ = text;
    label->relayout();
    return label;
}

Label* Label::createWithBMFont(const std::string& fntFile, const std::string& text,
                               TextHAlignment hAlignment, float maxLineWidth) {
    Label* label = create();
    label->hAlignment_ = hAlignment;
    label->maxLineWidth_ = std::max(0.0f, maxLineWidth);
    label->text_ = text;
    // Comes last because it runs the layout, which needs the text and line width set above.
    label->setBMFontFilePath(fntFile);
    return label;
}

void Label::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    relayout();
}

void Label::setSystemFontName(const std::string& fontName) {
    fontName_ = fontName;
    relayout();
}

void Label::setSystemFontSize(float fontSize) {
    // A size of zero or below leaves the old one in place, unlike createWithSystemFont, which
    // falls back to the default.
    if (fontSize <= 0) return;
    fontSize_ = fontSize;
    relayout();
}

// When the font can't be had this returns false and font_ is null, so the label goes on measuring
// and drawing with its system font.
bool Label::setBMFontFilePath(const std::string& fntFile) {
    bmFontFile_ = fntFile;
    font_ = BitmapFontCache::get(fntFile);
    pages_.clear();
    if (font_) {
        // A page without a file still gets an entry, a null one, so that an index into pages_
        // stays equal to the page id used by the glyphs.
        for (const std::string& page : font_->pageFiles)
            pages_.emplace_back(page.empty() ? nullptr
                                             : TextureCache::getInstance().addImage(page));
    }
    relayout();
    return font_ != nullptr;
}

void Label::setDimensions(float width, float height) {
    dimensions_ = Size(std::max(0.0f, width), std::max(0.0f, height));
    relayout();
}

void Label::setMaxLineWidth(float width) {
    maxLineWidth_ = std::max(0.0f, width);
    relayout();
}

void Label::setAlignment(TextHAlignment hAlignment) {
    setAlignment(hAlignment, vAlignment_);
}

// No new layout is needed: alignment moves lines inside the box but changes neither the line
// breaks nor the size.
void Label::setAlignment(TextHAlignment hAlignment, TextVAlignment vAlignment) {
    hAlignment_ = hAlignment;
    vAlignment_ = vAlignment;
}

float Label::getLineHeight() const {
    if (font_) return font_->lineHeight;
    return FontMetrics::get().lineHeight(fontName_, fontSize_);
}

// Kerning with the previous character counts only for bitmap fonts; system metrics look at one
// code point at a time.
float Label::lineAdvance(char32_t previous, char32_t codePoint) const {
    if (font_) return font_->advance(previous, codePoint);
    return FontMetrics::get().advance(codePoint, fontName_, fontSize_);
}

// The smaller limit wins when both are set: a line width of 300 in a box 200 wide wraps at 200.
// With one set that one is used, and with neither the result is 0.
float Label::effectiveWrapWidth() const {
    if (maxLineWidth_ > 0 && dimensions_.width > 0)
        return std::min(maxLineWidth_, dimensions_.width);
    return maxLineWidth_ > 0 ? maxLineWidth_ : dimensions_.width;
}

void Label::relayout() {
    lines_ = layoutTextLines(
        decodeUtf8(text_), effectiveWrapWidth(),
        [this](char32_t previous, char32_t cp) { return lineAdvance(previous, cp); });
    float widest = 0;
    for (const TextLine& line : lines_) widest = std::max(widest, line.width);
    // Empty lines count too. Three lines at size 24 with the estimated line height of 1.2 are 3 *
    // 28.8 = 86.4 high.
    textSize_ = Size(widest, getLineHeight() * static_cast<float>(lines_.size()));
    // A system-font label with a line width is as wide as its lines may be, so its anchor
    // places the text box and the text starts at the box's left edge whatever its length.
    float width = textSize_.width;
    // A set box width comes before the line width. A bitmap label with only a line width stays as
    // wide as its widest line.
    if (dimensions_.width > 0) {
        width = dimensions_.width;
    } else if (maxLineWidth_ > 0 && !font_) {
        width = maxLineWidth_;
    }
    // A set height is taken as it is, even if the lines need more; draw does not drop the lines
    // that stick out.
    Node::setContentSize(
        Size(width, dimensions_.height > 0 ? dimensions_.height : textSize_.height));
}

std::vector<std::string> Label::getLines() const {
    std::vector<std::string> texts;
    texts.reserve(lines_.size());
    for (const TextLine& line : lines_) texts.push_back(encodeUtf8(line.text));
    return texts;
}

float Label::lineStartX(float lineWidth, float boxWidth) const {
    switch (hAlignment_) {
        case TextHAlignment::Center:
            return (boxWidth - lineWidth) / 2;
        case TextHAlignment::Right:
            return boxWidth - lineWidth;
        case TextHAlignment::Left:
            break;
    }
    return 0;
}

void Label::draw(Renderer& renderer, const AffineTransform& transform, uint8_t opacity,
                 const Color3B& color) {
    if (lines_.empty()) return;
    // Multiplying before dividing keeps the integer result exact to the rounding down: 200 under
    // 128 gives 25600 / 255 = 100, and 255 leaves a channel unchanged.
    const Color4B tint(static_cast<uint8_t>(textColor_.r * color.r / 255),
                       static_cast<uint8_t>(textColor_.g * color.g / 255),
                       static_cast<uint8_t>(textColor_.b * color.b / 255),
                       static_cast<uint8_t>(textColor_.a * opacity / 255));
    if (tint.a == 0) return;
    const Size& box = getContentSize();
    const float lineHeight = getLineHeight();
    // y grows upwards, so lines run down from top. For a box 100 high and text 60 high, top is
    // 100, 80 when centred, or 60 at the bottom.
    float top = box.height;
    if (vAlignment_ == TextVAlignment::Center) top = (box.height + textSize_.height) / 2;
    if (vAlignment_ == TextVAlignment::Bottom) top = textSize_.height;

    for (size_t i = 0; i < lines_.size(); ++i) {
        const TextLine& line = lines_[i];
        const float lineTop = top - lineHeight * static_cast<float>(i);
        // Nothing is drawn, but the line keeps its room, since lineTop comes from the index and
        // not from a running position.
        if (line.text.empty()) continue;
        if (font_) {
            drawBitmapLine(renderer, transform, line, lineStartX(line.width, box.width), lineTop,
                           tint);
        } else {
            // The text goes into a strip as wide as the box whose lower edge is one line height
            // below lineTop. Alignment is handed to the renderer, so lineStartX is not used here.
            renderer.drawText(encodeUtf8(line.text), fontName_, fontSize_,
                              transform * AffineTransform::translation(0, lineTop - lineHeight),
                              Size(box.width, lineHeight), static_cast<int>(hAlignment_), tint);
        }
    }
}

void Label::drawBitmapLine(Renderer& renderer, const AffineTransform& transform,
                           const TextLine& line, float x, float lineTop, const Color4B& tint) {
    char32_t previous = 0;
    float pen = x;
    for (char32_t cp : line.text) {
        const BitmapFont::Glyph* glyph = font_->findGlyph(cp);
        if (glyph) {
            // previous is 0 at the start of a line, where there is nothing to kern against.
            if (previous) pen += static_cast<float>(font_->kerningAmount(previous, cp));
            const size_t page = static_cast<size_t>(glyph->page);
            // A page number out of range, negative ones included once cast, gives no texture. The
            // glyph is then not drawn but still moves the pen, as does one without width or
            // height, such as a space.
            Texture* texture = page < pages_.size() ? pages_[page].get() : nullptr;
            if (texture && glyph->width > 0 && glyph->height > 0) {
                const float glyphX = pen + static_cast<float>(glyph->xOffset);
                // yOffset counts down from the top of the line, while the glyph is placed by its
                // lower edge: with lineTop 80, an offset of 5 and a height of 20 it lands at 55.
                const float glyphY = lineTop - static_cast<float>(glyph->yOffset + glyph->height);
                renderer.drawTexture(
                    texture,
                    Rect(static_cast<float>(glyph->x), static_cast<float>(glyph->y),
                         static_cast<float>(glyph->width), static_cast<float>(glyph->height)),
                    false, transform * AffineTransform::translation(glyphX, glyphY),
                    Size(static_cast<float>(glyph->width), static_cast<float>(glyph->height)),
                    tint);
            }
            pen += static_cast<float>(glyph->xAdvance);
        }
        // Set even when the font lacks the character, so the next glyph looks up kerning against
        // the skipped one, not the last one drawn.
        previous = cp;
    }
}

std::string Label::describe() const {
    std::ostringstream out;
    out << "Label \"" << text_ << "\" " << Node::describe();
    return out.str();
}

}  // namespace lge

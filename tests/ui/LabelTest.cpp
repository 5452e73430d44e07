// Labels: measurement, wrapping, dimensions and bitmap fonts.
#include "engine/ui/Label.h"

#include "UiTestSupport.h"
#include "engine/ui/BitmapFont.h"
#include "engine/ui/FontMetrics.h"
#include "engine/ui/Utf8.h"

using namespace lge;
using uitest::RecordingRenderer;

namespace {

class LabelTest : public uitest::UiTest {};

// With the estimate, a Latin letter at size 20 is 11 wide and a line is 24 high.
constexpr float kSize = 20;
constexpr float kLatin = 11;
constexpr float kLine = 24;

TEST_F(LabelTest, MeasuredHeightGrowsWithWrapping) {
    struct Case {
        const char* text;
        float maxLineWidth;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"", 0, {}},
        {"one line", 0, {"one line"}},
        {"hard\nbreak", 0, {"hard", "break"}},
        // Wraps at spaces; the space at a break is dropped.
        {"aaa bbb ccc", 4 * kLatin, {"aaa", "bbb", "ccc"}},
        {"aaa bbb ccc", 7 * kLatin, {"aaa bbb", "ccc"}},
        // A word wider than the line is cut inside.
        {"abcdefgh", 3 * kLatin, {"abc", "def", "gh"}},
        // CJK and Hangul break anywhere (each 20 wide here).
        {"日本語の文章", 2 * kSize, {"日本", "語の", "文章"}},
        {"가나다 라마", 2 * kSize, {"가나", "다", "라마"}},
        {"ab日本", 3 * kLatin, {"ab", "日", "本"}},
    };
    for (const Case& c : cases) {
        Label* label = Label::createWithSystemFont(c.text, "", kSize);
        label->setMaxLineWidth(c.maxLineWidth);
        EXPECT_EQ(label->getLines(), c.lines) << c.text;
        EXPECT_FLOAT_EQ(label->getContentSize().height, kLine * static_cast<float>(c.lines.size()))
            << c.text;
        EXPECT_LE(label->getTextSize().width, c.maxLineWidth > 0 ? c.maxLineWidth + 0.01f : 1e9f)
            << c.text;
        // With a line width the box is that wide, so an anchored label starts its text at the
        // box's left edge (the clue panel relies on that).
        if (c.maxLineWidth > 0) {
            EXPECT_FLOAT_EQ(label->getContentSize().width, c.maxLineWidth) << c.text;
        }
    }
}

TEST_F(LabelTest, DimensionsFixTheBoxAndNarrowTheWrapWidth) {
    Label* label = Label::createWithSystemFont("aaa bbb ccc", "", kSize, Size(5 * kLatin, 0));
    EXPECT_EQ(label->getStringNumLines(), 3u);
    EXPECT_FLOAT_EQ(label->getContentSize().width, 5 * kLatin);
    EXPECT_FLOAT_EQ(label->getContentSize().height, 3 * kLine);

    label->setDimensions(600, 1040);
    EXPECT_EQ(label->getContentSize(), Size(600, 1040));
    EXPECT_FLOAT_EQ(label->getTextSize().height, kLine);
    // The clue popup's case: a line width narrower than the box still wraps.
    label->setMaxLineWidth(4 * kLatin);
    EXPECT_EQ(label->getStringNumLines(), 3u);
}

TEST_F(LabelTest, LinesAreDrawnTopDownWithTheTextColour) {
    Label* label = Label::createWithSystemFont("top\nbottom", "", kSize, Size(300, 100),
                                               TextHAlignment::Center, TextVAlignment::Bottom);
    label->setTextColor(Color4B(83, 40, 0, 255));
    label->setAnchorPoint(Vec2());
    label->setOpacity(51);
    scene->addChild(label);
    RecordingRenderer renderer;
    drawInto(renderer);
    const auto texts = renderer.ofKind("text");
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].text, "top");
    EXPECT_EQ(texts[1].text, "bottom");
    // Bottom-aligned: the last line sits on the box's bottom edge.
    EXPECT_FLOAT_EQ(texts[1].transform.apply(Vec2()).y, 0);
    EXPECT_FLOAT_EQ(texts[0].transform.apply(Vec2()).y, kLine);
    EXPECT_EQ(texts[0].color, Color4B(83, 40, 0, 51));
}

TEST_F(LabelTest, AnInstalledFontMetricsIsUsed) {
    struct Fixed : FontMetrics {
        float advance(char32_t, const std::string&, float) const override { return 7; }
        float lineHeight(const std::string&, float) const override { return 9; }
    };
    FontMetrics::install(std::make_shared<Fixed>());
    Label* label = Label::createWithSystemFont("abc", "", kSize);
    FontMetrics::install(nullptr);
    EXPECT_EQ(label->getContentSize(), Size(21, 9));
}

TEST_F(LabelTest, BitmapFontMeasuresWithAdvancesAndKerning) {
    struct Case {
        const char* text;
        float width;
        size_t lines;
    };
    const Case cases[] = {
        {"1", 10, 1},     {"12", 20, 1},  // 10 + 12, kerning 1->2 is -2
        {"21", 22, 1},                    // no kerning that way round
        {"1 2", 28, 1},                   // the space keeps the pair apart
        {"19", 10, 1},                    // a character the font lacks takes no room
        {"1\n23", 24, 2},
    };
    for (const Case& c : cases) {
        Label* label = Label::createWithBMFont("BMFont/digits.fnt", c.text);
        ASSERT_TRUE(label->isBitmapFont());
        EXPECT_FLOAT_EQ(label->getContentSize().width, c.width) << c.text;
        EXPECT_FLOAT_EQ(label->getContentSize().height, 30.0f * static_cast<float>(c.lines))
            << c.text;
    }

    Label* label = Label::createWithBMFont("BMFont/digits.fnt", "12");
    label->setAnchorPoint(Vec2());
    scene->addChild(label);
    RecordingRenderer renderer;
    drawInto(renderer);
    const auto glyphs = renderer.ofKind("texture");
    ASSERT_EQ(glyphs.size(), 2u);
    EXPECT_EQ(glyphs[0].rect, Rect(0, 0, 8, 20));
    EXPECT_EQ(glyphs[1].rect, Rect(10, 0, 10, 20));
    // Second glyph: pen 10, kerning -2, x offset 1; top of the line is 30, y offset 4.
    EXPECT_EQ(glyphs[1].transform.apply(Vec2()), Vec2(9, 6));
}

TEST_F(LabelTest, AMissingOrBrokenFontFallsBackToTheSystemFont) {
    for (const char* file : {"BMFont/absent.fnt", "BMFont/broken.fnt"}) {
        Label* first = Label::createWithBMFont(file, "12");
        Label* second = Label::createWithBMFont(file, "12");
        EXPECT_FALSE(first->isBitmapFont()) << file;
        const Size system =
            Label::createWithSystemFont("12", "", Label::kDefaultFontSize)->getContentSize();
        EXPECT_EQ(first->getContentSize(), system) << file;
        EXPECT_EQ(second->getContentSize(), system) << file;
        EXPECT_EQ(logCount(file), 1u) << file;
    }
}

TEST(BitmapFontParse, BadNumbersAreSkippedNotTrusted) {
    struct Case {
        const char* text;
        bool usable;
        float lineHeight;
        size_t glyphs;
    };
    const Case cases[] = {
        {"", false, 0, 0},
        {"common lineHeight=20\n", false, 0, 0},
        {"char id=65 xadvance=5\n", false, 0, 0},  // no line height to be had anywhere
        {"char id=65 height=12\n", true, 12, 1},   // line height from the tallest glyph
        {"info size=16\nchar id=65 width=4 height=9 xadvance=5\n", true, 16, 1},
        {"common lineHeight=20\nchar id=65 width=4 height=9\nchar id=-3\nchar id=99999999\nchar "
         "id=x\n",
         true, 20, 1},
        {"common lineHeight=20\nchar id=66 width=999999 height=-4\n", true, 20, 1},
        {"common lineHeight=20\nchar id=66\npage id=9999 file=\"x.png\"\n", true, 20, 1},
        {"common lineHeight=\"20\nchar id=66 x=\"3\n", true, 20, 1},
    };
    for (const Case& c : cases) {
        BitmapFont font;
        std::string error;
        const bool usable = BitmapFont::parse(c.text, "", font, error);
        EXPECT_EQ(usable, c.usable) << c.text;
        if (!usable) continue;
        EXPECT_FLOAT_EQ(font.lineHeight, c.lineHeight) << c.text;
        EXPECT_EQ(font.glyphs.size(), c.glyphs) << c.text;
        EXPECT_LE(font.pageFiles.size(), static_cast<size_t>(BitmapFont::kMaxPages)) << c.text;
        for (const auto& glyph : font.glyphs) {
            EXPECT_GE(glyph.second.width, 0);
            EXPECT_GE(glyph.second.height, 0);
            EXPECT_LE(glyph.second.width, BitmapFont::kMaxCoordinate);
        }
    }
}

TEST(Utf8, MalformedBytesBecomeReplacementCharacters) {
    struct Case {
        std::string bytes;
        std::u32string expected;
    };
    const Case cases[] = {
        {"abc", U"abc"},
        {"\xea\xb0\x80", U"\uAC00"},              // a Hangul syllable
        {"\xf0\x9f\x98\x80", U"\U0001F600"},      // four bytes
        {"\xea\xb0", U"\uFFFD\uFFFD"},            // cut short
        {"\xc0\xaf", U"\uFFFD\uFFFD"},            // overlong
        {"\xed\xa0\x80", U"\uFFFD\uFFFD\uFFFD"},  // a surrogate
        {"a\xffz", U"a\uFFFDz"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(decodeUtf8(c.bytes), c.expected);
        if (c.expected.find(U'\uFFFD') == std::u32string::npos) {
            EXPECT_EQ(encodeUtf8(c.expected), c.bytes);
        }
    }
}

}  // namespace

// XML, property lists and sprite-sheet frames.
#include <gtest/gtest.h>

#include "PlatformTestUtil.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/PropertyList.h"
#include "engine/platform/SpriteFrameCache.h"
#include "engine/platform/TextureCache.h"
#include "engine/platform/XmlReader.h"

namespace {

using lge::FileUtils;
using lge::PropertyList;
using lge::Rect;
using lge::SpriteFrame;
using lge::SpriteFrameCache;
using lge::TextureCache;
using lge::XmlElement;
using lge::XmlReader;

// Covers the path a sprite sheet takes: XML text into an element tree, strings in brace notation
// into rectangles, points and sizes, and a property list into named frames that share a texture.
// The parser tests work on strings alone. The frame tests go through the process-wide frame and
// texture caches, so their fixture empties both before and after each test.
TEST(XmlReader, ReadsElementsTextEntitiesAndSkipsWhatIsNotContent) {
    const std::string text =
        "<?xml version=\"1.0\"?>\n<!DOCTYPE plist [ <!ELEMENT a ANY> ]>\n"
        "<!-- before --><root kind='sheet' n=\"&quot;1&quot;\">"
        "<key>a &amp; b &lt;c&gt; &#65;&#x4e2d;</key><!-- inside --><true/>"
        "<string><![CDATA[<raw & kept>]]></string></root>\n";
    XmlElement root;
    std::string error;
    ASSERT_TRUE(XmlReader::parse(text, root, &error)) << error;
    EXPECT_EQ(root.name, "root");
    EXPECT_EQ(root.attributes.at("kind"), "sheet");
    EXPECT_EQ(root.attributes.at("n"), "\"1\"");
    ASSERT_EQ(root.children.size(), 3u);
    // Named, decimal and hexadecimal references are all resolved: &#65; is "A" and &#x4e2d; is
    // U+4E2D, stored as the UTF-8 bytes E4 B8 AD.
    EXPECT_EQ(root.children[0].text, "a & b <c> A\xe4\xb8\xad");
    EXPECT_EQ(root.children[1].name, "true");
    // Inside CDATA the angle brackets and the ampersand are plain text, so nothing is decoded or
    // taken for a tag.
    EXPECT_EQ(root.children[2].text, "<raw & kept>");
}

// A failed parse must report a reason and leave the caller's element as it was, so a caller can
// keep using its old tree.
TEST(XmlReader, RefusesMalformedDocumentsWithoutTouchingTheOutput) {
    std::string opening, closing;
    // The bound is inclusive, so this nests kMaxDepth + 1 elements, one more than the limit. The
    // tags are balanced, which leaves depth as the one reason to refuse the text.
    for (int i = 0; i <= XmlReader::kMaxDepth; ++i) {
        opening += "<a>";
        closing += "</a>";
    }
    const std::string deep = opening + closing;
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"empty", ""},
        {"text only", "hello"},
        {"unclosed", "<a><b></b>"},
        {"mismatched", "<a></b>"},
        {"two roots", "<a/><b/>"},
        {"unknown entity", "<a>&nbsp;</a>"},
        {"unterminated entity", "<a>&amp</a>"},
        {"character zero", "<a>&#0;</a>"},
        {"surrogate", "<a>&#xd800;</a>"},
        {"unterminated comment", "<a><!-- </a>"},
        {"unterminated cdata", "<a><![CDATA[x</a>"},
        {"attribute without quotes", "<a b=c/>"},
        {"cut inside a tag", "<a b=\"c\""},
        {"too deep", deep},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        XmlElement root;
        // A marker value: if the parser wrote to the output before finding the error, this name
        // would be gone.
        root.name = "untouched";
        std::string error;
        EXPECT_FALSE(XmlReader::parse(c.text, root, &error));
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(root.name, "untouched");
    }
}

// Spaces between the parts and negative or fractional numbers are accepted. The shape is strict:
// {{1,2,3},{4}} has four numbers but is refused because they are not grouped two and two, and text
// after a complete rectangle is refused too.
TEST(PropertyList, ParsesTheBraceNotation) {
    const struct {
        const char* text;
        bool ok;
        Rect rect;
    } rects[] = {
        {"{{2,2},{100,50}}", true, Rect(2, 2, 100, 50)},
        {"{ {1.5, -2}, {3, 4} }", true, Rect(1.5f, -2, 3, 4)},
        {"{{1,2},{3}}", false, {}},
        {"{{1,2,3},{4}}", false, {}},
        {"{{1,2},{3,4}}{{5,6},{7,8}}", false, {}},
        {"{{1,2},{3,4}", false, {}},
        {"{{1,,2},{3,4}}", false, {}},
        {"{{a,b},{c,d}}", false, {}},
        {"{{nan,1},{1,1}}", false, {}},
        {"", false, {}},
    };
    for (const auto& c : rects) {
        SCOPED_TRACE(c.text);
        // Starts from a value that no row expects, so a parser that returned true without writing
        // the result would fail the comparison below.
        Rect rect(9, 9, 9, 9);
        EXPECT_EQ(PropertyList::parseRect(c.text, rect), c.ok);
        if (c.ok) {
            EXPECT_EQ(rect, c.rect);
        }
    }
    lge::Vec2 point;
    EXPECT_TRUE(PropertyList::parsePoint("{-3,4.25}", point));
    EXPECT_EQ(point, lge::Vec2(-3, 4.25f));
    lge::Size size;
    // A size is exactly one pair: a whole rectangle is too much and a single number too little.
    EXPECT_FALSE(PropertyList::parseSize("{{1,2},{3,4}}", size));
    EXPECT_FALSE(PropertyList::parseSize("{1}", size));
}

// Both caches are singletons that outlive a test, so whatever one test loaded would be found by
// the next. The data root points at the fixtures so that a bare name such as "sheet.plist"
// resolves, and is cleared again at the end.
class SpriteFrameCacheTest : public ::testing::Test {
  protected:
    void SetUp() override {
        FileUtils::getInstance().setDataRoot(std::string(LG_FIXTURE_DIR) + "/platform");
        frames().removeSpriteFrames();
        TextureCache::getInstance().removeAllTextures();
    }
    void TearDown() override {
        frames().removeSpriteFrames();
        TextureCache::getInstance().removeAllTextures();
        FileUtils::getInstance().setDataRoot("");
    }
    SpriteFrameCache& frames() { return SpriteFrameCache::getInstance(); }
};

TEST_F(SpriteFrameCacheTest, LoadsTheFramesOfASheetWithTheirTexture) {
    lgtest::LogCapture log;
    // The return value counts the frames added by this call, which excludes the two malformed
    // entries checked further down.
    EXPECT_EQ(frames().addSpriteFramesWithFile("sheet.plist"), 3u);
    EXPECT_TRUE(frames().isSpriteFramesWithFileLoaded("sheet.plist"));

    SpriteFrame* blue = frames().getSpriteFrameByName("blue.png");
    ASSERT_NE(blue, nullptr);
    ASSERT_NE(blue->getTexture(), nullptr);
    // The sheet's texture is registered in the texture cache under the picture's own name, so the
    // frame and a direct lookup share one object.
    EXPECT_EQ(blue->getTexture(), TextureCache::getInstance().getTextureForKey("sheet.png"));
    EXPECT_EQ(blue->getRect(), Rect(2, 2, 20, 10));
    EXPECT_FALSE(blue->isRotated());
    EXPECT_EQ(blue->getOffset(), lge::Vec2(1, -1));
    EXPECT_EQ(blue->getOriginalSize(), lge::Size(22, 12));

    SpriteFrame* turned = frames().getSpriteFrameByName("tall & turned.png");
    ASSERT_NE(turned, nullptr);
    EXPECT_TRUE(turned->isRotated());
    EXPECT_EQ(turned->getRect(), Rect(30, 2, 24, 12));

    // This entry has no trimming to undo: its original size equals the 8 x 8 rectangle, unlike
    // blue.png, whose 20 x 10 rectangle stands for a 22 x 12 picture.
    SpriteFrame* newer = frames().getSpriteFrameByName("newer.png");
    ASSERT_NE(newer, nullptr);
    EXPECT_EQ(newer->getRect(), Rect(44, 2, 8, 8));
    EXPECT_EQ(newer->getOriginalSize(), lge::Size(8, 8));

    // A frame with a broken rectangle, and one that leaves the 64 x 32 sheet, are skipped.
    EXPECT_EQ(frames().getSpriteFrameByName("broken.png"), nullptr);
    EXPECT_EQ(frames().getSpriteFrameByName("outside.png"), nullptr);
    EXPECT_EQ(log.countContaining("skipping the malformed frame"), 2u);

    // Loading again is a no-op; removing the sheet removes its frames.
    EXPECT_EQ(frames().addSpriteFramesWithFile("sheet.plist"), 0u);
    EXPECT_EQ(frames().getFrameCount(), 3u);
    // The reference has to be taken before the sheet is removed. The raw pointer in blue does not
    // keep the frame alive by itself, so reading through it afterwards would depend on the cache
    // still holding the frame.
    lge::Ptr<SpriteFrame> kept = blue;
    frames().removeSpriteFramesFromFile("sheet.plist");
    EXPECT_EQ(frames().getFrameCount(), 0u);
    EXPECT_EQ(frames().getSpriteFrameByName("blue.png"), nullptr);
    EXPECT_EQ(kept->getRect(), Rect(2, 2, 20, 10)) << "a frame someone holds stays valid";
}

// Each row fails at a different stage, from text that is not XML to a wrong value inside a
// well-formed list. The "bad integer" row has a usable frames dictionary, so it shows that one bad
// value elsewhere rejects the whole file.
TEST_F(SpriteFrameCacheTest, MalformedSheetsAreIgnoredWithALogLine) {
    lgtest::TempDir folder;
    const struct {
        const char* what;
        const char* text;
    } cases[] = {
        {"not xml", "frames = { }"},
        {"not a plist", "<dict><key>frames</key><dict/></dict>"},
        {"key without value", "<plist><dict><key>frames</key></dict></plist>"},
        {"no frames", "<plist><dict><key>metadata</key><dict/></dict></plist>"},
        {"frames not a dict", "<plist><dict><key>frames</key><array/></dict></plist>"},
        {"bad integer",
         "<plist><dict><key>frames</key><dict/><key>n</key><integer>1x</integer></dict></plist>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The same path is rewritten for each row. This works because a failed load is not
        // remembered as loaded, which the last check of the loop confirms.
        const std::string path = folder.file("bad.plist");
        lgtest::writeFile(path, c.text);
        lgtest::LogCapture log;
        EXPECT_EQ(frames().addSpriteFramesWithFile(path), 0u);
        // The capture is created anew in each pass, so this demands exactly one line per bad
        // sheet, not one for the whole table.
        EXPECT_EQ(log.countContaining("SpriteFrameCache"), 1u);
        EXPECT_FALSE(frames().isSpriteFramesWithFileLoaded(path));
    }
    lgtest::LogCapture log;
    EXPECT_EQ(frames().addSpriteFramesWithFile("no_such_sheet.plist"), 0u);
    EXPECT_EQ(log.countContaining("cannot read"), 1u);
}

// A missing picture does not make the sheet fail. The frame is still registered with a null
// texture, so code that draws it must check for null. Its entry names no original size, so the 5 x
// 6 of the rectangle is used.
TEST_F(SpriteFrameCacheTest, FramesOfASheetWhosePictureIsMissingKeepTheirSizes) {
    lgtest::TempDir folder;
    const std::string path = folder.file("lonely.plist");
    lgtest::writeFile(path,
                      "<plist><dict><key>frames</key><dict><key>f.png</key><dict>"
                      "<key>frame</key><string>{{0,0},{5,6}}</string></dict></dict>"
                      "<key>metadata</key><dict><key>textureFileName</key>"
                      "<string>gone.png</string></dict></dict></plist>");
    lgtest::LogCapture log;
    EXPECT_EQ(frames().addSpriteFramesWithFile(path), 1u);
    SpriteFrame* frame = frames().getSpriteFrameByName("f.png");
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->getTexture(), nullptr);
    EXPECT_EQ(frame->getOriginalSize(), lge::Size(5, 6));
    EXPECT_EQ(log.countContaining("gone.png"), 1u);
}

}  // namespace

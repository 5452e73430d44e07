// Picture sizes from PNG, WebP and JPEG headers, and broken headers.
#include "engine/platform/ImageHeader.h"

#include <gtest/gtest.h>

#include "PlatformTestUtil.h"
#include "engine/platform/FileUtils.h"

namespace {

using lge::ImageHeader;

// The tests give ImageHeader::parse whole pictures, JPEG starts built by hand and damaged data,
// then compare the format and size it reports. parse works on bytes in memory, so fixtureBytes
// loads the files through FileUtils and fails the test if one cannot be read. jpegStart builds its
// bytes from a marker and a size, which lets one helper serve good and refused frames alike. Where
// a refusal starts from a good picture, only one thing about it is changed.
std::vector<uint8_t> fixtureBytes(const std::string& name) {
    bool ok = false;
    std::vector<uint8_t> bytes =
        lge::FileUtils::getInstance().getDataFromFile(lgtest::platformFixture(name), &ok);
    EXPECT_TRUE(ok) << name;
    return bytes;
}

TEST(ImageHeader, ReadsTheSizeOfEveryShippedFormat) {
    // Made with rsvg-convert and cwebp: lossy gives "VP8 ", -lossless "VP8L", lossy with an
    // alpha channel "VP8X". The odd and wide sides catch off-by-one and bit-field mistakes.
    const struct {
        const char* file;
        ImageHeader::Format format;
        uint32_t width;
        uint32_t height;
    } cases[] = {
        {"picture_37x23.png", ImageHeader::Format::Png, 37, 23},
        {"sheet.png", ImageHeader::Format::Png, 64, 32},
        {"lossy_37x23.webp", ImageHeader::Format::WebP, 37, 23},
        {"lossless_37x23.webp", ImageHeader::Format::WebP, 37, 23},
        {"lossless_300x5.webp", ImageHeader::Format::WebP, 300, 5},
        {"alpha_37x23.webp", ImageHeader::Format::WebP, 37, 23},
        {"alpha_300x5.webp", ImageHeader::Format::WebP, 300, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        ImageHeader header;
        ASSERT_TRUE(ImageHeader::parse(fixtureBytes(c.file), header));
        EXPECT_EQ(header.format, c.format);
        // A reader that kept only the low byte of a width of 300 would report 44, since 300 is 256
        // + 44.
        EXPECT_EQ(header.width, c.width);
        EXPECT_EQ(header.height, c.height);
    }
}

// A JPEG start: SOI, an APP0 segment to walk past, then a baseline or progressive frame header.
std::vector<uint8_t> jpegStart(uint8_t frameMarker, uint16_t width, uint16_t height) {
    // Segment lengths count their own two bytes: 0x0006 is those plus four letters, 0x000b those
    // plus the nine bytes up to the end. The height comes before the width, high byte first, so
    // 640 by 480 is written 01 e0 02 80.
    return {0xff,
            0xd8,
            0xff,
            0xe0,
            0x00,
            0x06,
            'J',
            'F',
            'I',
            'F',
            0xff,
            frameMarker,
            0x00,
            0x0b,
            0x08,
            static_cast<uint8_t>(height >> 8),
            static_cast<uint8_t>(height & 0xff),
            static_cast<uint8_t>(width >> 8),
            static_cast<uint8_t>(width & 0xff),
            0x01,
            0x01,
            0x11,
            0x00};
}

TEST(ImageHeader, ReadsJpegFrameHeaders) {
    for (const uint8_t marker : {uint8_t{0xc0}, uint8_t{0xc2}}) {
        ImageHeader header;
        ASSERT_TRUE(ImageHeader::parse(jpegStart(marker, 640, 480), header));
        EXPECT_EQ(header.format, ImageHeader::Format::Jpeg);
        EXPECT_EQ(header.width, 640u);
        EXPECT_EQ(header.height, 480u);
    }
    // 0xc4 is a Huffman table, not a frame: the walk must go past it and find nothing.
    ImageHeader header;
    EXPECT_FALSE(ImageHeader::parse(jpegStart(0xc4, 640, 480), header));
}

TEST(ImageHeader, RefusesWhatIsNotAWholePicture) {
    const std::vector<uint8_t> png = fixtureBytes("picture_37x23.png");
    const std::vector<uint8_t> lossy = fixtureBytes("lossy_37x23.webp");
    const std::vector<uint8_t> extended = fixtureBytes("alpha_37x23.webp");

    std::vector<uint8_t> zeroWidthPng = png;
    // A PNG starts with 8 signature bytes and 8 bytes of chunk length and type, so the width is at
    // 16 to 19, high byte first.
    std::fill(zeroWidthPng.begin() + 16, zeroWidthPng.begin() + 20, 0);
    std::vector<uint8_t> hugePng = png;
    // The width becomes 0x7f000025, which still fits in uint32_t, so the number itself does not
    // overflow.
    hugePng[16] = 0x7f;  // about two billion pixels wide
    std::vector<uint8_t> notKeyFrame = lossy;
    // The RIFF header takes 12 bytes and the chunk header 8, so the VP8 frame starts at byte 20.
    // Its lowest bit is 0 in a key frame.
    notKeyFrame[20] |= 1;
    std::vector<uint8_t> unknownChunk = lossy;
    // Bytes 12 to 15 name the first chunk. Replacing the last one, the space in "VP8 ", makes it
    // "VP8Q".
    unknownChunk[15] = 'Q';
    // The row that cuts this one keeps 16 of its 23 bytes and so ends after the first byte of the
    // height.
    const std::vector<uint8_t> jpeg = jpegStart(0xc0, 1, 1);

    const struct {
        const char* what;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"empty", {}},
        {"text", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'}},
        {"png signature only", std::vector<uint8_t>(png.begin(), png.begin() + 8)},
        {"png cut before its end chunk", std::vector<uint8_t>(png.begin(), png.end() - 20)},
        {"png with a zero side", zeroWidthPng},
        {"png with an absurd side", hugePng},
        {"webp cut short", std::vector<uint8_t>(lossy.begin(), lossy.begin() + lossy.size() / 2)},
        {"webp header only", std::vector<uint8_t>(lossy.begin(), lossy.begin() + 24)},
        {"extended webp cut inside its header",
         std::vector<uint8_t>(extended.begin(), extended.begin() + 25)},
        {"webp that is not a key frame", notKeyFrame},
        {"webp with an unknown first chunk", unknownChunk},
        {"jpeg start of image only", {0xff, 0xd8}},
        {"jpeg segment longer than the data", {0xff, 0xd8, 0xff, 0xe0, 0xff, 0xff, 0, 0}},
        {"jpeg frame cut short", std::vector<uint8_t>(jpeg.begin(), jpeg.begin() + 16)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ImageHeader header;
        // No picture here is 99 wide, so a parse that wrote its output before it had decided would
        // be noticed.
        header.width = 99;
        EXPECT_FALSE(ImageHeader::parse(c.bytes, header));
        EXPECT_EQ(header.width, 99u) << "a refused header leaves the output alone";
    }
}

}  // namespace

// Fuzz targets for the engine's readers: sheets, XML, fonts, skeletons, atlases, pictures.
#include <string>

#include "engine/platform/ImageHeader.h"
#include "engine/platform/SpriteFrameCache.h"
#include "engine/platform/XmlReader.h"
#include "engine/ui/BitmapFont.h"
#include "engine/ui/SkeletonData.h"
#include "tests/fuzz/FuzzTarget.h"

// Gives each engine reader a target that feeds it arbitrary bytes. Input the reader refuses ends
// the run normally, so most targets look for crashes alone, while the picture header target also
// checks what was accepted. The sheet target goes through the sandbox's files and the shared frame
// cache; the others parse straight from memory.
LG_FUZZ_TARGET(sprite_sheet) {
    lgfuzz::freshGame();
    lge::SpriteFrameCache& cache = lge::SpriteFrameCache::getInstance();
    cache.removeSpriteFrames();
    lgfuzz::writeData("pList/sheet.plist", data, size);
    cache.addSpriteFramesWithFile("pList/sheet.plist");
    cache.getSpriteFrameByName("btn.png");
    cache.removeSpriteFrames();
}

LG_FUZZ_TARGET(xml_reader) {
    lge::XmlElement root;
    std::string error;
    lge::XmlReader::parse(lgfuzz::text(data, size), root, &error);
}

LG_FUZZ_TARGET(bitmap_font) {
    lge::BitmapFont font;
    std::string error;
    if (!lge::BitmapFont::parse(lgfuzz::text(data, size), "BMFont/", font, error)) return;
    char32_t previous = 0;
    // Each character is also advanced from the one before it, giving pairs such as (0, '0') and
    // ('0', '9'). U+10FFFF is the last code point Unicode has.
    for (char32_t c : {U'0', U'9', U',', U'A', U'\u3042', U'\U0010FFFF'}) {
        font.findGlyph(c);
        font.advance(previous, c);
        previous = c;
    }
}

LG_FUZZ_TARGET(skeleton) {
    lge::SkeletonData skeleton;
    std::string error;
    skeleton.parseSkeletonJson(lgfuzz::text(data, size), 1.0f, error);
}

LG_FUZZ_TARGET(atlas) {
    lge::SkeletonData skeleton;
    std::string error;
    skeleton.parseAtlas(lgfuzz::text(data, size), "spine/", error);
}

LG_FUZZ_TARGET(image_header) {
    lge::ImageHeader header;
    if (!lge::ImageHeader::parse(data, size, header)) return;
    // Refusing a picture is fine, but accepting one promises sides from 1 to kMaxSide inclusive.
    if (header.width == 0 || header.height == 0 || header.width > lge::ImageHeader::kMaxSide ||
        header.height > lge::ImageHeader::kMaxSide)
        lgfuzz::fail("image_header", "accepted a picture of " + std::to_string(header.width) + "x" +
                                         std::to_string(header.height));
}

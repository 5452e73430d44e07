// Reading picture sizes from PNG, WebP and JPEG headers.
#include "engine/platform/ImageHeader.h"

#include <cstring>

namespace lge {

namespace {
uint32_t readBigEndian32(const uint8_t* p) {
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}
uint32_t readBigEndian16(const uint8_t* p) {
    return (uint32_t{p[0]} << 8) | p[1];
}
uint32_t readLittleEndian32(const uint8_t* p) {
    return uint32_t{p[0]} | (uint32_t{p[1]} << 8) | (uint32_t{p[2]} << 16) | (uint32_t{p[3]} << 24);
}
uint32_t readLittleEndian24(const uint8_t* p) {
    return uint32_t{p[0]} | (uint32_t{p[1]} << 8) | (uint32_t{p[2]} << 16);
}
uint32_t readLittleEndian16(const uint8_t* p) {
    return uint32_t{p[0]} | (uint32_t{p[1]} << 8);
}

bool acceptSides(uint32_t width, uint32_t height) {
    return width > 0 && height > 0 && width <= ImageHeader::kMaxSide &&
           height <= ImageHeader::kMaxSide;
}

// PNG: 8-byte signature, then the IHDR chunk (length 13) with width and height big-endian;
// a complete file ends with the 12-byte IEND chunk.
bool parsePng(const uint8_t* b, size_t size, uint32_t& width, uint32_t& height) {
    static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    static const uint8_t kEnd[12] = {0, 0, 0, 0, 'I', 'E', 'N', 'D', 0xae, 0x42, 0x60, 0x82};
    if (size < 8 + 25 + 12 || std::memcmp(b, kSignature, 8) != 0) return false;
    if (readBigEndian32(b + 8) != 13 || std::memcmp(b + 12, "IHDR", 4) != 0) return false;
    if (std::memcmp(b + size - 12, kEnd, 12) != 0) return false;
    width = readBigEndian32(b + 16);
    height = readBigEndian32(b + 20);
    return true;
}

// WebP: "RIFF" <length> "WEBP", then the first chunk tells the form.
bool parseWebP(const uint8_t* b, size_t size, uint32_t& width, uint32_t& height) {
    if (size < 12 + 8 || std::memcmp(b, "RIFF", 4) != 0 || std::memcmp(b + 8, "WEBP", 4) != 0)
        return false;
    const uint64_t riffLength = readLittleEndian32(b + 4);
    if (riffLength + 8 > size || riffLength < 4 + 8) return false;
    const uint8_t* chunk = b + 12;
    const uint64_t chunkLength = readLittleEndian32(chunk + 4);
    const uint8_t* data = chunk + 8;
    const uint64_t available = size - 20;
    if (chunkLength > available) return false;

    if (std::memcmp(chunk, "VP8 ", 4) == 0) {
        // Lossy key frame: 3-byte frame tag, start code 9d 01 2a, then 14-bit sides
        // (the top two bits are the upscaling hint).
        if (chunkLength < 10) return false;
        if ((data[0] & 1) != 0) return false;  // not a key frame
        if (data[3] != 0x9d || data[4] != 0x01 || data[5] != 0x2a) return false;
        width = readLittleEndian16(data + 6) & 0x3fff;
        height = readLittleEndian16(data + 8) & 0x3fff;
        return true;
    }
    if (std::memcmp(chunk, "VP8L", 4) == 0) {
        // Lossless: signature byte 0x2f, then 14 bits width-1 and 14 bits height-1.
        if (chunkLength < 5 || data[0] != 0x2f) return false;
        const uint32_t bits = readLittleEndian32(data + 1);
        width = (bits & 0x3fff) + 1;
        height = ((bits >> 14) & 0x3fff) + 1;
        return true;
    }
    if (std::memcmp(chunk, "VP8X", 4) == 0) {
        // Extended: flags (4 bytes), then 24 bits canvas width-1 and 24 bits height-1.
        if (chunkLength < 10) return false;
        width = readLittleEndian24(data + 4) + 1;
        height = readLittleEndian24(data + 7) + 1;
        return true;
    }
    return false;
}

// JPEG: walk the marker segments up to the first start-of-frame, which holds the sides.
bool parseJpeg(const uint8_t* b, size_t size, uint32_t& width, uint32_t& height) {
    if (size < 4 || b[0] != 0xff || b[1] != 0xd8) return false;
    size_t at = 2;
    while (at + 4 <= size) {
        if (b[at] != 0xff) return false;
        const uint8_t marker = b[at + 1];
        if (marker == 0xff) {  // fill byte
            ++at;
            continue;
        }
        if (marker == 0xd8 || marker == 0x01 || (marker >= 0xd0 && marker <= 0xd7)) {
            at += 2;  // markers without a length
            continue;
        }
        if (marker == 0xd9 || marker == 0xda) return false;  // image data before any frame
        const size_t length = readBigEndian16(b + at + 2);
        if (length < 2 || at + 2 + length > size) return false;
        const bool startOfFrame =
            marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
        if (startOfFrame) {
            if (length < 7) return false;
            height = readBigEndian16(b + at + 5);
            width = readBigEndian16(b + at + 7);
            return true;
        }
        at += 2 + length;
    }
    return false;
}
}  // namespace

bool ImageHeader::parse(const uint8_t* bytes, size_t size, ImageHeader& out) {
    if (!bytes || size == 0) return false;
    uint32_t width = 0;
    uint32_t height = 0;
    Format format = Format::Unknown;
    if (parsePng(bytes, size, width, height)) {
        format = Format::Png;
    } else if (parseWebP(bytes, size, width, height)) {
        format = Format::WebP;
    } else if (parseJpeg(bytes, size, width, height)) {
        format = Format::Jpeg;
    } else {
        return false;
    }
    if (!acceptSides(width, height)) return false;
    out.format = format;
    out.width = width;
    out.height = height;
    return true;
}

const char* ImageHeader::formatName(Format format) {
    switch (format) {
        case Format::Png:
            return "png";
        case Format::WebP:
            return "webp";
        case Format::Jpeg:
            return "jpeg";
        case Format::Unknown:
            break;
    }
    return "unknown";
}

}  // namespace lge

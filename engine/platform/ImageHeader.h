// Picture dimensions read from a file's header, without decoding any pixels.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace lge {

// Picture dimensions read from a file's header, without decoding any pixels. The headless
// backend lays sprites out from these sizes, so every format the game ships is covered: PNG,
// WebP (lossy "VP8 ", lossless "VP8L" and extended "VP8X") and baseline/progressive JPEG.
struct ImageHeader {
    enum class Format { Unknown, Png, WebP, Jpeg };

    Format format = Format::Unknown;
    uint32_t width = 0;
    uint32_t height = 0;

    // Largest side we accept; anything bigger is a broken or hostile header, not a picture.
    static constexpr uint32_t kMaxSide = 16384;

    // Reads the header of `bytes`. False (and `out` unchanged) when the data is not a picture
    // of a known format, is cut short, or claims a zero or oversized side. PNG and WebP are
    // also checked for a complete file (the PNG end chunk, the WebP container length), so an
    // interrupted download is not taken for a picture.
    static bool parse(const uint8_t* bytes, size_t size, ImageHeader& out);
    static bool parse(const std::vector<uint8_t>& bytes, ImageHeader& out) {
        return parse(bytes.data(), bytes.size(), out);
    }

    static const char* formatName(Format format);
};

}  // namespace lge

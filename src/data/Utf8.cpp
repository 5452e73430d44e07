// Decoding, counting, checking and encoding UTF-8 text.
#include "data/Utf8.h"

#include <cstring>

namespace utf8 {

namespace {

// Reads one code point starting at `pos`; returns the number of bytes taken (at least 1).
size_t decodeOne(std::string_view text, size_t pos, uint32_t& codePoint) {
    // Plain char may be signed; without the cast, bytes from 0x80 up could turn negative and pass
    // for ASCII.
    const auto byteAt = [&text](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byteAt(pos);
    if (lead < 0x80) {
        codePoint = lead;
        return 1;
    }
    size_t extra = 0;
    uint32_t value = 0;
    uint32_t minimum = 0;
    // 0x80 to 0xBF are continuation bytes, and 0xC0 and 0xC1 could start only overlong forms, so
    // all of them fall through to the replacement branch.
    if (lead >= 0xC2 && lead <= 0xDF) {
        extra = 1;
        value = lead & 0x1Fu;
        minimum = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        extra = 2;
        value = lead & 0x0Fu;
        minimum = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        // Leads above 0xF4 are left out because they would encode values past 0x10FFFF.
        extra = 3;
        value = lead & 0x07u;
        minimum = 0x10000;
    } else {
        codePoint = kReplacementCharacter;
        return 1;
    }
    // `pos + extra` is the index of the last byte needed, so passing this test keeps the loop
    // below inside the text.
    if (pos + extra >= text.size()) {  // cut short by the end of the text
        codePoint = kReplacementCharacter;
        return 1;
    }
    for (size_t i = 1; i <= extra; ++i) {
        const unsigned char next = byteAt(pos + i);
        // Only the lead is consumed on failure, so the byte that broke the sequence is read again
        // as a possible start: E2 41 42 gives U+FFFD, 'A', 'B'.
        if ((next & 0xC0u) != 0x80u) {
            codePoint = kReplacementCharacter;
            return 1;
        }
        // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
        value = (value << 6) | (next & 0x3Fu);
    }
    // These forms pass the lead and continuation checks: E0 80 80 gives 0, below its minimum of
    // 0x800; ED A0 80 gives the surrogate 0xD800; F4 90 80 80 gives 0x110000.
    if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        codePoint = kReplacementCharacter;
        return 1;
    }
    codePoint = value;
    return extra + 1;
}

}  // namespace

std::vector<uint32_t> decode(const std::string& text) {
    std::vector<uint32_t> codePoints;
    // Every code point takes at least one byte, so the byte count is enough room and the vector
    // never regrows.
    codePoints.reserve(text.size());
    size_t pos = 0;
    while (pos < text.size()) {
        uint32_t codePoint = 0;
        pos += decodeOne(text, pos, codePoint);
        codePoints.push_back(codePoint);
    }
    return codePoints;
}

// Steps exactly as `decode` does, so the result equals the size of its vector without building
// one. Code points are counted: a letter followed by a combining accent counts as two.
size_t length(const std::string& text) {
    size_t count = 0;
    size_t pos = 0;
    while (pos < text.size()) {
        uint32_t codePoint = 0;
        pos += decodeOne(text, pos, codePoint);
        ++count;
    }
    return count;
}

bool isValid(std::string_view text) {
    size_t pos = 0;
    while (pos < text.size()) {
        // Most of the word database is ASCII: skip plain bytes without decoding them, eight
        // at a time where there are eight.
        constexpr uint64_t kHighBits = 0x8080808080808080u;
        uint64_t block = 0;
        if (text.size() - pos >= sizeof block) {
            // memcpy allows any alignment of `pos`, and since the mask is the same in every byte,
            // byte order does not matter.
            std::memcpy(&block, text.data() + pos, sizeof block);
            if ((block & kHighBits) == 0) {
                pos += sizeof block;
                continue;
            }
        }
        // Reached when fewer than eight bytes remain or the block holds a non-ASCII byte; the
        // ASCII bytes before it are stepped over singly, so `decodeOne` starts on a sequence
        // boundary.
        if (static_cast<unsigned char>(text[pos]) < 0x80) {
            ++pos;
            continue;
        }
        uint32_t codePoint = 0;
        const size_t taken = decodeOne(text, pos, codePoint);
        // A real U+FFFD in the text takes three bytes; a broken byte takes one.
        if (codePoint == kReplacementCharacter && taken == 1) return false;
        pos += taken;
    }
    return true;
}

std::string encode(uint32_t codePoint) {
    std::string out;
    // Replacing these first means the output is always well formed: a surrogate comes out as EF BF
    // BD.
    if (codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) {
        codePoint = kReplacementCharacter;
    }
    if (codePoint < 0x80) {
        out += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        out += static_cast<char>(0xC0 | (codePoint >> 6));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        // The top four bits go in the lead and six in each following byte: 0x20AC becomes E2 82
        // AC, which `decodeOne` reads back to the same value.
        out += static_cast<char>(0xE0 | (codePoint >> 12));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (codePoint >> 18));
        out += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
    return out;
}

}  // namespace utf8

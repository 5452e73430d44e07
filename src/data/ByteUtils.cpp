// Big-endian byte and bit reads of the packed stage form.
#include "data/ByteUtils.h"

#include <cstdint>

namespace {
// Turns integers into big-endian bytes or binary text and back; the readers shift each new byte or
// digit in from the right. Both text writers fill the one binaryBuffer, so they must not run on
// two threads at once.
constexpr int kBitsPerWord = 32;
char binaryBuffer[kBitsPerWord + 1];
}  // namespace

int bytesToInt(const unsigned char* p, unsigned n) {
    if (p == nullptr) return 0;
    uint32_t value = 0;
    // The bytes 1 and 2 give 1, then 1 * 256 + 2 = 258.
    for (unsigned i = 0; i < n; ++i) value = (value << 8) | p[i];
    return static_cast<int>(value);
}

void intToByte(int v, unsigned char* p, int len) {
    if (p == nullptr) return;
    const int64_t wide = v;
    for (int i = 0; i < len; ++i) {
        const int shift = 8 * (len - 1 - i);
        // Shifting an int64_t by 64 or more is undefined, so bytes above the eighth are filled
        // from the sign instead.
        p[i] = static_cast<unsigned char>(shift >= 64 ? (wide < 0 ? 0xFF : 0) : (wide >> shift));
    }
}

const char* uintToBinary(unsigned v) {
    for (int bit = 0; bit < kBitsPerWord; ++bit) {
        binaryBuffer[bit] = ((v >> (kBitsPerWord - 1 - bit)) & 1u) ? '1' : '0';
    }
    binaryBuffer[kBitsPerWord] = '\0';
    return binaryBuffer;
}

const char* intToBinary(int v) {
    return uintToBinary(static_cast<unsigned>(v));
}

unsigned binaryToUint(const char* s) {
    unsigned value = 0;
    if (s == nullptr) return 0;
    // The text "101" runs through 1, 2 and 5.
    for (; *s != '\0'; ++s) value = (value << 1) + static_cast<unsigned>(*s - '0');
    return value;
}

int binaryToInt(const char* s) {
    return static_cast<int>(binaryToUint(s));
}

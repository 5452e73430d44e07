// Conversions between UTF-8 and UTF-16 for the texts that cross to the Java side.
#include "engine/platform/JniText.h"

#include <cstdint>

#include "engine/core/Utf8.h"

namespace lge {

namespace {
constexpr char32_t kReplacement = 0xfffd;

bool isHighSurrogate(char16_t unit) {
    return unit >= 0xd800 && unit <= 0xdbff;
}
bool isLowSurrogate(char16_t unit) {
    return unit >= 0xdc00 && unit <= 0xdfff;
}
}  // namespace

std::u16string utf16FromUtf8(const std::string& text) {
    std::u16string out;
    out.reserve(text.size());
    for (const char32_t codePoint : decodeUtf8(text)) {
        if (codePoint < 0x10000) {
            out += static_cast<char16_t>(codePoint);
        } else {
            const char32_t offset = codePoint - 0x10000;
            out += static_cast<char16_t>(0xd800 + (offset >> 10));
            out += static_cast<char16_t>(0xdc00 + (offset & 0x3ff));
        }
    }
    return out;
}

std::string utf8FromUtf16(const char16_t* units, size_t length) {
    std::string out;
    out.reserve(length * 3);
    for (size_t i = 0; i < length; ++i) {
        const char16_t unit = units[i];
        if (isHighSurrogate(unit) && i + 1 < length && isLowSurrogate(units[i + 1])) {
            const char32_t codePoint =
                0x10000 + ((char32_t(unit) - 0xd800) << 10) + (char32_t(units[i + 1]) - 0xdc00);
            appendUtf8(out, codePoint);
            ++i;
        } else if (isHighSurrogate(unit) || isLowSurrogate(unit)) {
            appendUtf8(out, kReplacement);
        } else {
            appendUtf8(out, unit);
        }
    }
    return out;
}

}  // namespace lge

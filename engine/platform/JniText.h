// JniText: texts between our UTF-8 and the UTF-16 that Java strings hold.
#pragma once

#include <cstddef>
#include <string>

namespace lge {

// Java strings are UTF-16; the game speaks UTF-8. JNI's own "UTF" functions use modified
// UTF-8, which writes a character above U+FFFF (an emoji, a rare CJK character) as two
// three-byte halves that no UTF-8 reader accepts, so every text crosses as UTF-16 through
// these two conversions instead.

// UTF-16 of a UTF-8 text. A byte that does not start a valid sequence (a stray continuation
// byte, an overlong form, a surrogate, a sequence cut short) becomes U+FFFD.
std::u16string utf16FromUtf8(const std::string& text);

// UTF-8 of `length` UTF-16 units. A surrogate without its partner becomes U+FFFD.
std::string utf8FromUtf16(const char16_t* units, size_t length);
inline std::string utf8FromUtf16(const std::u16string& text) {
    return utf8FromUtf16(text.data(), text.size());
}

}  // namespace lge

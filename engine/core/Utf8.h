// UTF-8 to code points and back.
#pragma once

#include <string>

namespace lge {

// Code points of UTF-8 text. Malformed bytes (a stray continuation byte, an overlong form, a
// surrogate, a value beyond Unicode, a sequence cut short) become U+FFFD one byte at a time, so
// any input decodes to something and every byte is accounted for.
std::u32string decodeUtf8(const std::string& text);

// UTF-8 of code points; a surrogate or a value beyond Unicode is written as U+FFFD.
std::string encodeUtf8(const std::u32string& codePoints);
void appendUtf8(std::string& out, char32_t codePoint);

}  // namespace lge

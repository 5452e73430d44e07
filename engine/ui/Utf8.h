// Code points of UTF-8 text for drawing, and where lines may break.
#pragma once

#include <string>
#include <vector>

namespace lge {

// Code points of UTF-8 text. Malformed bytes become U+FFFD one byte at a time, so any input
// decodes to something drawable and every byte is accounted for.
std::u32string decodeUtf8(const std::string& text);
std::string encodeUtf8(const std::u32string& codePoints);
void appendUtf8(std::string& out, char32_t codePoint);

// Scripts written without spaces between words: a line may break before or after any of
// their characters. Also drawn a full em wide.
bool isWideCodePoint(char32_t codePoint);
bool isBreakingSpace(char32_t codePoint);

}  // namespace lge

// UTF-8 helpers for words, clues and keyboard letters.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Words, clues and keyboard letters are UTF-8; the board counts letters, so everything that
// measures or places a word goes through these helpers rather than byte lengths.
namespace utf8 {

// A byte that does not start a well-formed sequence (stray continuation byte, overlong form,
// surrogate, sequence cut short by the end of the text) decodes as one U+FFFD, so broken
// content still yields a sane letter count instead of running off the end of the text.
constexpr uint32_t kReplacementCharacter = 0xFFFD;

std::vector<uint32_t> decode(const std::string& text);
size_t length(const std::string& text);
bool isValid(std::string_view text);
std::string encode(uint32_t codePoint);

}  // namespace utf8

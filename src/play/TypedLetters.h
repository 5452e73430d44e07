// TypedLetters: matching what a physical keyboard types with the letters on the keys.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A player types on whatever keyboard and input method they have, while the keys show the
// content's own spelling (upper-case Latin and Cyrillic, full-size kana, Hangul syllables,
// Chinese characters). Both sides are brought to one form before they are compared: letters
// without case, katakana as hiragana, small kana as full size, full-width Latin as plain.
namespace typed {

// The letters a typed text stands for, each in its compared form, in order. One typed
// character may stand for more than one letter: "ß" is two "s", as the boards write "SS".
std::vector<std::u32string> lettersOf(const std::string& text);

// A key's letter in its compared form (empty for an empty key).
std::u32string keyForm(const std::string& keyLetter);

}  // namespace typed

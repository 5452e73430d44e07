// Vocabulary: the words the stages may use, in difficulty order.
#pragma once

#include <string>
#include <vector>

namespace stagegen {

// A word the stages may use, in difficulty order (common first).
struct VocabWord {
    std::string text;  // UTF-8, one board cell per code point
    int key = 0;       // the database key written into the stage files
    int rank = 0;      // position in the database's common-to-rare order
    int cells = 0;     // number of board cells (code points) of `text`
};

// The board cells of a UTF-8 word, one per code point.
std::u32string cellsOf(const std::string& word);
// True for a code point a board cell may hold: a letter of some script written the way the
// board shows it, never a control, space, separator, digit or ASCII mark, and never a lower
// case Latin or Cyrillic letter (the board writes those in upper case).
bool isBoardLetter(char32_t cell);

// Reads a word database file ("textlist" of {"i", "q", "c", "p"}). Only words the boards
// can use are kept: board letters only, `minLetters` to `maxLetters` cells, a non-empty clue,
// a key above 0, at most as many cells as the keyboard has keys, and only the first entry of
// a word or of a key that appears twice. The entry id "i" is the difficulty rank (the list
// order when absent).
bool loadVocabulary(const std::string& path, int minLetters, int maxLetters,
                    std::vector<VocabWord>* words, std::string* error);
// The same from the text of such a file.
bool parseVocabulary(const std::string& text, int minLetters, int maxLetters,
                     std::vector<VocabWord>* words, std::string* error);

}  // namespace stagegen

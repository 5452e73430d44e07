// Vocabulary: the words the stages may use, in difficulty order.
#pragma once

#include <string>
#include <vector>

namespace stagegen {

// A word the stages may use, in difficulty order (common first).
struct VocabWord {
    std::string text;  // upper case A-Z
    int key = 0;       // the database key written into the stage files
    int rank = 0;      // position in the database's common-to-rare order
};

// Reads a word database file ("textlist" of {"i", "q", "c", "p"}). Only words the boards
// can use are kept: plain letters A-Z, 3 to `maxLetters` long, a non-empty clue, a key
// above 0, at most as many letters as the keyboard has keys, and only the first entry of a word
// or of a key that appears twice. The entry id "i" is the difficulty rank (the list order when
// absent).
bool loadVocabulary(const std::string& path, int maxLetters, std::vector<VocabWord>* words,
                    std::string* error);
// The same from the text of such a file.
bool parseVocabulary(const std::string& text, int maxLetters, std::vector<VocabWord>* words,
                     std::string* error);

}  // namespace stagegen

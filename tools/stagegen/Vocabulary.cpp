// Reading a word database into the words the boards may use.
#include "tools/stagegen/Vocabulary.h"

#include <json/json.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

#include "data/Utf8.h"

namespace stagegen {

namespace {

// The answer keyboard has 16 keys and every letter of the word gets one.
constexpr int kKeyboardKeys = 16;

}  // namespace

std::u32string cellsOf(const std::string& word) {
    std::u32string cells;
    for (uint32_t codePoint : utf8::decode(word)) cells.push_back(static_cast<char32_t>(codePoint));
    return cells;
}

bool isBoardLetter(char32_t cell) {
    if (cell < 0x80) return cell >= 'A' && cell <= 'Z';
    if (cell < 0xC0) return false;                     // C1 controls, no-break space, Latin-1 marks
    if (cell == 0xD7 || cell == 0xF7) return false;    // multiplication and division signs
    if (cell >= 0xDF && cell <= 0xFF) return false;    // lower case Latin-1
    if (cell >= 0x430 && cell <= 0x45F) return false;  // lower case Cyrillic
    if (cell >= 0x2000 && cell <= 0x206F) return false;  // spaces, dashes, quotes, controls
    if (cell >= 0x3000 && cell <= 0x303F) return false;  // CJK spaces and punctuation
    if (cell >= 0xFF00 && cell <= 0xFF65) return false;  // full-width ASCII and marks
    if (cell >= 0xD800 && cell <= 0xDFFF) return false;
    return cell != utf8::kReplacementCharacter && cell != 0xFEFF && cell <= 0x10FFFF;
}

bool parseVocabulary(const std::string& text, int minLetters, int maxLetters,
                     std::vector<VocabWord>* words, std::string* error) {
    Json::Value root;
    Json::CharReaderBuilder builder;
    std::string parseErrors;
    std::istringstream in(text);
    if (!Json::parseFromStream(builder, in, &root, &parseErrors) || !root.isObject()) {
        *error = "word database does not parse: " + parseErrors;
        return false;
    }
    const Json::Value& list = root["textlist"];
    if (!list.isArray()) {
        *error = "word database has no textlist";
        return false;
    }
    const int longest = std::min(maxLetters, kKeyboardKeys);
    std::set<std::string> seen;
    std::set<int> seenKeys;
    words->clear();
    int position = 0;
    for (const Json::Value& entry : list) {
        const int order = position++;
        if (!entry.isObject()) continue;
        const Json::Value& answer = entry["c"];
        const Json::Value& clue = entry["q"];
        const Json::Value& key = entry["p"];
        const Json::Value& rank = entry["i"];
        if (!answer.isString() || !clue.isString() || !key.isInt()) continue;
        // Rare words, taxa and drugs stay in the database under their keys but off the boards.
        const Json::Value& onStage = entry["s"];
        if (onStage.isInt() && onStage.asInt() == 0) continue;
        VocabWord word;
        word.text = answer.asString();
        word.key = key.asInt();
        word.rank = rank.isInt() ? rank.asInt() : order;
        const std::u32string cells = cellsOf(word.text);
        word.cells = static_cast<int>(cells.size());
        if (word.cells < minLetters || word.cells > longest) continue;
        if (!std::all_of(cells.begin(), cells.end(), isBoardLetter)) continue;
        if (clue.asString().empty() || word.key <= 0) continue;
        // A key names one word in the game; a second word under it would be unreachable.
        if (seen.count(word.text) > 0 || seenKeys.count(word.key) > 0) continue;
        seen.insert(word.text);
        seenKeys.insert(word.key);
        words->push_back(std::move(word));
    }
    std::stable_sort(words->begin(), words->end(),
                     [](const VocabWord& a, const VocabWord& b) { return a.rank < b.rank; });
    return true;
}

bool loadVocabulary(const std::string& path, int minLetters, int maxLetters,
                    std::vector<VocabWord>* words, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        *error = "cannot read " + path;
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return parseVocabulary(text.str(), minLetters, maxLetters, words, error);
}

}  // namespace stagegen

// Reading a word database into the words the boards may use.
#include "tools/stagegen/Vocabulary.h"

#include <json/json.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

namespace stagegen {

namespace {

// The answer keyboard has 16 keys and every letter of the word gets one.
constexpr int kKeyboardKeys = 16;
constexpr int kMinLetters = 3;

bool plainLetters(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}

}  // namespace

bool parseVocabulary(const std::string& text, int maxLetters, std::vector<VocabWord>* words,
                     std::string* error) {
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
        VocabWord word;
        word.text = answer.asString();
        word.key = key.asInt();
        word.rank = rank.isInt() ? rank.asInt() : order;
        const int length = static_cast<int>(word.text.size());
        if (length < kMinLetters || length > longest || !plainLetters(word.text)) continue;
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

bool loadVocabulary(const std::string& path, int maxLetters, std::vector<VocabWord>* words,
                    std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        *error = "cannot read " + path;
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return parseVocabulary(text.str(), maxLetters, words, error);
}

}  // namespace stagegen

// The word database's tables as the JSON reader reads them: the rule the game's reader keeps.
#pragma once

#include <json/json.h>

#include <exception>
#include <map>
#include <string>

#include "data/Utf8.h"

namespace lgtest {

struct WordTables {
    std::map<int, std::string> words;
    std::map<std::string, std::string> clues;
};

// Loads `text` into `tables` as the JSON reader (comments allowed, the later of two equal
// keys) reads it, assigning the entries one by one; entries that are not objects or hold
// broken UTF-8 are left out. A text the reader refuses, or without a "textlist" array, leaves
// the tables as they are.
inline const Json::Value* memberOf(const Json::Value& object, const std::string& key) {
    return object.find(key.data(), key.data() + key.size());
}

inline void loadByTheJsonReader(const std::string& text, WordTables& tables) {
    Json::Value root;
    Json::Reader reader;
    try {
        if (!reader.parse(text.data(), text.data() + text.size(), root, false) || !root.isObject())
            return;
    } catch (const std::exception&) {
        return;
    }
    const Json::Value* list = memberOf(root, "textlist");
    if (!list || !list->isArray()) return;
    for (const Json::Value& item : *list) {
        if (!item.isObject()) continue;
        const auto member = [&](const char* key) {
            const Json::Value* v = memberOf(item, key);
            const char *begin = nullptr, *end = nullptr;
            return v && v->isString() && v->getString(&begin, &end) ? std::string(begin, end)
                                                                    : std::string();
        };
        const Json::Value* p = memberOf(item, "p");
        const int key = p && p->isNumeric() && p->isConvertibleTo(Json::intValue) ? p->asInt() : 0;
        const std::string word = member("c"), clue = member("q");
        if (!utf8::isValid(word) || !utf8::isValid(clue)) continue;
        tables.words[key] = word;
        tables.clues[word] = clue;
    }
}

}  // namespace lgtest

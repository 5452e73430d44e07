// Loading the word database of the puzzle language and the keyboard letters.
#include <json/json.h>

#include <cstdint>
#include <cstdio>
#include <exception>
#include <vector>

#include "data/StageSolver.h"
#include "data/TextUtils.h"
#include "data/Utf8.h"
#include "engine/core/Log.h"
#include "engine/platform/FileUtils.h"

namespace {

constexpr size_t kPathBufferSize = 64;
constexpr const char* kLanguageCodes[StageSolver::kLanguageCount] = {
    "de", "en", "es", "fr", "ja", "ko", "pt", "ru", "zh_cn", "zh_tw"};

// A value that is not a number in the 32-bit range (missing, text, huge) reads as 0.
int intMember(const Json::Value& object, const char* key, size_t keyLength) {
    const Json::Value* value = object.find(key, key + keyLength);
    if (value == nullptr || !value->isNumeric() || !value->isConvertibleTo(Json::intValue)) {
        return 0;
    }
    return value->asInt();
}

// A value that is not text reads as empty.
std::string textMember(const Json::Value& object, const char* key, size_t keyLength) {
    const Json::Value* value = object.find(key, key + keyLength);
    const char* begin = nullptr;
    const char* end = nullptr;
    if (value == nullptr || !value->isString() || !value->getString(&begin, &end)) return {};
    return std::string(begin, end);
}

}  // namespace

const char* StageSolver::languageCodeForId(int languageId) {
    if (languageId < 0 || languageId >= kLanguageCount) return kLanguageCodes[kEnglishLanguageId];
    return kLanguageCodes[languageId];
}

void StageSolver::loadLanguageDb(int languageId) {
    languageCode = languageCodeForId(languageId);

    char path[kPathBufferSize];
    std::snprintf(path, sizeof(path), "stage/db_%s.json", languageCode.c_str());
    bool found = false;
    // Raw bytes, parsed in place: no second copy of a multi-megabyte file.
    const std::vector<uint8_t> bytes = lge::FileUtils::getInstance().getDataFromFile(path, &found);
    const char* text = bytes.empty() ? "" : reinterpret_cast<const char*>(bytes.data());
    if (!found) {
        lge::log("db: %s is missing", path);
    } else {
        // Parse into a local tree first: a file that fails half-way changes nothing.
        try {
            Json::Value root;
            Json::Reader reader;  // comments allowed
            if (!reader.parse(text, text + bytes.size(), root, false)) {
                lge::log("db: %s does not parse: %s", path,
                         reader.getFormattedErrorMessages().c_str());
            } else if (!root.isObject()) {
                lge::log("db: %s is not an object", path);
            } else {
                static constexpr char kListKey[] = "textlist";
                const Json::Value* list = root.find(kListKey, kListKey + sizeof kListKey - 1);
                if (list != nullptr && list->isArray()) {
                    size_t skipped = 0;
                    for (const Json::Value& entry : *list) {
                        if (!entry.isObject()) {
                            ++skipped;
                            continue;
                        }
                        std::string clue = textMember(entry, "q", 1);
                        std::string word = textMember(entry, "c", 1);
                        const int key = intMember(entry, "p", 1);
                        // A word with broken UTF-8 cannot be laid out letter by letter.
                        if (!utf8::isValid(word) || !utf8::isValid(clue)) {
                            ++skipped;
                            continue;
                        }
                        // Keys usually come in rising order: hinting at the end makes
                        // those inserts constant time.
                        wordByKey.insert_or_assign(wordByKey.end(), key, word);
                        clueByWord.insert_or_assign(std::move(word), std::move(clue));
                    }
                    if (skipped > 0) {
                        lge::log("db: %s: %zu malformed entries skipped", path, skipped);
                    }
                }
            }
        } catch (const std::exception& error) {
            // The reader gives up on absurdly deep nesting by throwing.
            lge::log("db: %s rejected: %s", path, error.what());
        }
    }
    KeywordSource();
}

void StageSolver::KeywordSource() {
    keywordSource.clear();
    char path[kPathBufferSize];
    std::snprintf(path, sizeof(path), "Data/word/%s.csv", languageCode.c_str());
    bool found = false;
    const std::string text = lge::FileUtils::getInstance().getStringFromFile(path, &found);
    if (!found) {
        lge::log("db: %s is missing", path);
        return;
    }
    std::vector<std::string> tokens = split(text, ',');
    // What follows the last comma is the file's line break, not a letter.
    if (!tokens.empty()) tokens.pop_back();
    int position = 0;
    size_t skipped = 0;
    for (std::string& token : tokens) {
        if (!utf8::isValid(token)) {
            ++skipped;
            continue;
        }
        keywordSource.emplace(position++, std::move(token));
    }
    if (skipped > 0) lge::log("db: %s: %zu broken letters skipped", path, skipped);
}

// Loading the word database of the puzzle language and the keyboard letters.
#include <json/json.h>
#include <rapidjson/reader.h>
#include <rapidjson/stream.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <exception>
#include <string_view>
#include <vector>

#include "data/StageSolver.h"
#include "data/TextUtils.h"
#include "data/Utf8.h"
#include "data/WordTables.h"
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

// A value that is not text reads as empty; the text stays in `object`.
std::string_view textMember(const Json::Value& object, const char* key, size_t keyLength) {
    const Json::Value* value = object.find(key, key + keyLength);
    const char* begin = nullptr;
    const char* end = nullptr;
    if (value == nullptr || !value->isString() || !value->getString(&begin, &end)) return {};
    return std::string_view(begin, static_cast<size_t>(end - begin));
}

// The quick reader of the database: one in-place pass of RapidJSON's SAX reader over the bytes,
// no tree. It reads only what it can read exactly as the JSON reader (jsoncpp) does, and says
// "not mine" for everything else, which then goes the slow way: comments, \u escapes (lone
// surrogates are handled differently), numbers other than plain integers of up to 18 digits,
// NUL bytes, nesting deeper than a database needs, and anything that is not strict JSON.
// Within that, the JSON reader's rules hold: a repeated key takes the later value, a value of
// the wrong type reads as 0 or empty.
class StrictDbReader {
  public:
    // The parse recurses once per level; refusing deeper nesting also bounds the stack.
    static constexpr int kMaxDepth = 64;
    static constexpr size_t kMaxIntegerDigits = 18;

    // Reads the `size` bytes at `text`, which are followed by a NUL. The in-place parse writes
    // each string's decoded text, and a NUL after it, over the string's own bytes, so the
    // entries point into the bytes instead of copying every word and clue out of them.
    // False when the bytes are not for this reader; they are then partly overwritten and
    // `entries` means nothing.
    static bool read(char* text, size_t size, std::vector<WordDbEntry>& entries, bool& isObject) {
        // A NUL would end the text early for the parser.
        if (size == 0 || std::memchr(text, '\0', size) != nullptr) return false;
        // Each backslash and the letter after it; a backslash that ends the file ends the
        // search too, instead of stepping past the end.
        const char* const end = text + size;
        for (const char* at = text;
             at < end && (at = static_cast<const char*>(
                              std::memchr(at, '\\', static_cast<size_t>(end - at)))) != nullptr;
             at += 2) {
            if (at + 1 < end && at[1] == 'u') return false;
        }
        StrictDbReader handler(entries);
        rapidjson::InsituStringStream stream(text);
        rapidjson::Reader reader;
        constexpr unsigned kFlags =
            rapidjson::kParseInsituFlag | rapidjson::kParseNumbersAsStringsFlag;
        if (reader.Parse<kFlags>(stream, handler).IsError()) return false;
        isObject = handler.rootIsObject_;
        return true;
    }

    // --- the SAX events
    bool Null() { return value(Kind::kOther); }
    bool Bool(bool) { return value(Kind::kOther); }
    bool Int(int) { return false; }  // never sent: numbers come as text
    bool Uint(unsigned) { return false; }
    bool Int64(int64_t) { return false; }
    bool Uint64(uint64_t) { return false; }
    bool Double(double) { return false; }
    bool RawNumber(const char* text, rapidjson::SizeType length, bool) {
        const bool negative = length > 0 && text[0] == '-';
        const size_t digits = length - (negative ? 1u : 0u);
        if (digits == 0 || digits > kMaxIntegerDigits) return false;
        int64_t number = 0;
        for (size_t i = negative ? 1 : 0; i < length; ++i) {
            if (text[i] < '0' || text[i] > '9') return false;  // a fraction or an exponent
            number = number * 10 + (text[i] - '0');
        }
        if (negative) number = -number;
        number_ = number;
        return value(Kind::kNumber);
    }
    bool String(const char* text, rapidjson::SizeType length, bool) {
        text_ = std::string_view(text, length);
        return value(Kind::kText);
    }
    bool Key(const char* text, rapidjson::SizeType length, bool) {
        const std::string_view key(text, length);
        member_ = key == "textlist" ? Member::kList
                  : key == "q"      ? Member::kClue
                  : key == "c"      ? Member::kWord
                  : key == "p"      ? Member::kKey
                                    : Member::kOther;
        return true;
    }
    bool StartObject() {
        if (depth_ == 2 && inList_) {  // an entry of the list
            entries_.emplace_back();
            inEntry_ = true;
        } else if (depth_ == 0) {
            rootIsObject_ = true;
        } else {
            value(Kind::kOther);
        }
        return enter();
    }
    bool EndObject(rapidjson::SizeType) {
        leave();
        if (depth_ == 2) inEntry_ = false;
        return true;
    }
    bool StartArray() {
        if (depth_ == 1 && member_ == Member::kList) {
            entries_.clear();  // a repeated "textlist" replaces the earlier one
            inList_ = true;
        } else {
            value(Kind::kOther);
        }
        return enter();
    }
    bool EndArray(rapidjson::SizeType) {
        leave();
        if (depth_ == 1) inList_ = false;
        return true;
    }

  private:
    enum class Kind { kText, kNumber, kOther };
    enum class Member { kList, kClue, kWord, kKey, kOther };

    explicit StrictDbReader(std::vector<WordDbEntry>& entries) : entries_(entries) {}

    bool enter() {
        ++depth_;
        return depth_ <= kMaxDepth;
    }
    void leave() { --depth_; }

    // A value at the current place: a root "textlist" that is not an array empties the list;
    // inside an entry object, "q", "c" and "p" take the value of their kind (a later one wins).
    bool value(Kind kind) {
        if (depth_ == 1 && member_ == Member::kList) {
            entries_.clear();
            inList_ = false;
        } else if (depth_ == 2 && inList_) {
            entries_.emplace_back();  // an entry that is not an object
            entries_.back().malformed = true;
        } else if (depth_ == 3 && inEntry_) {
            WordDbEntry& entry = entries_.back();
            const std::string_view text = kind == Kind::kText ? text_ : std::string_view();
            if (member_ == Member::kClue) {
                entry.clue = text;
            } else if (member_ == Member::kWord) {
                entry.word = text;
            } else if (member_ == Member::kKey) {
                const bool fits =
                    kind == Kind::kNumber && number_ >= INT32_MIN && number_ <= INT32_MAX;
                entry.key = fits ? static_cast<int>(number_) : 0;
            }
        }
        return true;
    }

    std::vector<WordDbEntry>& entries_;
    Member member_ = Member::kOther;
    std::string_view text_;
    int64_t number_ = 0;
    int depth_ = 0;
    bool inList_ = false;
    bool inEntry_ = false;  // inside an object of the list, whose entry is the last one
    bool rootIsObject_ = false;
};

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
    std::vector<uint8_t> bytes = lge::FileUtils::getInstance().getDataFromFile(path, &found);
    std::vector<WordDbEntry> entries;
    // Everything is read before the tables change: a file that fails half-way changes nothing.
    const auto apply = [&] {
        const size_t skipped = fillWordTables(entries, wordByKey, clueByWord);
        if (skipped > 0) lge::log("db: %s: %zu malformed entries skipped", path, skipped);
    };
    bool isObject = false;
    bool strict = false;
    if (found) {
        bytes.push_back(0);  // the in-place parse reads up to a NUL
        strict = StrictDbReader::read(reinterpret_cast<char*>(bytes.data()), bytes.size() - 1,
                                      entries, isObject);
    }
    if (!found) {
        lge::log("db: %s is missing", path);
    } else if (strict) {
        if (isObject) {
            apply();
        } else {
            lge::log("db: %s is not an object", path);
        }
    } else {
        entries.clear();  // what the quick reader took before it gave up
        // The quick reader wrote over the bytes: the slow way reads the file again.
        bytes = lge::FileUtils::getInstance().getDataFromFile(path, &found);
        const char* text = bytes.empty() ? "" : reinterpret_cast<const char*>(bytes.data());
        // Parse into a local tree first: a file that fails half-way changes nothing.
        try {
            Json::Value root;
            Json::Reader reader;  // comments allowed
            if (!found) {
                lge::log("db: %s is missing", path);
            } else if (!reader.parse(text, text + bytes.size(), root, false)) {
                lge::log("db: %s does not parse: %s", path,
                         reader.getFormattedErrorMessages().c_str());
            } else if (!root.isObject()) {
                lge::log("db: %s is not an object", path);
            } else {
                static constexpr char kListKey[] = "textlist";
                const Json::Value* list = root.find(kListKey, kListKey + sizeof kListKey - 1);
                if (list != nullptr && list->isArray()) {
                    entries.reserve(list->size());
                    for (const Json::Value& item : *list) {
                        WordDbEntry entry;
                        entry.malformed = !item.isObject();
                        if (!entry.malformed) {
                            entry.clue = textMember(item, "q", 1);
                            entry.word = textMember(item, "c", 1);
                            entry.key = intMember(item, "p", 1);
                        }
                        entries.push_back(entry);
                    }
                    apply();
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

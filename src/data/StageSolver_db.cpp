// Loading the word database of the puzzle language and the keyboard letters.
#include <json/json.h>
#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>

#include <cstring>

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

// One "textlist" entry as the tables take it.
struct DbEntry {
    std::string clue;
    std::string word;
    int key = 0;
    bool malformed = false;  // not an object, or broken UTF-8: skipped
};

// The quick reader of the database: one pass of RapidJSON's SAX reader over the bytes, no
// tree. It reads only what it can read exactly as the JSON reader (jsoncpp) does, and says
// "not mine" for everything else, which then goes the slow way: comments, \u escapes (lone
// surrogates are handled differently), numbers other than plain integers of up to 18 digits,
// NUL bytes, nesting deeper than a database needs, and anything that is not strict JSON.
// Within that, the JSON reader's rules hold: a repeated key takes the later value, a value of
// the wrong type reads as 0 or empty.
class StrictDbReader {
  public:
    static constexpr int kMaxDepth = 64;
    static constexpr size_t kMaxIntegerDigits = 18;

    explicit StrictDbReader(std::vector<DbEntry>& entries) : entries_(entries) {}

    // False when the bytes are not for this reader; `entries` then means nothing.
    static bool read(const char* text, size_t size, std::vector<DbEntry>& entries, bool& isObject) {
        if (std::memchr(text, '\0', size) != nullptr) return false;
        for (const char* at = text;
             (at = static_cast<const char*>(
                  std::memchr(at, '\\', static_cast<size_t>(text + size - at)))) != nullptr;
             at += 2) {
            if (at + 1 < text + size && at[1] == 'u') return false;
        }
        StrictDbReader handler(entries);
        rapidjson::MemoryStream stream(text, size);
        rapidjson::Reader reader;
        constexpr unsigned kFlags =
            rapidjson::kParseIterativeFlag | rapidjson::kParseNumbersAsStringsFlag;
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
        text_ = text;
        textLength_ = length;
        return value(Kind::kText);
    }
    bool Key(const char* text, rapidjson::SizeType length, bool) {
        key_.assign(text, length);
        return true;
    }
    bool StartObject() {
        if (depth_ == 2 && inList_) {  // an entry of the list
            entries_.emplace_back();
            entry_ = &entries_.back();
        } else if (depth_ == 0) {
            rootIsObject_ = true;
        } else {
            value(Kind::kOther);
        }
        return enter(Container::kObject);
    }
    bool EndObject(rapidjson::SizeType) {
        leave();
        if (depth_ == 2) entry_ = nullptr;
        return true;
    }
    bool StartArray() {
        if (depth_ == 1 && key_ == "textlist") {
            entries_.clear();  // a repeated "textlist" replaces the earlier one
            inList_ = true;
        } else {
            value(Kind::kOther);
        }
        return enter(Container::kArray);
    }
    bool EndArray(rapidjson::SizeType) {
        leave();
        if (depth_ == 1) inList_ = false;
        return true;
    }

  private:
    enum class Kind { kText, kNumber, kOther };
    enum class Container { kObject, kArray };
    bool enter(Container) {
        ++depth_;
        return depth_ <= kMaxDepth;
    }
    void leave() { --depth_; }

    // A value at the current place: a root "textlist" that is not an array empties the list;
    // inside an entry object, "q", "c" and "p" take the value of their kind (a later one wins).
    bool value(Kind kind) {
        if (depth_ == 1 && key_ == "textlist") {
            entries_.clear();
            inList_ = false;
        } else if (depth_ == 2 && inList_) {
            entries_.emplace_back();  // an entry that is not an object
            entries_.back().malformed = true;
        } else if (depth_ == 3 && inList_ && entry_) {
            if (key_ == "q") {
                entry_->clue =
                    kind == Kind::kText ? std::string(text_, textLength_) : std::string();
            } else if (key_ == "c") {
                entry_->word =
                    kind == Kind::kText ? std::string(text_, textLength_) : std::string();
            } else if (key_ == "p") {
                const bool fits =
                    kind == Kind::kNumber && number_ >= INT32_MIN && number_ <= INT32_MAX;
                entry_->key = fits ? static_cast<int>(number_) : 0;
            }
        }
        return true;
    }

    std::vector<DbEntry>& entries_;
    DbEntry* entry_ = nullptr;
    std::string key_;
    const char* text_ = nullptr;
    size_t textLength_ = 0;
    int64_t number_ = 0;
    int depth_ = 0;
    bool inList_ = false;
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
    const char* text = bytes.empty() ? "" : reinterpret_cast<const char*>(bytes.data());
    std::vector<DbEntry> entries;
    bool isObject = false;
    const auto apply = [&] {
        size_t skipped = 0;
        for (DbEntry& entry : entries) {
            // A word with broken UTF-8 cannot be laid out letter by letter.
            if (entry.malformed || !utf8::isValid(entry.word) || !utf8::isValid(entry.clue)) {
                ++skipped;
                continue;
            }
            // Keys usually come in rising order: hinting at the end makes those inserts
            // constant time.
            wordByKey.insert_or_assign(wordByKey.end(), entry.key, entry.word);
            clueByWord.insert_or_assign(std::move(entry.word), std::move(entry.clue));
        }
        if (skipped > 0) lge::log("db: %s: %zu malformed entries skipped", path, skipped);
    };
    if (!found) {
        lge::log("db: %s is missing", path);
    } else if (StrictDbReader::read(text, bytes.size(), entries, isObject)) {
        // Read whole before the tables change: a file that fails half-way changes nothing.
        // The entries hold their own text: the file's bytes go before the tables grow.
        std::vector<uint8_t>().swap(bytes);
        if (isObject) {
            apply();
        } else {
            lge::log("db: %s is not an object", path);
        }
    } else {
        entries.clear();  // what the quick reader took before it gave up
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
                    for (const Json::Value& item : *list) {
                        DbEntry entry;
                        entry.malformed = !item.isObject();
                        if (!entry.malformed) {
                            entry.clue = textMember(item, "q", 1);
                            entry.word = textMember(item, "c", 1);
                            entry.key = intMember(item, "p", 1);
                        }
                        entries.push_back(std::move(entry));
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

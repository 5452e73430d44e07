// The two save files: writing, reading, first-run defaults and the cloud copy.
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <ctime>

#include "data/AppMgr.h"
#include "data/DataMgr.h"
#include "data/GameClock.h"
#include "data/SaveFields.h"
#include "data/StageSolver.h"
#include "data/TextUtils.h"
#include "data/UserInfo.h"
#include "engine/core/Log.h"
#include "engine/platform/FileUtils.h"

// The two save files are small compact JSON objects. Each write replaces the file atomically
// and first keeps the previous good copy beside it ("<name>.bak"), so neither a crash during
// a save nor a file damaged later costs the player their progress: a save that is missing or
// does not parse is replaced by its backup when loading.

namespace {

constexpr char kCloudItemSeparator = ',';
constexpr char kCloudValueSeparator = ':';

// Only the part up to the first closing brace is the document.
std::string cutAfterFirstBrace(const std::string& text) {
    const size_t brace = text.find('}');
    return brace == std::string::npos ? text : text.substr(0, brace + 1);
}

// Iterative parsing: a hostile file of nested brackets cannot exhaust the stack.
constexpr unsigned kParseFlags =
    rapidjson::kParseIterativeFlag | rapidjson::kParseValidateEncodingFlag;

bool parseSave(const std::string& text, rapidjson::Document& document) {
    const std::string cut = cutAfterFirstBrace(text);
    document.Parse<kParseFlags>(cut.data(), cut.size());
    return !document.HasParseError() && document.IsObject();
}

bool isGoodSave(const std::string& text) {
    rapidjson::Document document;
    return parseSave(text, document);
}

int intOf(const rapidjson::Document& document, const char* key) {
    if (!document.IsObject()) return 0;
    const auto member = document.FindMember(key);
    if (member == document.MemberEnd() || !member->value.IsInt()) return 0;
    return member->value.GetInt();
}

// A flag is set only by the JSON literal true.
bool flagOf(const rapidjson::Document& document, const char* key) {
    if (!document.IsObject()) return false;
    const auto member = document.FindMember(key);
    return member != document.MemberEnd() && member->value.IsTrue();
}

std::string textOf(const rapidjson::Document& document, const char* key) {
    if (!document.IsObject()) return {};
    const auto member = document.FindMember(key);
    if (member == document.MemberEnd() || !member->value.IsString()) return {};
    return std::string(member->value.GetString(), member->value.GetStringLength());
}

std::string savePath(const char* name) {
    const std::string& folder = lge::FileUtils::getInstance().getWritablePath();
    return folder.empty() ? std::string() : folder + name;
}

enum class SaveSource { kMissing, kFile, kBackup, kDamaged };

// Text of the save `name`: the file when it parses, else its backup when that parses, else
// the damaged file's text (which then reads as all defaults).
SaveSource readSave(const char* name, std::string& text) {
    const std::string path = savePath(name);
    if (path.empty()) return SaveSource::kMissing;
    lge::FileUtils& files = lge::FileUtils::getInstance();
    bool found = false;
    std::string current = files.getStringFromFile(path, &found);
    if (found && isGoodSave(current)) {
        text = std::move(current);
        return SaveSource::kFile;
    }
    bool backupFound = false;
    std::string backup = files.getStringFromFile(path + StageSolver::kBackupSuffix, &backupFound);
    if (backupFound && isGoodSave(backup)) {
        lge::log("save: %s is %s; using its backup", name, found ? "damaged" : "missing");
        text = std::move(backup);
        return SaveSource::kBackup;
    }
    if (!found) return SaveSource::kMissing;
    lge::log("save: %s is damaged and has no usable backup", name);
    text = std::move(current);
    return SaveSource::kDamaged;
}

// Keeps the current file as the backup when it is a good save, then replaces it. Failures
// (an unwritable folder) are logged only: the values stay in memory.
void writeSave(const char* name, const std::string& contents) {
    const std::string path = savePath(name);
    if (path.empty()) {
        lge::log("save: no writable folder; %s not written", name);
        return;
    }
    bool found = false;
    const std::string previous = lge::FileUtils::getInstance().getStringFromFile(path, &found);
    if (found && previous != contents && isGoodSave(previous)) {
        lge::FileUtils::writeFileAtomically(path + StageSolver::kBackupSuffix, previous);
    }
    if (!lge::FileUtils::writeFileAtomically(path, contents)) {
        lge::log("save: %s could not be written", name);
    }
}

using JsonWriter = rapidjson::Writer<rapidjson::StringBuffer>;

// One file's fields in table order, as compact JSON.
std::string serialise(SaveFieldList fields, const std::tm& now) {
    DataMgr& data = *DataMgr::getInstance();
    AppMgr& app = *AppMgr::sharedAppMgr();
    rapidjson::StringBuffer buffer;
    JsonWriter writer(buffer);
    writer.StartObject();
    for (const SaveField& field : fields) {
        writer.Key(field.key);
        const SaveSlot slot = field.slot(data, app);
        if (field.fromClock) {
            writer.Int(field.fromClock(now));
        } else if (slot.number) {
            writer.Int(*slot.number);
        } else if (slot.flag) {
            writer.Bool(*slot.flag);
        } else {
            writer.String(slot.text->data(), static_cast<rapidjson::SizeType>(slot.text->size()));
        }
    }
    writer.EndObject();
    return std::string(buffer.GetString(), buffer.GetSize());
}

// Calls `use(field, slot)` for every field a load reads back.
template <typename Use>
void forEachReadBack(SaveFieldList fields, Use use) {
    DataMgr& data = *DataMgr::getInstance();
    AppMgr& app = *AppMgr::sharedAppMgr();
    for (const SaveField& field : fields)
        if (field.readBack) use(field, field.slot(data, app));
}

// What is missing from `document` or of the wrong kind reads as 0, false or empty.
void readFields(SaveFieldList fields, const rapidjson::Document& document) {
    forEachReadBack(fields, [&](const SaveField& field, const SaveSlot& slot) {
        if (slot.number) *slot.number = intOf(document, field.key);
        if (slot.flag) *slot.flag = flagOf(document, field.key);
        if (slot.text) *slot.text = textOf(document, field.key);
    });
}

void setFirstRunValues(SaveFieldList fields, const std::tm& now) {
    forEachReadBack(fields, [&](const SaveField& field, const SaveSlot& slot) {
        if (slot.number) *slot.number = field.fromClock ? field.fromClock(now) : field.firstRun;
        if (slot.flag) *slot.flag = field.firstRun != 0;
        if (slot.text) slot.text->clear();
    });
}

}  // namespace

void StageSolver::saveUserData_json() {
    localSaveText = serialise(userSaveFields(), GameClock::localNow());
    writeSave(kUserSaveFile, localSaveText);
}

void StageSolver::loadUserData_json() {
    AppMgr* app = AppMgr::sharedAppMgr();
    localSaveText.clear();
    userSaveLoaded = true;
    std::string text;
    if (readSave(kUserSaveFile, text) == SaveSource::kMissing) {
        if (cloudSaveText.empty()) {
            // First run. The live values are set by the start-up.
            setFirstRunValues(userSaveFields(), GameClock::localNow());
            return;
        }
        text = cloudSaveText;
    }
    localSaveText = text;

    rapidjson::Document document;
    if (!parseSave(text, document)) document.SetNull();  // every value reads as 0
    readFields(userSaveFields(), document);
    const DataMgr* data = DataMgr::getInstance();
    app->liveCoins = data->coin;
    app->liveLevel = data->level;
}

void StageSolver::saveIngameData_json() {
    writeSave(kIngameSaveFile, serialise(ingameSaveFields(), GameClock::localNow()));
}

void StageSolver::loadIngameData_json() {
    DataMgr* data = DataMgr::getInstance();
    AppMgr* app = AppMgr::sharedAppMgr();
    std::string text;
    if (readSave(kIngameSaveFile, text) == SaveSource::kMissing) {
        // First run.
        setFirstRunValues(ingameSaveFields(), GameClock::localNow());
        app->dailyRewardGranted = false;
    } else {
        rapidjson::Document document;
        if (!parseSave(text, document)) document.SetNull();  // flags false, numbers 0
        readFields(ingameSaveFields(), document);
    }
    app->firebaseRead = data->firebaseread;
    app->musicOn = data->bgm;
    app->effectsOn = data->effect;
}

void StageSolver::UserInfo_setting(const std::string& payload) {
    // The payload carries data.json's fields in its key order: item k is field k.
    const SaveFieldList fields = userSaveFields();
    const std::vector<std::string> items = split(payload, kCloudItemSeparator);
    for (size_t k = 0; k < items.size() && k < fields.size(); ++k) {
        // "key":value — the key part reads as 0, the value is the second number.
        const std::vector<int> numbers = split_int(items[k], kCloudValueSeparator);
        if (numbers.size() >= 2) userInfo_.*(fields.begin()[k].cloud) = numbers[1];
    }
    // The live coins and level stay as they are: an older cloud copy must not replace them.
    // They follow the cloud only when it is adopted (ReloadUserData).
}

bool StageSolver::cloudCopyInRange() const {
    for (const SaveField& field : userSaveFields()) {
        const int32_t value = userInfo_.*field.cloud;
        if (value < field.low || value > field.high) return false;
    }
    return true;
}

int StageSolver::ReloadUserData() {
    DataMgr& data = *DataMgr::getInstance();
    AppMgr* app = AppMgr::sharedAppMgr();
    for (const SaveField& field : userSaveFields())
        *field.slot(data, *app).number = userInfo_.*field.cloud;
    app->liveCoins = userInfo_.coin;
    app->liveLevel = userInfo_.level;
    return 1;
}

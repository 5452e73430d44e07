// The two save files: writing, reading, first-run defaults and the cloud copy.
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <ctime>

#include "data/AppMgr.h"
#include "data/DataMgr.h"
#include "data/GameClock.h"
#include "data/StageSolver.h"
#include "data/TextUtils.h"
#include "engine/core/Log.h"
#include "engine/platform/FileUtils.h"

// The two save files are small compact JSON objects. Each write replaces the file atomically
// and first keeps the previous good copy beside it ("<name>.bak"), so neither a crash during
// a save nor a file damaged later costs the player their progress: a save that is missing or
// does not parse is replaced by its backup when loading.

namespace {

constexpr int kTmYearBase = 1900;
constexpr char kCloudItemSeparator = ',';
constexpr char kCloudValueSeparator = ':';
constexpr size_t kCloudItems = 11;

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

void writeInt(JsonWriter& writer, const char* key, int value) {
    writer.Key(key);
    writer.Int(value);
}

void writeBool(JsonWriter& writer, const char* key, bool value) {
    writer.Key(key);
    writer.Bool(value);
}

}  // namespace

void StageSolver::saveUserData_json() {
    const DataMgr* data = DataMgr::getInstance();
    const std::tm now = GameClock::localNow();
    rapidjson::StringBuffer buffer;
    JsonWriter writer(buffer);
    writer.StartObject();
    writeInt(writer, "year", now.tm_year + kTmYearBase);
    writeInt(writer, "month", now.tm_mon + 1);
    writeInt(writer, "day", now.tm_mday);
    writeInt(writer, "hour", now.tm_hour);
    writeInt(writer, "min", now.tm_min);
    writeInt(writer, "second", now.tm_sec);
    writeInt(writer, "level", data->level);
    writeInt(writer, "coin", data->coin);
    writeInt(writer, "savecount", data->savecount);
    writeInt(writer, "freehint", data->freehint);
    writeInt(writer, "review_cnt_user", data->review_cnt_user);
    writer.EndObject();
    writeSave(kUserSaveFile, std::string(buffer.GetString(), buffer.GetSize()));
}

void StageSolver::loadUserData_json() {
    DataMgr* data = DataMgr::getInstance();
    AppMgr* app = AppMgr::sharedAppMgr();
    localSaveText.clear();
    std::string text;
    if (readSave(kUserSaveFile, text) == SaveSource::kMissing) {
        if (cloudSaveText.empty()) {
            // First run.
            const std::tm now = GameClock::localNow();
            data->level = 0;
            data->coin = kFirstRunCoins;
            data->year = now.tm_year + kTmYearBase;
            data->month = now.tm_mon + 1;
            data->day = now.tm_mday;
            data->hour = now.tm_hour;
            data->min = now.tm_min;
            data->second = now.tm_sec;
            data->review_cnt_user = 0;
            data->savecount = 0;
            data->freehint = 0;
            return;
        }
        text = cloudSaveText;
    }
    localSaveText = text;

    rapidjson::Document document;
    if (!parseSave(text, document)) document.SetNull();  // every value reads as 0
    data->level = intOf(document, "level");
    data->coin = intOf(document, "coin");
    data->year = intOf(document, "year");
    data->month = intOf(document, "month");
    data->day = intOf(document, "day");
    data->hour = intOf(document, "hour");
    data->min = intOf(document, "min");
    data->second = intOf(document, "second");
    app->liveCoins = data->coin;
    app->liveLevel = data->level;
    data->savecount = intOf(document, "savecount");
    data->freehint = intOf(document, "freehint");
    data->review_cnt_user = intOf(document, "review_cnt_user");
}

void StageSolver::saveIngameData_json() {
    const DataMgr* data = DataMgr::getInstance();
    const AppMgr* app = AppMgr::sharedAppMgr();
    rapidjson::StringBuffer buffer;
    JsonWriter writer(buffer);
    writer.StartObject();
    writeBool(writer, "bgm", data->bgm);
    writeBool(writer, "effect", data->effect);
    writeBool(writer, "firebaseread", data->firebaseread);
    writeBool(writer, "tutorial", app->tutorial);
    writer.Key("uuid");
    writer.String(app->uuid.data(), static_cast<rapidjson::SizeType>(app->uuid.size()));
    writeBool(writer, "agree_kr", app->agree_kr);
    writeInt(writer, "review_cnt", data->review_cnt);
    writeBool(writer, "review_write", data->review_write);
    writeInt(writer, "ad_cnt", data->ad_cnt);
    writer.EndObject();
    writeSave(kIngameSaveFile, std::string(buffer.GetString(), buffer.GetSize()));
}

void StageSolver::loadIngameData_json() {
    DataMgr* data = DataMgr::getInstance();
    AppMgr* app = AppMgr::sharedAppMgr();
    std::string text;
    if (readSave(kIngameSaveFile, text) == SaveSource::kMissing) {
        // First run.
        app->uuid.clear();
        app->agree_kr = false;
        app->tutorial = false;
        app->dailyRewardGranted = false;
        app->firebaseRead = false;
        data->bgm = true;
        data->effect = true;
        data->firebaseread = false;
        data->review_cnt = 0;
        data->ad_cnt = 0;
    } else {
        rapidjson::Document document;
        if (!parseSave(text, document)) document.SetNull();  // flags false, numbers 0
        app->uuid = textOf(document, "uuid");
        app->agree_kr = flagOf(document, "agree_kr");
        app->tutorial = flagOf(document, "tutorial");
        data->bgm = flagOf(document, "bgm");
        data->effect = flagOf(document, "effect");
        data->firebaseread = flagOf(document, "firebaseread");
        data->review_cnt = intOf(document, "review_cnt");
        data->ad_cnt = intOf(document, "ad_cnt");
    }
    app->firebaseRead = data->firebaseread;
    app->musicOn = data->bgm;
    app->effectsOn = data->effect;
}

void StageSolver::UserInfo_setting(const std::string& payload) {
    int32_t* fields[kCloudItems] = {&userInfo_.year,
                                    &userInfo_.month,
                                    &userInfo_.day,
                                    &userInfo_.hour,
                                    &userInfo_.min,
                                    &userInfo_.second,
                                    &userInfo_.level,
                                    &userInfo_.coin,
                                    &userInfo_.savecount,
                                    &userInfo_.freehint,
                                    &userInfo_.review_cnt_user};
    const std::vector<std::string> items = split(payload, kCloudItemSeparator);
    for (size_t k = 0; k < items.size() && k < kCloudItems; ++k) {
        // "key":value — the key part reads as 0, the value is the second number.
        const std::vector<int> numbers = split_int(items[k], kCloudValueSeparator);
        if (numbers.size() >= 2) *fields[k] = numbers[1];
    }
    // The live coins and level stay as they are: an older cloud copy must not replace them.
    // They follow the cloud only when it is adopted (ReloadUserData).
}

int StageSolver::ReloadUserData() {
    DataMgr* data = DataMgr::getInstance();
    data->level = userInfo_.level;
    data->coin = userInfo_.coin;
    data->year = userInfo_.year;
    data->month = userInfo_.month;
    data->day = userInfo_.day;
    data->hour = userInfo_.hour;
    data->min = userInfo_.min;
    data->second = userInfo_.second;
    data->savecount = userInfo_.savecount;
    data->freehint = userInfo_.freehint;
    data->review_cnt_user = userInfo_.review_cnt_user;
    AppMgr* app = AppMgr::sharedAppMgr();
    app->liveCoins = userInfo_.coin;
    app->liveLevel = userInfo_.level;
    return 1;
}

// The two save files: writing, reading, first-run defaults and the cloud copy.
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <ctime>
#include <mutex>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "data/AppMgr.h"
#include "data/DataMgr.h"
#include "data/GameClock.h"
#include "data/SaveFields.h"
#include "data/StageSolver.h"
#include "data/TextUtils.h"
#include "data/UserInfo.h"
#include "engine/core/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/SaveWriter.h"

// The two save files are small compact JSON objects. Each write replaces the file atomically
// and first keeps the previous sound copy beside it ("<name>.bak"), so neither a crash during
// a save nor a file damaged later costs the player their progress: a save that is missing,
// does not parse, holds a field of the wrong type or out of its range, or is too large to be
// a save is replaced by its backup when loading.
//
// A save is made, written and renamed over the old file on the calling thread, so whoever
// reads the file once the save call has returned (a tool, the cloud upload) reads the new
// text; only the fsyncs of the file and of its folder, which can take longer than a frame,
// go to the save writer's thread, in order. Every load waits for them.
//
// Power loss: between the rename and its fsync the new file may reach the storage empty or
// partial. The loader then takes it for damage and falls back to the backup, which is never
// a file still waiting for its fsync: it is the previous save's own file (a second name, no
// copy) once that one is flushed, and otherwise stays the older flushed copy until the writer
// has written the new backup durably. So a power cut costs at most the saves not yet
// flushed, normally the last change, the same as when the writer did the whole write.

namespace {

constexpr char kCloudItemSeparator = ',';
constexpr char kCloudValueSeparator = ':';

// Only the part up to the first closing brace is the document.
std::string cutAfterFirstBrace(const std::string& text) {
    // Anything after the brace is dropped, so `{"a":1}xx` becomes `{"a":1}`. Saves must therefore
    // stay flat: a nested object would end the text at its own brace and the parse would fail. The
    // npos test matters because npos + 1 wraps to 0 and would give an empty text.
    const size_t brace = text.find('}');
    return brace == std::string::npos ? text : text.substr(0, brace + 1);
}

// Iterative parsing: a hostile file of nested brackets cannot exhaust the stack.
constexpr unsigned kParseFlags =
    rapidjson::kParseIterativeFlag | rapidjson::kParseValidateEncodingFlag;

bool parseSave(const std::string& text, rapidjson::Document& document) {
    const std::string cut = cutAfterFirstBrace(text);
    // RapidJSON reports an error for extra text after the root value, hence the cut above. This
    // form of Parse copies strings into the document, so they outlive `cut`.
    document.Parse<kParseFlags>(cut.data(), cut.size());
    return !document.HasParseError() && document.IsObject();
}

// The value of `key`, or nullptr when the document has no such member.
const rapidjson::Value* memberOf(const rapidjson::Document& document, const char* key) {
    if (!document.IsObject()) return nullptr;
    const auto member = document.FindMember(key);
    return member == document.MemberEnd() ? nullptr : &member->value;
}

// Whether `value` is of the field's type and, for a number, within its range. A flag must be
// true or false, a number a 32-bit integer (not 5.0, not "5").
bool holds(const SaveField& field, const SaveSlot& slot, const rapidjson::Value& value) {
    if (slot.number) {
        return value.IsInt() && value.GetInt() >= field.low && value.GetInt() <= field.high;
    }
    if (slot.flag) return value.IsBool();
    return value.IsString();
}

// Calls `use(field, slot)` for every field a load reads back.
template <typename Use>
void forEachReadBack(SaveFieldList fields, Use use) {
    DataMgr& data = *DataMgr::getInstance();
    AppMgr& app = *AppMgr::sharedAppMgr();
    for (const SaveField& field : fields)
        if (field.readBack) use(field, field.slot(data, app));
}

// The fields a load reads back, each with its slot (which gives its type).
using ReadBackFields = std::vector<std::pair<const SaveField*, SaveSlot>>;

ReadBackFields readBackFields(SaveFieldList fields) {
    ReadBackFields list;
    forEachReadBack(fields, [&](const SaveField& field, const SaveSlot& slot) {
        list.emplace_back(&field, slot);
    });
    return list;
}

// A sound save parses as an object, and every field it has is of its type and range (a
// missing one is not damage: it reads as 0, false or empty).
bool isSoundSave(const ReadBackFields& fields, const std::string& text) {
    rapidjson::Document document;
    if (!parseSave(text, document)) return false;
    for (const auto& [field, slot] : fields) {
        const rapidjson::Value* value = memberOf(document, field->key);
        if (value && !holds(*field, slot, *value)) return false;
    }
    return true;
}

bool isSoundSave(SaveFieldList fields, const std::string& text) {
    return isSoundSave(readBackFields(fields), text);
}

// An empty result means there is nowhere to store saves; `readSave` then reports kMissing and
// `writeSave` gives up. The name is appended with no separator added, so the folder must end in
// one.
std::string savePath(const char* name) {
    const std::string& folder = lge::FileUtils::getInstance().getWritablePath();
    return folder.empty() ? std::string() : folder + name;
}

// The file at `path` when it exists and is no larger than a save can be. A larger one is
// damage: reading it whole would cost memory and start time without end.
std::string readCapped(const std::string& path, bool& found, bool& tooLarge) {
    const long long size = lge::FileUtils::fileSize(path);
    found = size >= 0;
    tooLarge = size > StageSolver::kMaxSaveBytes;
    if (!found || tooLarge) return {};
    return lge::FileUtils::getInstance().getStringFromFile(path, &found);
}

// The loaders single out kMissing, the one result that leaves the text unset; the other three are
// parsed alike.
enum class SaveSource { kMissing, kFile, kBackup, kDamaged };

// Text of the save `name`: the file when it is sound, else its backup when that is sound,
// else the damaged file's text (empty when it was too large to read).
SaveSource readSave(const char* name, SaveFieldList fields, std::string& text) {
    lge::SaveWriter::getInstance().flush();
    const std::string path = savePath(name);
    if (path.empty()) return SaveSource::kMissing;
    bool found = false, tooLarge = false;
    std::string current = readCapped(path, found, tooLarge);
    if (found && !tooLarge && isSoundSave(fields, current)) {
        text = std::move(current);
        return SaveSource::kFile;
    }
    if (tooLarge) lge::log("save: %s is larger than a save can be", name);
    bool backupFound = false, backupTooLarge = false;
    std::string backup = readCapped(path + StageSolver::kBackupSuffix, backupFound, backupTooLarge);
    if (backupFound && !backupTooLarge && isSoundSave(fields, backup)) {
        lge::log("save: %s is %s; using its backup", name, found ? "damaged" : "missing");
        text = std::move(backup);
        return SaveSource::kBackup;
    }
    if (!found) return SaveSource::kMissing;
    lge::log("save: %s is damaged and has no usable backup", name);
    text = std::move(current);
    return SaveSource::kDamaged;
}

// The ticket of the flush job of the last save written to each path in this run. A save
// whose job has finished (or that an earlier run left) is on the storage.
std::mutex flushTicketsMutex;
std::unordered_map<std::string, uint64_t> flushTickets;

bool isFlushed(const std::string& path) {
    std::lock_guard<std::mutex> lock(flushTicketsMutex);
    const auto ticket = flushTickets.find(path);
    return ticket == flushTickets.end() ||
           lge::SaveWriter::getInstance().hasFinished(ticket->second);
}

void rememberFlush(const std::string& path, uint64_t ticket) {
    std::lock_guard<std::mutex> lock(flushTicketsMutex);
    flushTickets[path] = ticket;
}

// Keeps the current file at `path` as the backup when it is a sound save other than
// `contents`. Failures are logged only: the values stay in memory.
void keepBackup(const std::string& path, const char* name, const ReadBackFields& fields,
                const std::string& contents) {
    bool found = false, tooLarge = false;
    std::string previous = readCapped(path, found, tooLarge);
    if (!found || tooLarge || previous == contents || !isSoundSave(fields, previous)) return;
    const std::string backup = path + StageSolver::kBackupSuffix;
    if (isFlushed(path)) {
        // The file is on the storage already: give it the backup's name too, no data moves.
        if (lge::FileUtils::linkAtomically(path, backup)) return;
        // A folder without second names: the copy must be durable before the new save
        // replaces the file, so it is written here.
        if (!lge::FileUtils::writeFileAtomically(backup, previous))
            lge::log("save: the backup of %s could not be written", name);
        return;
    }
    // The current file may not be on the storage yet, so it must not become the backup; the
    // old backup stays until the writer has put a flushed copy in its place (before the new
    // save's own flush, so a load after a flush finds the backup of the old scheme).
    lge::SaveWriter::getInstance().post([backup, name, previous = std::move(previous)] {
        if (!lge::FileUtils::writeFileAtomically(backup, previous))
            lge::log("save: the backup of %s could not be written", name);
    });
}

// Writes the save at once and hands its flush to the writer thread. The folder is taken
// now: a save belongs to the folder that was current when the change was made.
void writeSave(const char* name, SaveFieldList fields, const std::string& contents) {
    const std::string path = savePath(name);
    if (path.empty()) {
        lge::log("save: no writable folder; %s not written", name);
        return;
    }
    // The renames below may take the last name of the old save or backup, and freeing a
    // file's blocks can wait on a busy journal for milliseconds; held open, they are freed
    // when the writer lets go of them instead.
    const int oldSave = lge::FileUtils::holdFile(path);
    const int oldBackup = lge::FileUtils::holdFile(path + StageSolver::kBackupSuffix);
    keepBackup(path, name, readBackFields(fields), contents);
    const int fd = lge::FileUtils::replaceFileUnsynced(path, contents);
    if (fd < 0) lge::log("save: %s could not be written", name);
    const uint64_t ticket = lge::SaveWriter::getInstance().post(
        [fd, oldSave, oldBackup, name, folder = lge::FileUtils::folderOf(path)] {
            if (fd >= 0) {
                const bool synced = lge::FileUtils::syncAndClose(fd);
                if (!lge::FileUtils::syncFolder(folder) || !synced)
                    lge::log("save: %s could not be flushed to the storage", name);
            }
            lge::FileUtils::release(oldSave);
            lge::FileUtils::release(oldBackup);
        });
    if (fd >= 0) rememberFlush(path, ticket);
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

// What is missing from `document`, or is not of its field's type and range, reads as 0,
// false or empty.
void readFields(SaveFieldList fields, const rapidjson::Document& document) {
    forEachReadBack(fields, [&](const SaveField& field, const SaveSlot& slot) {
        const rapidjson::Value* value = memberOf(document, field.key);
        const bool usable = value && holds(field, slot, *value);
        if (slot.number) *slot.number = usable ? value->GetInt() : 0;
        if (slot.flag) *slot.flag = usable && value->IsTrue();
        if (slot.text) {
            *slot.text =
                usable ? std::string(value->GetString(), value->GetStringLength()) : std::string();
        }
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
    writeSave(kUserSaveFile, userSaveFields(), localSaveText);
}

void StageSolver::loadUserData_json() {
    AppMgr* app = AppMgr::sharedAppMgr();
    localSaveText.clear();
    userSaveLoaded = true;
    std::string text;
    if (readSave(kUserSaveFile, userSaveFields(), text) == SaveSource::kMissing) {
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
    writeSave(kIngameSaveFile, ingameSaveFields(),
              serialise(ingameSaveFields(), GameClock::localNow()));
}

void StageSolver::loadIngameData_json() {
    DataMgr* data = DataMgr::getInstance();
    AppMgr* app = AppMgr::sharedAppMgr();
    std::string text;
    if (readSave(kIngameSaveFile, ingameSaveFields(), text) == SaveSource::kMissing) {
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

bool StageSolver::cloudCopyIsSound() const {
    // Items are taken by position and read like atoi, so "level":"40" would arrive as 0, and a
    // key holding a comma or a colon shifts every item after it. The copy is adopted only when
    // it is a sound save that holds every field, each one the number its position gave.
    if (!isSoundSave(userSaveFields(), cloudSaveText)) return false;
    rapidjson::Document document;
    if (!parseSave(cloudSaveText, document)) return false;
    for (const SaveField& field : userSaveFields()) {
        const rapidjson::Value* value = memberOf(document, field.key);
        const int32_t positional = userInfo_.*field.cloud;
        if (!value || !value->IsInt() || value->GetInt() != positional) return false;
        if (positional < field.low || positional > field.high) return false;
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

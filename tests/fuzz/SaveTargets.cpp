// Fuzz targets for what the game keeps: both save files, the cloud payload, stored settings.
#include <rapidjson/document.h>

#include <string>

#include "bridge/JNIMgr.h"
#include "data/AppMgr.h"
#include "data/DataMgr.h"
#include "data/SaveFields.h"
#include "data/StageSolver.h"
#include "engine/platform/UserSettings.h"
#include "tests/fuzz/FuzzTarget.h"

namespace {

StageSolver* solver() {
    return AppMgr::sharedAppMgr()->getStageSolver();
}

// The values of one file's fields as text, to compare a load with the load after a save (the
// time stamp is the clock's at every save, so it is left out).
std::string valuesOf(SaveFieldList fields) {
    DataMgr& data = *DataMgr::getInstance();
    AppMgr& app = *AppMgr::sharedAppMgr();
    std::string out;
    for (const SaveField& field : fields) {
        if (!field.readBack || field.fromClock) continue;
        const SaveSlot slot = field.slot(data, app);
        out += field.key;
        out += '=';
        if (slot.number) out += std::to_string(*slot.number);
        if (slot.flag) out += *slot.flag ? "true" : "false";
        if (slot.text) out += *slot.text;
        out += ';';
    }
    return out;
}

// Whatever a load gave is in range: no negative balance, no stage beyond the last.
void checkRanges(const char* target, SaveFieldList fields) {
    DataMgr& data = *DataMgr::getInstance();
    AppMgr& app = *AppMgr::sharedAppMgr();
    for (const SaveField& field : fields) {
        if (!field.readBack) continue;
        const SaveSlot slot = field.slot(data, app);
        if (!slot.number || field.fromClock) continue;  // a missing time stamp reads as 0
        if (*slot.number < field.low || *slot.number > field.high)
            lgfuzz::fail(target, std::string(field.key) + " = " + std::to_string(*slot.number));
    }
}

// Load, save, load: the second load must give what the first one gave.
void roundTrip(const char* target, SaveFieldList fields, void (StageSolver::*load)(),
               void (StageSolver::*save)()) {
    (solver()->*load)();
    checkRanges(target, fields);
    const std::string first = valuesOf(fields);
    (solver()->*save)();
    (solver()->*load)();
    const std::string second = valuesOf(fields);
    if (first != second) lgfuzz::fail(target, "saved " + first + " but read back " + second);
}

}  // namespace

LG_FUZZ_TARGET(user_save) {
    lgfuzz::freshGame();
    lgfuzz::writeSave(StageSolver::kUserSaveFile, data, size);
    roundTrip("user_save", userSaveFields(), &StageSolver::loadUserData_json,
              &StageSolver::saveUserData_json);
}

LG_FUZZ_TARGET(ingame_save) {
    lgfuzz::freshGame();
    lgfuzz::writeSave(StageSolver::kIngameSaveFile, data, size);
    roundTrip("ingame_save", ingameSaveFields(), &StageSolver::loadIngameData_json,
              &StageSolver::saveIngameData_json);
}

// A cloud copy arriving over a sound local save: adopted or not, what stays is in range and
// survives a save and a load.
LG_FUZZ_TARGET(cloud_payload) {
    lgfuzz::freshGame();
    DataMgr* local = DataMgr::getInstance();
    solver()->loadUserData_json();  // first run
    local->level = 12;
    local->coin = 450;
    solver()->saveUserData_json();
    const std::string payload = lgfuzz::text(data, size);
    JNIMgr::getInstance()->ReceiveDataLoad(payload.c_str());
    // A copy that was adopted says, by its keys, what the player now has.
    if (local->level != 12 || local->coin != 450) {
        rapidjson::Document copy;
        const std::string cut = payload.substr(0, payload.find('}') + 1);
        copy.Parse<rapidjson::kParseIterativeFlag>(cut.c_str());
        const bool says = !copy.HasParseError() && copy.IsObject() && copy.HasMember("level") &&
                          copy["level"].IsInt() && copy["level"].GetInt() == local->level &&
                          copy.HasMember("coin") && copy["coin"].IsInt() &&
                          copy["coin"].GetInt() == local->coin;
        if (!says) lgfuzz::fail("cloud_payload", "adopted a copy whose keys say otherwise");
    }
    checkRanges("cloud_payload", userSaveFields());
    roundTrip("cloud_payload", userSaveFields(), &StageSolver::loadUserData_json,
              &StageSolver::saveUserData_json);
}

LG_FUZZ_TARGET(user_settings) {
    lgfuzz::freshGame();
    lgfuzz::writeSave(lge::UserSettings::kFileName, data, size);
    lge::UserSettings& settings = lge::UserSettings::getInstance();
    for (const char* key : {"GDPR_AGREE", "GDPR_CHECK_ON", "POLICY_VER", "AGREE_SAVETIME",
                            "CDN_CHKDAY", "GDPR_COUNTRY"}) {
        settings.getBoolForKey(key);
        settings.getIntegerForKey(key);
        settings.getDoubleForKey(key);
        settings.getStringForKey(key);
    }
    // Whatever was read, what is written next reads back.
    settings.setIntegerForKey("POLICY_VER", 20240101);
    settings.setStringForKey("GDPR_COUNTRY", "kr");
    if (!settings.flush()) lgfuzz::fail("user_settings", "flush failed");
    lge::UserSettings::resetForTests();
    if (settings.getIntegerForKey("POLICY_VER") != 20240101 ||
        settings.getStringForKey("GDPR_COUNTRY") != "kr")
        lgfuzz::fail("user_settings", "values written were not read back");
}

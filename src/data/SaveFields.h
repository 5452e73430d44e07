// The fields of the two save files, each named once: key, place and type, first run, range.
#pragma once

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <limits>
#include <string>

class AppMgr;
class DataMgr;
struct UserInfo;

// Where a field's value lives in memory: exactly one of the three is set, and it says the
// field's type (a JSON number, the literal true/false, or a string).
struct SaveSlot {
    int32_t* number = nullptr;
    bool* flag = nullptr;
    std::string* text = nullptr;

    static SaveSlot of(int32_t& value) { return {&value, nullptr, nullptr}; }
    static SaveSlot of(bool& value) { return {nullptr, &value, nullptr}; }
    static SaveSlot of(std::string& value) { return {nullptr, nullptr, &value}; }
};

// One field of a save file. The save writes the fields in table order (the files' key order),
// the load reads them by key, a first run sets them to `firstRun`, and the cloud copy of
// data.json carries them in the same order.
struct SaveField {
    static constexpr int32_t kNoLow = std::numeric_limits<int32_t>::min();
    static constexpr int32_t kNoHigh = std::numeric_limits<int32_t>::max();

    const char* key;
    SaveSlot (*slot)(DataMgr& data, AppMgr& app);
    // A number's first-run value; a flag's is `firstRun != 0`; a string starts empty.
    int32_t firstRun = 0;
    // The values a sound save holds for a number. A save file with a number outside them,
    // or with a field of another type than its slot's, is damaged; a cloud copy outside
    // them is not adopted.
    int32_t low = kNoLow;
    int32_t high = kNoHigh;
    // The value as a cloud payload carries it (data.json fields only).
    int32_t UserInfo::*cloud = nullptr;
    // The save's time stamp: written from the clock at every save, not from the member, and
    // set from the clock on a first run.
    int (*fromClock)(const std::tm& now) = nullptr;
    // Written but never read back (nor reset on a first run).
    bool readBack = true;
};

// A fixed list of fields, walked in order.
struct SaveFieldList {
    const SaveField* first;
    size_t count;
    const SaveField* begin() const { return first; }
    const SaveField* end() const { return first + count; }
    size_t size() const { return count; }
};

// data.json: the save's time stamp, progress and economy.
SaveFieldList userSaveFields();
// ingame.json: settings and one-time flags.
SaveFieldList ingameSaveFields();

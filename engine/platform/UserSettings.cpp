// The stored preferences: typed values in memory, read at start and flushed atomically.
#include "engine/platform/UserSettings.h"

#include <json/json.h>

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/JsonParse.h"

namespace lge {

namespace {
// Keeps typed values in a map guarded by one mutex, filled from a JSON file on first access and
// written back only by flush. Public methods take the lock and then use the helpers ending in
// Locked, which expect it to be held; the mutex is not recursive, so those helpers must not call a
// locking method. Getters convert from the stored kind to the requested type and fall back to the
// caller's default. The two parsers here serve text values and accept a number only when it
// reaches the end of the string and is in range: "12" passes, "12px" does not.
bool parseWholeInteger(const std::string& text, long long& out) {
    if (text.empty()) return false;
    errno = 0;
    char* end = nullptr;
    const long long value = std::strtoll(text.c_str(), &end, 10);
    if (errno != 0 || end != text.c_str() + text.size()) return false;
    out = value;
    return true;
}

bool parseWholeReal(const std::string& text, double& out) {
    if (text.empty()) return false;
    errno = 0;
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    if (errno != 0 || end != text.c_str() + text.size() || !std::isfinite(value)) return false;
    out = value;
    return true;
}
}  // namespace

UserSettings& UserSettings::getInstance() {
    static UserSettings instance;
    return instance;
}

// Returns an empty string when there is no writable folder, which loading and saving both check
// for. The two parts are joined without a separator, so the folder has to end with one.
std::string UserSettings::filePath() {
    const std::string& folder = FileUtils::getInstance().getWritablePath();
    if (folder.empty()) return {};
    return folder + kFileName;
}

void UserSettings::ensureLoadedLocked() {
    if (!loaded_) loadLocked();
}

void UserSettings::loadLocked() {
    // Set before anything can fail, so a missing or malformed file is tried once and not again on
    // every access. Values are cleared first as well, so a failed reload leaves the map empty
    // rather than holding old values.
    loaded_ = true;
    values_.clear();
    const std::string path = filePath();
    if (path.empty() || !FileUtils::getInstance().isFileExist(path)) return;
    bool ok = false;
    const std::string text = FileUtils::getInstance().getStringFromFile(path, &ok);
    if (!ok) {
        log("UserSettings: cannot read %s, using defaults", path.c_str());
        return;
    }
    Json::CharReaderBuilder builder;
    builder["collectComments"] = false;
    // Text after the closing brace makes the parse fail instead of being ignored.
    builder["failIfExtra"] = true;
    Json::Value root;
    std::string errors;
    // A valid document such as [1] is refused too, because only an object has member names to use
    // as keys.
    if (!parseJson(builder, text, root, errors) || !root.isObject()) {
        log("UserSettings: %s is not a settings file, using defaults", path.c_str());
        return;
    }
    for (auto it = root.begin(); it != root.end(); ++it) {
        const std::string key = it.name();
        const Json::Value& stored = *it;
        Value value;
        // Types are checked by the parsed kind: jsoncpp calls 2.0 an "Int64" too, and a real
        // must come back as a real.
        const Json::ValueType type = stored.type();
        if (type == Json::booleanValue) {
            value.kind = Kind::Bool;
            value.boolean = stored.asBool();
        } else if ((type == Json::intValue || type == Json::uintValue) && stored.isInt64()) {
            value.kind = Kind::Integer;
            value.integer = stored.asInt64();
        } else if (type == Json::realValue || type == Json::uintValue) {
            value.kind = Kind::Real;
            value.real = stored.asDouble();
        } else if (stored.isString()) {
            value.kind = Kind::Text;
            value.text = stored.asString();
        } else {
            // Null, arrays and nested objects end up here. They never enter the map, so the next
            // flush writes the file without them.
            log("UserSettings: ignoring the value of \"%s\" (unsupported type)", key.c_str());
            continue;
        }
        values_[key] = std::move(value);
    }
}

// The pointer leads into the map, so it may be used only while the lock is held and the entry is
// not erased.
const UserSettings::Value* UserSettings::findLocked(const std::string& key) {
    ensureLoadedLocked();
    const auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

void UserSettings::storeLocked(const std::string& key, Value value) {
    // Loading has to come before the write: a first load that ran later would clear the map and
    // lose the new value.
    ensureLoadedLocked();
    values_[key] = std::move(value);
}

bool UserSettings::getBoolForKey(const std::string& key, bool defaultValue) {
    std::lock_guard<std::mutex> lock(mutex_);
    const Value* value = findLocked(key);
    if (!value) return defaultValue;
    switch (value->kind) {
        case Kind::Bool:
            return value->boolean;
        case Kind::Integer:
            return value->integer != 0;
        case Kind::Real:
            return value->real != 0.0;
        case Kind::Text:
            // Only these two exact spellings convert; "TRUE" or "1" gives the default.
            if (value->text == "true") return true;
            if (value->text == "false") return false;
            return defaultValue;
    }
    return defaultValue;
}

int UserSettings::getIntegerForKey(const std::string& key, int defaultValue) {
    std::lock_guard<std::mutex> lock(mutex_);
    const Value* value = findLocked(key);
    if (!value) return defaultValue;
    long long wide = 0;
    switch (value->kind) {
        case Kind::Bool:
            return value->boolean ? 1 : 0;
        case Kind::Integer:
            wide = value->integer;
            break;
        case Kind::Real:
            // The range is checked before the cast because converting an out-of-range real to int
            // is undefined. Writing it as a negated test sends NaN to the default as well. The
            // cast drops the fraction, so 2.9 gives 2 and -2.9 gives -2.
            if (!(value->real >= INT_MIN && value->real <= INT_MAX)) return defaultValue;
            return static_cast<int>(value->real);
        case Kind::Text:
            if (!parseWholeInteger(value->text, wide)) return defaultValue;
            break;
    }
    // Integers are held in 64 bits and the file may contain larger ones than int can take; where
    // int has 32 bits, 3000000000 gives the default instead of wrapping.
    if (wide < INT_MIN || wide > INT_MAX) return defaultValue;
    return static_cast<int>(wide);
}

// Takes no lock itself, since getDoubleForKey does and locking the mutex twice on one thread is
// not allowed.
float UserSettings::getFloatForKey(const std::string& key, float defaultValue) {
    return static_cast<float>(getDoubleForKey(key, defaultValue));
}

double UserSettings::getDoubleForKey(const std::string& key, double defaultValue) {
    std::lock_guard<std::mutex> lock(mutex_);
    const Value* value = findLocked(key);
    if (!value) return defaultValue;
    double real = 0.0;
    switch (value->kind) {
        case Kind::Bool:
            return value->boolean ? 1.0 : 0.0;
        case Kind::Integer:
            // Integers beyond 2^53 in size may be rounded here, as a double cannot hold every one
            // of them.
            return static_cast<double>(value->integer);
        case Kind::Real:
            return value->real;
        case Kind::Text:
            return parseWholeReal(value->text, real) ? real : defaultValue;
    }
    return defaultValue;
}

std::string UserSettings::getStringForKey(const std::string& key, const std::string& defaultValue) {
    std::lock_guard<std::mutex> lock(mutex_);
    const Value* value = findLocked(key);
    if (!value) return defaultValue;
    switch (value->kind) {
        case Kind::Bool:
            return value->boolean ? "true" : "false";
        case Kind::Integer:
            return std::to_string(value->integer);
        case Kind::Real: {
            std::ostringstream out;
            // Seventeen significant digits are enough to read the same double back, at the price
            // of longer text: 0.1 becomes "0.10000000000000001", while 2.0 becomes "2".
            out.precision(17);
            out << value->real;
            return out.str();
        }
        case Kind::Text:
            return value->text;
    }
    return defaultValue;
}

void UserSettings::setBoolForKey(const std::string& key, bool value) {
    std::lock_guard<std::mutex> lock(mutex_);
    Value stored;
    stored.kind = Kind::Bool;
    stored.boolean = value;
    storeLocked(key, std::move(stored));
}

void UserSettings::setIntegerForKey(const std::string& key, int value) {
    std::lock_guard<std::mutex> lock(mutex_);
    Value stored;
    stored.kind = Kind::Integer;
    stored.integer = value;
    storeLocked(key, std::move(stored));
}

void UserSettings::setFloatForKey(const std::string& key, float value) {
    // Widening is exact but shows the float's own rounding: 0.1f is stored as about
    // 0.100000001490116, which getDoubleForKey returns, while getFloatForKey gives 0.1f again.
    setDoubleForKey(key, static_cast<double>(value));
}

void UserSettings::setDoubleForKey(const std::string& key, double value) {
    // JSON has no NaN or infinity; storing one would make the whole file unreadable later.
    if (!std::isfinite(value)) {
        log("UserSettings: refusing a non-finite value for \"%s\"", key.c_str());
        return;
    }
    std::lock_guard<std::mutex> lock(mutex_);
    Value stored;
    stored.kind = Kind::Real;
    stored.real = value;
    storeLocked(key, std::move(stored));
}

void UserSettings::setStringForKey(const std::string& key, const std::string& value) {
    std::lock_guard<std::mutex> lock(mutex_);
    Value stored;
    stored.kind = Kind::Text;
    stored.text = value;
    storeLocked(key, std::move(stored));
}

// True for a value of whatever kind, even one that a typed getter cannot convert. The lookup may
// trigger the first load, which is why this is not const.
bool UserSettings::hasKey(const std::string& key) {
    std::lock_guard<std::mutex> lock(mutex_);
    return findLocked(key) != nullptr;
}

void UserSettings::deleteValueForKey(const std::string& key) {
    std::lock_guard<std::mutex> lock(mutex_);
    // Without the load, the erase would hit an empty map and the key would come back when the file
    // is read later.
    ensureLoadedLocked();
    values_.erase(key);
}

// Being const, it cannot load, so the caller must have done that first.
std::string UserSettings::serializeLocked() const {
    Json::Value root(Json::objectValue);
    for (const auto& entry : values_) {
        const Value& value = entry.second;
        switch (value.kind) {
            case Kind::Bool:
                root[entry.first] = value.boolean;
                break;
            case Kind::Integer:
                // The cast names jsoncpp's own 64-bit type, because long long may be a different
                // type from it and leave the choice of Value constructor ambiguous.
                root[entry.first] = static_cast<Json::Int64>(value.integer);
                break;
            case Kind::Real:
                root[entry.first] = value.real;
                break;
            case Kind::Text:
                root[entry.first] = value.text;
                break;
        }
    }
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "  ";
    builder["emitUTF8"] = true;
    // As in getStringForKey, 17 digits let a real survive a save and a load unchanged.
    builder["precision"] = 17;
    return Json::writeString(builder, root) + "\n";
}

bool UserSettings::flush() {
    std::lock_guard<std::mutex> lock(mutex_);
    // A flush before any other access would otherwise replace the saved settings with an empty
    // object.
    ensureLoadedLocked();
    const std::string path = filePath();
    if (path.empty()) {
        log("UserSettings: no writable folder, settings not saved");
        return false;
    }
    // The lock stays held during the write, so other threads' reads and changes wait until the
    // file is done.
    if (!FileUtils::writeFileAtomically(path, serializeLocked())) {
        log("UserSettings: cannot save %s", path.c_str());
        return false;
    }
    return true;
}

void UserSettings::reload() {
    std::lock_guard<std::mutex> lock(mutex_);
    // Calls loadLocked directly, because ensureLoadedLocked would do nothing once loaded_ is set.
    loadLocked();
}

void UserSettings::resetForTests() {
    UserSettings& settings = getInstance();
    std::lock_guard<std::mutex> lock(settings.mutex_);
    settings.values_.clear();
    // Nothing is read here; clearing the flag leaves that to the next access, which asks for the
    // path afresh.
    settings.loaded_ = false;
}

}  // namespace lge

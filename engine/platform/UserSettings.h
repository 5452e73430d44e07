// UserSettings: the app's stored preferences, typed values under text keys.
#pragma once

#include <map>
#include <mutex>
#include <string>

namespace lge {

// The app's stored preferences: a few typed values under text keys (consent flags, the policy
// version, the last check time). They live in memory and reach the disk only on `flush`, which
// replaces the settings file atomically, so a crash mid-write keeps the previous settings.
//
// The file is "UserSettings.json" in the writable folder: one JSON object whose members are the
// keys, exactly as given, with JSON booleans, integers, reals and strings as values. It is read
// on first use; a missing file means "no settings yet", an unreadable or malformed one is logged
// and treated the same way (the next flush replaces it).
//
// Reads are forgiving like a phone's preference store: asking for a type other than the stored
// one converts where that is unambiguous (an integer read as a real, the text "12" read as an
// integer, a bool read as 0/1) and otherwise gives the caller's default.
class UserSettings {
  public:
    static constexpr const char* kFileName = "UserSettings.json";

    static UserSettings& getInstance();

    bool getBoolForKey(const std::string& key, bool defaultValue = false);
    int getIntegerForKey(const std::string& key, int defaultValue = 0);
    float getFloatForKey(const std::string& key, float defaultValue = 0.0f);
    double getDoubleForKey(const std::string& key, double defaultValue = 0.0);
    std::string getStringForKey(const std::string& key, const std::string& defaultValue = {});

    void setBoolForKey(const std::string& key, bool value);
    void setIntegerForKey(const std::string& key, int value);
    void setFloatForKey(const std::string& key, float value);
    void setDoubleForKey(const std::string& key, double value);
    void setStringForKey(const std::string& key, const std::string& value);

    bool hasKey(const std::string& key);
    void deleteValueForKey(const std::string& key);

    // Writes every value to the settings file. False (with a log line) when there is no
    // writable folder or the write failed; the file on disk is then unchanged.
    bool flush();

    // Drops the values in memory, unflushed ones included, and reads the file again from the
    // writable folder as it is now.
    void reload();
    // Forgets everything in memory; the next access reads the file from the writable folder of
    // that moment. Tests call it after pointing the writable folder somewhere new.
    static void resetForTests();

    // Full path of the settings file for the current writable folder (empty when none is set).
    static std::string filePath();

  private:
    enum class Kind { Bool, Integer, Real, Text };
    struct Value {
        Kind kind = Kind::Text;
        bool boolean = false;
        long long integer = 0;
        double real = 0.0;
        std::string text;
    };

    UserSettings() = default;
    void ensureLoadedLocked();
    void loadLocked();
    const Value* findLocked(const std::string& key);
    void storeLocked(const std::string& key, Value value);
    std::string serializeLocked() const;

    std::mutex mutex_;
    bool loaded_ = false;
    std::map<std::string, Value> values_;
};

}  // namespace lge

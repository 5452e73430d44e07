// PlistValue: a value of an XML property list, and the parser that reads one.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/platform/XmlReader.h"

namespace lge {

// A value of an XML property list ("<plist>"): dictionaries, arrays, strings, numbers and
// booleans. Dates and data blocks are kept as their text.
struct PlistValue {
    enum class Type { String, Integer, Real, Bool, Dict, Array };

    Type type = Type::String;
    std::string text;  // String; also the literal of numbers, dates and data
    long long integer = 0;
    double real = 0.0;
    bool boolean = false;
    std::vector<std::pair<std::string, PlistValue>> dict;  // in file order
    std::vector<PlistValue> array;

    bool isDict() const { return type == Type::Dict; }
    // Member of a dictionary, nullptr when absent or when this is no dictionary.
    const PlistValue* find(const std::string& key) const;
    // The member as text, or `fallback` when absent or not a string.
    std::string stringFor(const std::string& key, const std::string& fallback = {}) const;
    long long integerFor(const std::string& key, long long fallback = 0) const;
    bool boolFor(const std::string& key, bool fallback = false) const;
};

class PropertyList {
  public:
    // Parses a whole XML property list; false with a reason when it is not one.
    static bool parse(const std::string& text, PlistValue& root, std::string* error = nullptr);

    // The brace notation of sprite-sheet tools: "{x,y}" for points and sizes and
    // "{{x,y},{w,h}}" for rectangles. Spaces are allowed; anything else fails.
    static bool parsePoint(const std::string& text, Vec2& out);
    static bool parseSize(const std::string& text, Size& out);
    static bool parseRect(const std::string& text, Rect& out);
};

}  // namespace lge

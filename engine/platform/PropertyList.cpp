// Parsing XML property lists and their brace notation for numbers.
#include "engine/platform/PropertyList.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace lge {

// Turns the XML element tree from XmlReader into PlistValue nodes, and brace text into points,
// sizes and rectangles. PropertyList::parse checks the document's outline, then convert recurses
// through dictionaries and arrays, passing the first error back up. The lookups scan a dictionary
// in file order, so the first of two equal keys wins, and they answer nullptr or the fallback on a
// missing key or when asked of a value that is no dictionary. The brace parsers share parseBraces
// and write their output only on success.
const PlistValue* PlistValue::find(const std::string& key) const {
    if (type != Type::Dict) return nullptr;
    for (const auto& member : dict) {
        if (member.first == key) return &member.second;
    }
    return nullptr;
}

std::string PlistValue::stringFor(const std::string& key, const std::string& fallback) const {
    const PlistValue* value = find(key);
    return value && value->type == Type::String ? value->text : fallback;
}

// A real is cut toward zero, so 2.7 gives 2 and -2.7 gives -2. A string such as "5" is not
// converted and gives the fallback.
long long PlistValue::integerFor(const std::string& key, long long fallback) const {
    const PlistValue* value = find(key);
    if (!value) return fallback;
    if (value->type == Type::Integer) return value->integer;
    if (value->type == Type::Real) return static_cast<long long>(value->real);
    return fallback;
}

bool PlistValue::boolFor(const std::string& key, bool fallback) const {
    const PlistValue* value = find(key);
    return value && value->type == Type::Bool ? value->boolean : fallback;
}

namespace {

// Text of nothing but whitespace gives an empty string, which the number branches of convert
// reject.
std::string trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    const size_t last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

// Fills `out` as it goes, so after a failure it may hold part of the value; PropertyList::parse
// therefore hands it a local.
bool convert(const XmlElement& element, PlistValue& out, std::string& error) {
    const std::string& tag = element.name;
    if (tag == "dict") {
        out.type = PlistValue::Type::Dict;
        const auto& children = element.children;
        for (size_t i = 0; i < children.size(); i += 2) {
            // Children come in pairs, the key at an even index and its value right after. With
            // three children the last pass has i = 2 and no value at index 3, so the whole
            // conversion fails.
            if (children[i].name != "key" || i + 1 >= children.size()) {
                error = "a dictionary entry without its key or value";
                return false;
            }
            PlistValue value;
            if (!convert(children[i + 1], value, error)) return false;
            out.dict.emplace_back(children[i].text, std::move(value));
        }
        return true;
    }
    if (tag == "array") {
        out.type = PlistValue::Type::Array;
        for (const XmlElement& child : element.children) {
            // The child is built in place. The reference stays valid because the recursive call
            // adds only to the child's own containers, never to this array.
            out.array.emplace_back();
            if (!convert(child, out.array.back(), error)) return false;
        }
        return true;
    }
    if (tag == "string" || tag == "date" || tag == "data") {
        out.type = PlistValue::Type::String;
        out.text = element.text;
        return true;
    }
    if (tag == "integer") {
        out.type = PlistValue::Type::Integer;
        out.text = trimmed(element.text);
        // strtoll reports overflow through errno but never resets it, so a value left by an
        // earlier call would fail a good number.
        errno = 0;
        char* end = nullptr;
        out.integer = std::strtoll(out.text.c_str(), &end, 10);
        // The empty test is needed because strtoll stops at once on "", where *end is already the
        // terminator. "12x" fails on *end, and a number beyond long long fails on errno.
        if (out.text.empty() || *end != '\0' || errno != 0) {
            error = "bad integer \"" + out.text + "\"";
            return false;
        }
        return true;
    }
    if (tag == "real") {
        out.type = PlistValue::Type::Real;
        out.text = trimmed(element.text);
        char* end = nullptr;
        out.real = std::strtod(out.text.c_str(), &end);
        // The finite test refuses "inf" and "nan", which strtod accepts, as well as literals too
        // large for a double.
        if (out.text.empty() || *end != '\0' || !std::isfinite(out.real)) {
            error = "bad real \"" + out.text + "\"";
            return false;
        }
        return true;
    }
    if (tag == "true" || tag == "false") {
        out.type = PlistValue::Type::Bool;
        out.boolean = tag == "true";
        return true;
    }
    error = "unknown element <" + tag + ">";
    return false;
}

// Reads a number list in braces, e.g. "{1,2}" or "{{1,2},{3,4}}", flattened into `numbers`.
// The nesting must match `shape`: 1 for a pair, 2 for a pair of pairs.
bool parseBraces(const std::string& text, int shape, float* numbers, int count) {
    // `expectNumber` is true just after an innermost opening brace or a comma within a group;
    // `inGroup` counts the numbers of the current group. For "{1,2}" with shape 1, the brace sets
    // it, 1 clears it, the comma sets it again, 2 clears it, and the closing brace finds two
    // numbers and depth 0.
    size_t at = 0;
    int depth = 0;
    int taken = 0;
    int inGroup = 0;
    bool expectNumber = false;
    bool closed = false;
    while (at < text.size()) {
        const char c = text[at];
        if (c == ' ' || c == '\t') {
            ++at;
            continue;
        }
        if (closed) return false;  // something after the outer closing brace
        if (c == '{') {
            if (++depth > shape) return false;
            ++at;
            inGroup = 0;
            // Numbers are allowed only at the innermost level: with shape 2 the first brace still
            // expects another brace.
            expectNumber = depth == shape;
        } else if (c == '}') {
            // A number still expected means "{1,}" or "{}", and the next test refuses groups that
            // do not hold exactly two numbers, such as "{1}".
            if (depth == 0 || expectNumber) return false;
            if (depth == shape && inGroup != 2) return false;
            closed = --depth == 0;
            ++at;
        } else if (c == ',') {
            if (expectNumber) return false;
            ++at;
            expectNumber = depth == shape;
        } else {
            // The `taken` test keeps writes inside the caller's array, however many groups the
            // text holds.
            if (depth != shape || !expectNumber || taken >= count) return false;
            const char* start = text.c_str() + at;
            char* end = nullptr;
            const double value = std::strtod(start, &end);
            if (end == start || !std::isfinite(value)) return false;
            numbers[taken++] = static_cast<float>(value);
            ++inGroup;
            at += static_cast<size_t>(end - start);
            expectNumber = false;
        }
    }
    // "{{1,2}}" read as a rectangle closes properly but yields two numbers instead of four, so it
    // fails here.
    return closed && taken == count;
}

}  // namespace

bool PropertyList::parse(const std::string& text, PlistValue& root, std::string* error) {
    XmlElement document;
    std::string reason;
    if (!XmlReader::parse(text, document, &reason)) {
        if (error) *error = reason;
        return false;
    }
    if (document.name != "plist" || document.children.size() != 1) {
        if (error) *error = "not a property list";
        return false;
    }
    // Converted into a local first, so `root` keeps its old value when any nested element is bad.
    PlistValue parsed;
    if (!convert(document.children.front(), parsed, reason)) {
        if (error) *error = reason;
        return false;
    }
    root = std::move(parsed);
    return true;
}

bool PropertyList::parsePoint(const std::string& text, Vec2& out) {
    float numbers[2];
    if (!parseBraces(text, 1, numbers, 2)) return false;
    out = Vec2(numbers[0], numbers[1]);
    return true;
}

bool PropertyList::parseSize(const std::string& text, Size& out) {
    float numbers[2];
    if (!parseBraces(text, 1, numbers, 2)) return false;
    out = Size(numbers[0], numbers[1]);
    return true;
}

bool PropertyList::parseRect(const std::string& text, Rect& out) {
    float numbers[4];
    if (!parseBraces(text, 2, numbers, 4)) return false;
    out = Rect(numbers[0], numbers[1], numbers[2], numbers[3]);
    return true;
}

}  // namespace lge

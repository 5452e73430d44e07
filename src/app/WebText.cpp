// Reading server documents without letting them crash the game.
#include "app/WebText.h"

#include <exception>
#include <memory>

#include <json/reader.h>

#include "engine/core/Log.h"

namespace WebText {

// Turns a server document into a JSON object and reads single members from it. parseObject nulls
// `out` first and fills it only after both the parse and the object check succeed. text and
// integer treat that null like any other non-object, so reading after a refused document gives the
// caller's fallbacks.
bool parseObject(const std::string& text, Json::Value& out) {
    out = Json::Value();
    Json::CharReaderBuilder builder;
    builder["allowComments"] = true;
    builder["collectComments"] = false;
    builder["stackLimit"] = kMaxDepth;
    const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value parsed;
    std::string errors;
    try {
        if (!reader->parse(text.data(), text.data() + text.size(), &parsed, &errors)) {
            lge::log("web text: not a JSON document: %s", errors.c_str());
            return false;
        }
    } catch (const std::exception& error) {
        // jsoncpp throws when the nesting passes the stack limit.
        lge::log("web text: refused: %s", error.what());
        return false;
    }
    if (!parsed.isObject()) {
        lge::log("web text: the document is not an object");
        return false;
    }
    out = std::move(parsed);
    return true;
}

std::string text(const Json::Value& object, const char* key, const std::string& missing) {
    // jsoncpp's find throws on a value that is neither null nor an object, so those are turned
    // away first.
    if (!object.isObject()) return missing;
    const Json::Value* value = object.find(key, key + std::char_traits<char>::length(key));
    if (!value || !value->isString()) return missing;
    return value->asString();
}

int integer(const Json::Value& object, const char* key, int missing) {
    if (!object.isObject()) return missing;
    const Json::Value* value = object.find(key, key + std::char_traits<char>::length(key));
    // 3.0 passes and reads as 3, while 3.5 and 3000000000 give `missing`; asInt would throw on the
    // latter.
    if (!value || !value->isIntegral() || !value->isInt()) return missing;
    return value->asInt();
}

}  // namespace WebText

// WebText: the one reader for JSON documents that come from the maker's servers.
#pragma once

#include <string>

#include <json/value.h>

// Reads the small JSON documents our servers publish (the policy version, the more-games
// index and catalogues). They are outside input: a malformed, deeply nested or non-object
// document is refused instead of throwing, and a member of the wrong type reads as missing.
namespace WebText {

// Nesting deeper than this is not a document of ours.
constexpr int kMaxDepth = 32;

// Parses `text` (comments allowed) into `out`; false, with `out` null, unless it is an object.
bool parseObject(const std::string& text, Json::Value& out);

// Member `key` of `object` as text; `missing` when absent or not a string.
std::string text(const Json::Value& object, const char* key, const std::string& missing);
// Member `key` as an int; `missing` when absent, not an integer or beyond the int range.
int integer(const Json::Value& object, const char* key, int missing);

}  // namespace WebText

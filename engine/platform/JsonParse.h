// parseJson: jsoncpp's reader behind one call that fails instead of throwing.
#pragma once

#include <json/json.h>

#include <string>

namespace lge {

// Parses `text` with a reader made by `builder` into `root`. False when the text is not
// JSON, with jsoncpp's message in `errors`. Input nested deeper than the builder's stack
// limit makes the reader throw; that is caught here and reported the same way.
bool parseJson(const Json::CharReaderBuilder& builder, const std::string& text, Json::Value& root,
               std::string& errors);

}  // namespace lge

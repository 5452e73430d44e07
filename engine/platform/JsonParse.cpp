// parseJson: the reader's throw on deep nesting turned into a failed parse.
#include "engine/platform/JsonParse.h"

#include <exception>
#include <memory>

namespace lge {

bool parseJson(const Json::CharReaderBuilder& builder, const std::string& text, Json::Value& root,
               std::string& errors) {
    const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    try {
        return reader->parse(text.data(), text.data() + text.size(), &root, &errors);
    } catch (const std::exception& failure) {
        errors = failure.what();
        return false;
    }
}

}  // namespace lge

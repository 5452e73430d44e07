// Reading and writing window.json.
#include "WindowState.h"

#include <json/json.h>

#include <memory>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/platform/FileUtils.h"

namespace {

// Loads and saves the window's size and fullscreen state as one small JSON object. Reading and
// writing build the path the same way, so a saved file is found again when the same folder is
// given. Loading starts from a default state and copies in just the values that pass their checks,
// so a bad file never stops the program.
std::string pathIn(const std::string& folder) {
    // An empty folder gives a path relative to the working directory; "saves" and "saves/" both
    // give "saves/window.json".
    if (folder.empty()) return WindowState::kFileName;
    return folder + (folder.back() == '/' ? "" : "/") + WindowState::kFileName;
}

bool inBounds(const Json::Value& value, int low) {
    // The type test comes first because asInt throws on a value it cannot convert, such as text.
    return value.isInt() && value.asInt() >= low && value.asInt() <= WindowState::kMaxSide;
}

}  // namespace

WindowState WindowState::load(const std::string& folder) {
    WindowState state;
    bool ok = false;
    const std::string text = lge::FileUtils::getInstance().getStringFromFile(pathIn(folder), &ok);
    if (!ok) return state;
    Json::Value root;
    Json::CharReaderBuilder builder;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    std::string errors;
    // Valid JSON such as [1] is refused too: looking up a member by name needs an object.
    if (!reader->parse(text.data(), text.data() + text.size(), &root, &errors) ||
        !root.isObject()) {
        lge::log("lexigrove: %s is not readable, the window opens at its default size", kFileName);
        return state;
    }
    // Width and height are taken together or not at all: 80 by 600 fails the minimum width of 90,
    // so both stay 0, while fullscreen is still read.
    if (inBounds(root["width"], kMinWidth) && inBounds(root["height"], kMinHeight)) {
        state.width = root["width"].asInt();
        state.height = root["height"].asInt();
    }
    state.fullscreen = root["fullscreen"].isBool() && root["fullscreen"].asBool();
    return state;
}

std::string WindowState::toJson() const {
    std::ostringstream out;
    out << "{\"width\":" << width << ",\"height\":" << height
        << ",\"fullscreen\":" << (fullscreen ? "true" : "false") << "}";
    return out.str();
}

bool WindowState::save(const std::string& folder) const {
    if (lge::FileUtils::writeFileAtomically(pathIn(folder), toJson())) return true;
    lge::log("lexigrove: cannot write %s", pathIn(folder).c_str());
    return false;
}

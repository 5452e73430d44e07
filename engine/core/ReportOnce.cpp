// The set of content problems already reported.
#include "engine/core/ReportOnce.h"

#include <set>

#include "engine/core/Log.h"

namespace lge {

namespace {
std::set<std::string>& reportedKeys() {
    static std::set<std::string> keys;
    return keys;
}
}  // namespace

bool ReportOnce::log(const std::string& key, const std::string& message) {
    if (!reportedKeys().insert(key).second) return false;
    lge::log("%s", message.c_str());
    return true;
}

void ReportOnce::reset() {
    reportedKeys().clear();
}

}  // namespace lge

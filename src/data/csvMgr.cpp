// Reading the system text file and looking texts up in the interface language.
#include "data/csvMgr.h"

#include "data/AppMgr.h"
#include "data/TextUtils.h"
#include "engine/core/Log.h"
#include "engine/platform/FileUtils.h"

namespace {
// Interface language id -> column of the system text file.
constexpr int kColumnOfLanguage[] = {5, 1, 7, 8, 2, 0, 10, 14, 3, 4, 6, 9, 11, 12, 13, 15};
constexpr int kLanguageIds = static_cast<int>(sizeof(kColumnOfLanguage) / sizeof(int));
}  // namespace

int csvMgr::columnForLanguage(int languageId) {
    if (languageId < 0 || languageId >= kLanguageIds) return -1;
    return kColumnOfLanguage[languageId];
}

int csvMgr::init() {
    loadSystem_text();
    return 1;
}

void csvMgr::loadSystem_text() {
    texts_.clear();
    bool found = false;
    const std::string text =
        lge::FileUtils::getInstance().getStringFromFile(kSystemTextFile, &found);
    if (!found) {
        lge::log("text: %s is missing", kSystemTextFile);
        return;
    }
    std::vector<std::string> records = split(text, kRecordSeparator);
    // A record counts only once its closing "~" is there; what follows the last one (a line
    // break, or the rest of a file cut short) is dropped.
    if (!records.empty() && text.back() != kRecordSeparator) records.pop_back();
    for (const std::string& record : records) {
        const std::vector<std::string> parts = split(record, kKeySeparator);
        if (parts.size() != 2) {
            lge::log("text: record \"%.32s\" is not key,texts; the rest of the table is ignored",
                     record.c_str());
            break;
        }
        std::vector<std::string>& list = texts_[parts[0]];
        for (std::string& entry : split(parts[1], kTextSeparator)) {
            list.push_back(std::move(entry));
        }
    }
}

std::string csvMgr::getString(const std::string& key) {
    const std::vector<std::string>& list = texts_[key];
    const int column = columnForLanguage(AppMgr::sharedAppMgr()->uiLanguage);
    if (column < 0 || static_cast<size_t>(column) >= list.size()) return {};
    return list[static_cast<size_t>(column)];
}

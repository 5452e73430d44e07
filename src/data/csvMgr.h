// csvMgr: the interface texts of every interface language.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "data/TemplateSingleton.h"

// Interface texts of every interface language, looked up by key in the interface language of
// the moment (AppMgr::uiLanguage).
class csvMgr : public TemplateSingleton<csvMgr> {
  public:
    static constexpr const char* kSystemTextFile = "Data/word/systemText.csv";
    static constexpr char kRecordSeparator = '~';
    static constexpr char kKeySeparator = ',';
    static constexpr char kTextSeparator = '|';

    // Column of an interface language id in the text lists; -1 when the id has none.
    static int columnForLanguage(int languageId);

    // Loads the system text file; returns 1.
    int init();
    void loadSystem_text();
    // Text of `key` in the current interface language; empty when unknown.
    std::string getString(const std::string& key);

    const std::map<std::string, std::vector<std::string>>& table() const { return texts_; }

  private:
    std::map<std::string, std::vector<std::string>> texts_;
};

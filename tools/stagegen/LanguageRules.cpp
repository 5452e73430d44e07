// Reads the per-language stage rules file.
#include "tools/stagegen/LanguageRules.h"

#include <fstream>
#include <sstream>

namespace stagegen {

// Scans the rules text for the first line whose leading field equals the language code and turns
// its twelve further fields into rules. readLanguageRules loads a whole file into a string and
// hands it to the same parser. Values go into a copy first, so a failure leaves the caller's rules
// as they were. On success, settings the line does not carry keep the values the caller had put
// there.
bool parseLanguageRules(const std::string& text, const std::string& code, LanguageRules* rules,
                        std::string* error) {
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        // Cut before the fields are read, so a trailing remark is not taken for a fourteenth
        // field. A line that is all comment yields no name and is skipped, but still counts toward
        // the line number in errors.
        const size_t hash = line.find('#');
        if (hash != std::string::npos) line.resize(hash);
        std::istringstream fields(line);
        std::string name;
        if (!(fields >> name) || name != code) continue;
        LanguageRules read = *rules;
        SequenceRules& s = read.sequence;
        std::string first, extra;
        if (!(fields >> s.reuseGap >> s.maxUses >> s.minLetters >> s.maxLetters >>
              s.shortestGrowth >> s.firstLongestWord >> first >> s.usePenalty >> s.poolSize >>
              s.placer.attempts >> read.minMeanDensity >> read.minCrossingsPerWord) ||
            (fields >> extra) || (first != "long" && first != "linked")) {
            *error = "stage rules line " + std::to_string(number) +
                     ": expected 13 fields, the first-word rule \"long\" or \"linked\"";
            return false;
        }
        s.firstWord =
            first == "long" ? Placer::FirstWord::kLongest : Placer::FirstWord::kMostLinked;
        if (s.reuseGap < 0 || s.maxUses < 1 || s.usePenalty < 0 || s.poolSize < 1 ||
            s.placer.attempts < 1 || s.minLetters < 2 || s.maxLetters < s.minLetters ||
            s.firstLongestWord < s.minLetters) {
            *error = "stage rules line " + std::to_string(number) + ": bounds out of order";
            return false;
        }
        *rules = read;
        return true;
    }
    *error = "no stage rules for language " + code;
    return false;
}

bool readLanguageRules(const std::string& path, const std::string& code, LanguageRules* rules,
                       std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        *error = "cannot read " + path;
        return false;
    }
    std::ostringstream text;
    // An empty file inserts nothing, so the parser gets an empty string and reports that the
    // language has no rules.
    text << in.rdbuf();
    return parseLanguageRules(text.str(), code, rules, error);
}

}  // namespace stagegen

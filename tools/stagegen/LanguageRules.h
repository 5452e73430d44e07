// Per-language rules of a run of stages, read from content/stage_rules.tsv.
#pragma once

#include <string>

#include "tools/stagegen/StageSequence.h"

namespace stagegen {

// What one language's run of stages must keep, read from content/stage_rules.tsv: how long
// its words are, how often a word may come back, and the board figures its stages reach.
// A language with a small vocabulary or many distinct letters (Hangul, Han characters)
// cannot reach the figures of English, so each language states its own bounds.
struct LanguageRules {
    SequenceRules sequence;
    double minMeanDensity = 0.5;
    double minCrossingsPerWord = 2.2;
};

// The rules of `code` from the text of a rules file: one line per language, "#" comments,
// fields separated by white space in the order of the file's header comment. False (with
// `error`) when the language has no line or a line is malformed.
bool parseLanguageRules(const std::string& text, const std::string& code, LanguageRules* rules,
                        std::string* error);
bool readLanguageRules(const std::string& path, const std::string& code, LanguageRules* rules,
                       std::string* error);

}  // namespace stagegen

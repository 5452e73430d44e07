// Clue rules: first definitions, hidden answers and labels of unwanted senses.
#include "tools/worddb/ClueRules.h"

#include <algorithm>
#include <array>

namespace worddb {

namespace {

// Longest first, so "ations" wins over "s".
constexpr std::array<const char*, 28> kEndings = {
    "ations", "nesses", "ation", "ments", "ness", "ment", "less", "ings", "able", "ible",
    "izes",   "ists",   "isms",  "ies",   "ied",  "ing",  "ers",  "est",  "ful",  "ist",
    "ism",    "ion",    "es",    "ed",    "er",   "ly",   "al",   "s"};

// Phrases a gloss uses to label a sense nobody should be handed as a puzzle answer.
constexpr std::array<const char*, 14> kOffensiveMarkers = {
    "offensive term", "offensive name", "offensive word", "offensive slang",
    "(offensive",     "ethnic slur",    "slur",           "vulgar",
    "obscene",        "derogatory",     "disparaging",    "contemptuous term",
    "insulting",      "pejorative"};

constexpr std::array<const char*, 3> kSlangMarkers = {"slang", "informal term", "dysphemism"};

bool endsWith(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() &&
           text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

bool isConsonant(char c) {
    return std::string("aeiouy").find(c) == std::string::npos;
}

std::string lowerCopy(const std::string& text) {
    std::string out = text;
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

bool containsAny(const std::string& text, const char* const* begin, const char* const* end) {
    const std::string lower = lowerCopy(text);
    return std::any_of(begin, end,
                       [&](const char* marker) { return lower.find(marker) != std::string::npos; });
}

}  // namespace

std::string clueFromGloss(const std::string& gloss) {
    std::string definition;
    int depth = 0;
    for (char c : gloss) {
        if (c == '(') ++depth;
        if (c == ')' && depth > 0) --depth;
        if (c == '"' || (c == ';' && depth == 0)) break;
        definition += c == '`' ? '\'' : c;
    }
    const size_t first = definition.find_first_not_of(" ");
    if (first == std::string::npos) return {};
    definition = definition.substr(first);
    while (!definition.empty() &&
           (definition.back() == ' ' || definition.back() == ',' || definition.back() == ':')) {
        definition.pop_back();
    }
    if (!definition.empty() && definition[0] >= 'a' && definition[0] <= 'z') {
        definition[0] = static_cast<char>(definition[0] - 'a' + 'A');
    }
    return definition;
}

std::string rootOf(const std::string& word) {
    std::string root = word;
    for (const char* ending : kEndings) {
        const std::string tail = ending;
        if (endsWith(root, tail) && root.size() >= tail.size() + 3) {
            root.resize(root.size() - tail.size());
            break;
        }
    }
    if (root.size() > 3 && root.back() == 'e') root.pop_back();
    if (root.size() > 3 && root.back() == 'i') root.back() = 'y';
    if (root.size() > 3 && root[root.size() - 1] == root[root.size() - 2] &&
        isConsonant(root.back())) {
        root.pop_back();
    }
    return root;
}

std::vector<std::string> lowerWords(const std::string& text) {
    std::vector<std::string> words;
    std::string current;
    for (char c : text) {
        const char lower = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
        if (lower >= 'a' && lower <= 'z') {
            current += lower;
        } else if (!current.empty()) {
            words.push_back(current);
            current.clear();
        }
    }
    if (!current.empty()) words.push_back(current);
    return words;
}

bool clueLeaksAnswer(const std::string& clue, const std::string& answer) {
    const std::string target = lowerCopy(answer);
    const std::string targetRoot = rootOf(target);
    constexpr size_t kInsideMinLength = 4;
    constexpr size_t kSharedStemLength = 5;
    constexpr size_t kShortStemLength = 4;
    constexpr size_t kShortStemSlack = 2;
    for (const std::string& word : lowerWords(clue)) {
        if (word == target || rootOf(word) == targetRoot) return true;
        // A longer word built on the answer: "addition" for "add", "woman" for "man",
        // "doghouse" for "house".
        if (word.size() > target.size()) {
            if (word.compare(0, target.size(), target) == 0) return true;
            if (word.compare(word.size() - target.size(), target.size(), target) == 0) {
                return true;
            }
            if (target.size() >= kInsideMinLength && word.find(target) != std::string::npos) {
                return true;
            }
        }
        // A shorter word the answer is built on: "sharp" for "sharpen", "run" for "runner".
        if (word.size() >= 3 && word.size() < target.size() &&
            target.compare(0, word.size(), word) == 0) {
            return true;
        }
        // The same stem with another ending: "obedience" for "obedient".
        size_t shared = 0;
        while (shared < word.size() && shared < target.size() && word[shared] == target[shared]) {
            ++shared;
        }
        if (shared >= kSharedStemLength ||
            (shared >= kShortStemLength && shared + kShortStemSlack >= target.size())) {
            return true;
        }
    }
    return false;
}

bool glossMarksOffensive(const std::string& gloss) {
    return containsAny(gloss, kOffensiveMarkers.data(),
                       kOffensiveMarkers.data() + kOffensiveMarkers.size());
}

bool glossMarksSlang(const std::string& gloss) {
    return containsAny(gloss, kSlangMarkers.data(), kSlangMarkers.data() + kSlangMarkers.size());
}

}  // namespace worddb

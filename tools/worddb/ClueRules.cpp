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

// Expects lower case. Counting y as a vowel keeps rootOf from undoing a double y.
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

// Only the text is lowered, so the markers must be written in lower case. A marker also matches
// inside a longer word.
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
        // A stray closing bracket must not take the depth below zero, or a later top-level
        // semicolon would no longer end the definition.
        if (c == ')' && depth > 0) --depth;
        // A semicolon inside brackets belongs to the definition: "(of cloth; or paper) thin; worn"
        // gives "(of cloth; or paper) thin". A quote mark ends it at any depth.
        if (c == '"' || (c == ';' && depth == 0)) break;
        definition += c == '`' ? '\'' : c;
    }
    const size_t first = definition.find_first_not_of(" ");
    if (first == std::string::npos) return {};
    definition = definition.substr(first);
    // Cutting at a quote leaves its lead-in behind, as in "a greeting: ".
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
        // At least three letters must remain, so "ring" keeps its "ing". When a long ending does
        // not fit, the shorter ones after it are still tried, but at most one is cut.
        if (endsWith(root, tail) && root.size() >= tail.size() + 3) {
            root.resize(root.size() - tail.size());
            break;
        }
    }
    // "bake" and "baked" meet at "bak" here, and "happiness", cut to "happi", becomes "happy" on
    // the next line.
    if (root.size() > 3 && root.back() == 'e') root.pop_back();
    if (root.size() > 3 && root.back() == 'i') root.back() = 'y';
    // "running" is "runn" at this point and becomes "run". The length test keeps "add" whole, so
    // it still matches "adding".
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
    // Text that ends in a letter leaves its last word pending.
    if (!current.empty()) words.push_back(current);
    return words;
}

namespace {

// Prefixes that make a new word of an old one: "Not known" gives UNKNOWN away, "Appear
// again" REAPPEAR, "Look past" OVERLOOK. Parts of compounds ("room" for BEDROOM) may clue.
constexpr std::array<const char*, 25> kWordPrefixes = {
    "un", "in",  "im",   "il",      "ir",    "dis",   "non",   "mis",  "re",
    "de", "pre", "anti", "counter", "sub",   "super", "inter", "fore", "mid",
    "co", "en",  "em",   "over",    "under", "out",   "self"};
// A prefix is only taken off when this much of the word stays ("in" of INK stays on).
constexpr size_t kShortestPrefixedStem = 4;

// True when a lower-case clue word and a lower-case target share a stem (see
// clueLeaksAnswer).
bool sharesStem(const std::string& word, const std::string& target) {
    constexpr size_t kSharedStemLength = 5;
    constexpr size_t kShortStemLength = 4;
    constexpr size_t kShortStemSlack = 2;
    // Two words of which the shorter has at most this many letters share a stem when they
    // agree in kShortStemLength first letters ("glory" and "glorify", "plays" and
    // "playwright").
    constexpr size_t kShortWordLength = 5;
    if (word == target || rootOf(word) == rootOf(target)) return true;
    // A longer word that holds the answer anywhere: "addition" for "add", "woman" for "man",
    // "doghouse" for "house", "hearing" for "ear". A solver who sees the letters of the
    // answer in the clue has been handed it, whatever the word means.
    if (word.size() > target.size() && word.find(target) != std::string::npos) return true;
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
    return shared >= kSharedStemLength ||
           (shared >= kShortStemLength &&
            (shared + kShortStemSlack >= target.size() ||
             std::min(word.size(), target.size()) <= kShortWordLength));
}

}  // namespace

bool clueLeaksAnswer(const std::string& clue, const std::string& answer) {
    const std::string target = lowerCopy(answer);
    std::vector<std::string> stems = {target};
    for (const char* prefix : kWordPrefixes) {
        const std::string head = prefix;
        if (target.size() >= head.size() + kShortestPrefixedStem &&
            target.compare(0, head.size(), head) == 0) {
            stems.push_back(target.substr(head.size()));
        }
    }
    for (const std::string& word : lowerWords(clue)) {
        for (const std::string& stem : stems) {
            if (sharesStem(word, stem)) return true;
        }
    }
    return false;
}

namespace {

// Words that open a clause qualifying the noun before them ("to" and "like" are left out:
// "able to", "used to" and "looks like" join rather than open).
constexpr std::array<const char*, 20> kClauseOpeners = {
    "that", "which", "who",        "whom",       "whose", "where",     "when",
    "used", "for",   "with",       "in",         "on",    "from",      "by",
    "at",   "into",  "containing", "consisting", "as",    "especially"};

constexpr std::array<const char*, 2> kJoiners = {"or", "and"};
// A joiner cut drops the joined words only when the giveaway is among its first ones
// ("... spots or blots", "... and moral decay"), not a whole later clause.
constexpr size_t kJoinedWords = 2;

// Words a clue cannot end on: it would leave the reader waiting for the rest ("Sound the
// strings of", "A vertical well around", "Another word" for chromium).
constexpr std::array<const char*, 83> kDanglingWords = {
    "a",         "an",      "the",    "of",       "or",       "and",     "to",     "in",
    "on",        "for",     "with",   "by",       "at",       "from",    "into",   "as",
    "over",      "under",   "its",    "their",    "his",      "her",     "your",   "one",
    "very",      "used",    "made",   "designed", "intended", "than",    "being",  "those",
    "these",     "them",    "more",   "most",     "less",     "but",     "word",   "name",
    "term",      "first",   "second", "last",     "out",      "up",      "down",   "off",
    "around",    "about",   "when",   "while",    "where",    "only",    "also",   "someone",
    "something", "put",     "set",    "laden",    "between",  "through", "within", "without",
    "upon",      "onto",    "toward", "towards",  "among",    "against", "after",  "before",
    "during",    "until",   "not",    "no",       "so",       "thus",    "human",  "two",
    "three",     "several", "many"};

// Endings of words that wait for what follows them when a clue stops on them: participles
// ("Distance measured", "The act of regarding"), adjectives ("A person active", "Flesh of a
// young chicken suitable") and adverbs ("The iron normally").
constexpr std::array<const char*, 8> kWaitingEndings = {"ed",  "ing", "able", "ible",
                                                        "ive", "ous", "ful",  "ly"};
// Endings of adjectives that are as often nouns ("parent", "animal", "servant"): they stop a
// cut only before an "or"/"and", where the word is likely a modifier shared with the giving
// word ("Exert oneself by doing mental or physical work").
constexpr std::array<const char*, 6> kModifierEndings = {"al", "ic", "ant", "ent", "less", "ary"};
constexpr size_t kShortestWaitingWord = 5;  // "red", "bed", "king" end a clue well

// Words that carry no meaning of their own; a cut must keep two words besides them, and a
// relative clause two words besides them ("that can be held" is not enough).
constexpr std::array<const char*, 42> kFunctionWords = {
    "a",     "an",    "the",   "of",  "or",   "and",  "to",    "in",   "on",  "for",  "with",
    "by",    "at",    "from",  "as",  "who",  "that", "which", "is",   "are", "be",   "its",
    "their", "one",   "can",   "may", "will", "was",  "were",  "been", "has", "have", "does",
    "do",    "could", "would", "any", "some", "each", "every", "this", "such"};
constexpr size_t kMinContentWords = 2;

// Relative words: a clause they open needs a verb and what it acts on ("who makes shoes").
constexpr std::array<const char*, 6> kRelatives = {"who",   "that",  "which",
                                                   "whose", "where", "whereby"};
constexpr size_t kRelativeClauseWords = 2;

template <size_t N>
bool isOneOf(const std::string& word, const std::array<const char*, N>& list) {
    return std::any_of(list.begin(), list.end(), [&](const char* entry) { return word == entry; });
}

bool endsWithOneOf(const std::string& word, const char* const* begin, const char* const* end) {
    return word.size() >= kShortestWaitingWord &&
           std::any_of(begin, end, [&](const char* ending) { return endsWith(word, ending); });
}

bool waitsForMore(const std::string& word, bool beforeJoiner) {
    if (isOneOf(word, kDanglingWords)) return true;
    if (endsWithOneOf(word, kWaitingEndings.data(),
                      kWaitingEndings.data() + kWaitingEndings.size()))
        return true;
    return beforeJoiner && endsWithOneOf(word, kModifierEndings.data(),
                                         kModifierEndings.data() + kModifierEndings.size());
}

struct WordSpan {
    std::string lower;
    size_t begin;  // byte offset of the first letter in the clue
};

bool isLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

std::vector<WordSpan> wordSpans(const std::string& text) {
    std::vector<WordSpan> spans;
    for (size_t i = 0; i < text.size();) {
        if (!isLetter(text[i])) {
            ++i;
            continue;
        }
        WordSpan span{"", i};
        for (; i < text.size() && isLetter(text[i]); ++i) {
            span.lower +=
                static_cast<char>(text[i] >= 'A' && text[i] <= 'Z' ? text[i] - 'A' + 'a' : text[i]);
        }
        spans.push_back(std::move(span));
    }
    return spans;
}

size_t contentWords(const std::vector<WordSpan>& words, size_t begin, size_t end) {
    return static_cast<size_t>(
        std::count_if(words.begin() + static_cast<std::ptrdiff_t>(begin),
                      words.begin() + static_cast<std::ptrdiff_t>(end),
                      [](const WordSpan& w) { return !isOneOf(w.lower, kFunctionWords); }));
}

// True when the first `count` words end on a complete phrase; `beforeJoiner` when an
// "or"/"and" follows them.
bool endsComplete(const std::vector<WordSpan>& words, size_t count, bool beforeJoiner) {
    if (waitsForMore(words[count - 1].lower, beforeJoiner)) return false;
    if (contentWords(words, 0, count) < kMinContentWords) return false;
    // "A person who makes", "The quantity that can be held": a relative clause cut right
    // after its verb. A "whose" clause names a thing of its own first ("A singer whose voice
    // lies").
    for (size_t i = count; i-- > 0;) {
        if (isOneOf(words[i].lower, kRelatives)) {
            const size_t need = kRelativeClauseWords + (words[i].lower == "whose" ? 1 : 0);
            return contentWords(words, i + 1, count) >= need;
        }
    }
    return true;
}

}  // namespace

std::string clueCutBeforeLeak(const std::string& clue, const std::string& answer, bool nounPhrase) {
    const std::vector<WordSpan> words = wordSpans(clue);
    size_t leak = 0;
    while (leak < words.size() && !clueLeaksAnswer(words[leak].lower, answer)) ++leak;
    if (leak == words.size()) return clue;
    constexpr size_t kMinWords = 2;
    for (size_t cut = leak; cut-- > kMinWords;) {
        const std::string& opener = words[cut].lower;
        const bool joiner = isOneOf(opener, kJoiners) && leak - cut <= kJoinedWords;
        if (!joiner && !(nounPhrase && isOneOf(opener, kClauseOpeners))) continue;
        // "Having or deserving or conferring glory": not half of a chain.
        if (joiner && isOneOf(words[cut - 2].lower, kJoiners)) continue;
        if (!endsComplete(words, cut, joiner)) continue;
        std::string kept = clue.substr(0, words[cut].begin);
        while (!kept.empty() && (kept.back() == ' ' || kept.back() == ',' || kept.back() == ':')) {
            kept.pop_back();
        }
        if (std::count(kept.begin(), kept.end(), '(') !=
            std::count(kept.begin(), kept.end(), ')')) {
            continue;
        }
        // An aside at the end stands for the words before it: "Made or consisting of
        // (entirely or in part)" stops on "of".
        if (!kept.empty() && kept.back() == ')' &&
            !endsOnWholePhrase(kept.substr(0, kept.rfind('(')))) {
            continue;
        }
        if (!clueLeaksAnswer(kept, answer)) return kept;
    }
    return "";
}

bool endsOnWholePhrase(const std::string& text) {
    const std::vector<WordSpan> words = wordSpans(text);
    return !words.empty() && !isOneOf(words.back().lower, kDanglingWords);
}

size_t meaningfulWords(const std::string& text) {
    const std::vector<WordSpan> words = wordSpans(text);
    return contentWords(words, 0, words.size());
}

bool glossMarksOffensive(const std::string& gloss) {
    return containsAny(gloss, kOffensiveMarkers.data(),
                       kOffensiveMarkers.data() + kOffensiveMarkers.size());
}

bool glossMarksSlang(const std::string& gloss) {
    return containsAny(gloss, kSlangMarkers.data(), kSlangMarkers.data() + kSlangMarkers.size());
}

}  // namespace worddb

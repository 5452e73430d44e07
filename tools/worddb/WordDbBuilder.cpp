// Building the word database and the letter pool, and writing them.
#include "tools/worddb/WordDbBuilder.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <numeric>
#include <sstream>

#include "tools/worddb/ClueRules.h"

namespace worddb {

namespace {

const char* partOfSpeechName(char pos) {
    switch (pos) {
        case 'n':
            return "noun";
        case 'v':
            return "verb";
        case 'a':
            return "adjective";
        default:
            return "adverb";
    }
}

// The slots must match the order in which the reader fills Lemma::taggedByPos: noun, verb,
// adjective, adverb.
int posSlot(char pos) {
    switch (pos) {
        case 'n':
            return 0;
        case 'v':
            return 1;
        case 'a':
            return 2;
        default:
            return 3;
    }
}

// The a-z test also drops WordNet's multi-word lemmas, which join their words with underscores.
// upper and letterPoolCsv rely on it, since both compute with letter offsets.
bool hasPlainShape(const std::string& word) {
    if (word.size() < WordDbBuilder::kMinLetters || word.size() > WordDbBuilder::kMaxLetters) {
        return false;
    }
    if (!std::all_of(word.begin(), word.end(), [](char c) { return c >= 'a' && c <= 'z'; })) {
        return false;
    }
    // Letter strings without a vowel are abbreviations ("mph", "tsk").
    return word.find_first_of("aeiouy") != std::string::npos;
}

// FNV-1a: the same value on every platform and run.
uint32_t stableHash(const std::string& text) {
    // Unsigned arithmetic wraps, which the hash depends on. A different hash would reshuffle the
    // words that tie on frequency and sense count.
    uint32_t hash = 2166136261u;
    for (unsigned char c : text) {
        hash ^= c;
        hash *= 16777619u;
    }
    return hash;
}

std::string upper(std::string text) {
    for (char& c : text) c = static_cast<char>(c - 'a' + 'A');
    return text;
}

void appendJsonString(std::string* out, const std::string& text) {
    *out += '"';
    // Read as unsigned so that bytes from 0x80 up are copied through and not taken for control
    // characters.
    for (unsigned char c : text) {
        if (c == '"' || c == '\\') {
            *out += '\\';
            *out += static_cast<char>(c);
        } else if (c < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof(escaped), "\\u%04x", c);
            *out += escaped;
        } else {
            *out += static_cast<char>(c);
        }
    }
    *out += '"';
}

// Drops " (...)" asides, keeping the first letter raised: "A member of the genus Canis
// (probably descended from the common wolf) that ..." reads better without the aside.
std::string withoutAsides(const std::string& clue) {
    std::string out;
    int depth = 0;
    for (char c : clue) {
        if (c == '(') {
            ++depth;
        } else if (c == ')' && depth > 0) {
            --depth;
        } else if (depth == 0) {
            if (c == ' ' && !out.empty() && out.back() == ' ') continue;
            out += c;
        }
    }
    while (!out.empty() && out.back() == ' ') out.pop_back();
    if (depth != 0) return clue;  // unbalanced: leave it as WordNet wrote it
    const size_t start = out.find_first_not_of(' ');
    if (start == std::string::npos) return "";
    out.erase(0, start);
    if (out[0] >= 'a' && out[0] <= 'z') out[0] = static_cast<char>(out[0] - 'a' + 'A');
    return out;
}

// Drops the asides in brackets that open or close the clue ("(botany) ...", "... (as opposed
// to a woman)"), which label or add to the definition; an aside inside it is often a part of
// it ("have (one's written work) issued for publication") and stays.
std::string withoutOuterAsides(const std::string& clue) {
    std::string out = clue;
    while (!out.empty() && out.back() == ')') {
        int depth = 0;
        size_t open = out.size();
        while (open-- > 0) {
            if (out[open] == ')') ++depth;
            if (out[open] == '(' && --depth == 0) break;
        }
        if (open == std::string::npos || depth != 0) return clue;  // unbalanced
        out.erase(open);
        while (!out.empty() && (out.back() == ' ' || out.back() == ',')) out.pop_back();
    }
    while (!out.empty() && out[0] == '(') {
        const size_t close = out.find(')');
        if (close == std::string::npos || out.find('(', 1) < close) return clue;
        out.erase(0, close + 1);
        const size_t start = out.find_first_not_of(' ');
        out.erase(0, start == std::string::npos ? out.size() : start);
    }
    if (!out.empty() && out[0] >= 'a' && out[0] <= 'z')
        out[0] = static_cast<char>(out[0] - 'a' + 'A');
    return out;
}

// True when one substitution, insertion or deletion turns `a` into `b` ("gray", "grey").
bool oneEditApart(const std::string& a, const std::string& b) {
    const std::string& shorter = a.size() <= b.size() ? a : b;
    const std::string& longer = a.size() <= b.size() ? b : a;
    if (longer.size() - shorter.size() > 1) return false;
    size_t i = 0;
    while (i < shorter.size() && shorter[i] == longer[i]) ++i;
    const size_t skipShorter = shorter.size() == longer.size() ? i + 1 : i;
    return shorter.compare(std::min(skipShorter, shorter.size()), std::string::npos, longer, i + 1,
                           std::string::npos) == 0;
}

// The word with the British and Latin vowel pairs written as American English writes them
// ("caesarean" and "cesarean", "foetus" and "fetus"), so that spelling variants compare equal.
std::string americanVowels(const std::string& word) {
    std::string out;
    for (size_t i = 0; i < word.size(); ++i) {
        if ((word[i] == 'a' || word[i] == 'o') && i + 1 < word.size() && word[i + 1] == 'e')
            continue;
        out += word[i];
    }
    return out;
}

// A synonym that is a spelling variant of the word ("grey", "cesarian" for CAESAREAN) or a
// piece of it ("most" for "almost") gives the answer away.
bool synonymGivesAway(const std::string& synonym, const std::string& lowerWord) {
    if (clueLeaksAnswer(synonym, lowerWord)) return true;
    std::istringstream words(synonym);
    std::string part;
    while (words >> part) {
        if (oneEditApart(part, lowerWord) ||
            oneEditApart(americanVowels(part), americanVowels(lowerWord))) {
            return true;
        }
        if (part.size() >= 3 && lowerWord.find(part) != std::string::npos) return true;
    }
    return false;
}

// The clue of one sense and whether it is a synonym pair.
struct SenseClue {
    std::string text;  // empty when the sense gives no clean clue
    bool synonyms = false;
    bool shortCut = false;  // a definition cut to a bare phrase: other senses come first
};

// The best clean clue a sense gives: its first definition; failing that, the definition
// without its asides, or cut short before the words that give the answer away when enough of
// it stays; then two synonyms of the sense; then a short cut, which the word takes only when
// no other sense gives a better clue. A giveaway is mended within the sense rather than by
// moving to a rarer sense of the word.
SenseClue cleanClueOfSense(const Sense& sense, const std::string& lowerWord,
                           const std::map<std::string, int>& tiers) {
    const std::string gloss = clueFromGloss(sense.gloss);
    if (gloss.empty()) return {};
    const auto clean = [&lowerWord](const std::string& clue) {
        return clue.size() >= WordDbBuilder::kMinTrimmedClue &&
               clue.size() <= WordDbBuilder::kMaxClueLength && !clueLeaksAnswer(clue, lowerWord);
    };
    if (gloss.size() <= WordDbBuilder::kMaxClueLength && !clueLeaksAnswer(gloss, lowerWord)) {
        return {gloss};
    }
    const std::string plain = withoutOuterAsides(gloss);
    if (clean(plain) && endsOnWholePhrase(plain)) return {plain};
    const std::string& base = plain.size() >= WordDbBuilder::kMinTrimmedClue ? plain : gloss;
    const std::string cut = clueCutBeforeLeak(base, lowerWord, sense.pos == 'n');
    const bool cutIsClean = clean(cut);
    if (cutIsClean && meaningfulWords(cut) >= WordDbBuilder::kFullCutWords) return {cut};
    std::string pair = synonymClue(sense, lowerWord, tiers);
    if (!pair.empty()) return {std::move(pair), true};
    if (cutIsClean) return {cut, false, true};
    return {};
}

}  // namespace

bool WordDbBuilder::isBlocked(const std::string& lowerWord) const {
    // The word is looked up as written and then as its root, while list entries are taken as
    // spelled. An entry "slur" thus stops "slurs", whose root is "slur".
    return blocklist_.count(lowerWord) > 0 || blocklist_.count(rootOf(lowerWord)) > 0;
}

std::vector<WordEntry> WordDbBuilder::build(const std::map<std::string, Lemma>& lemmas) {
    counts_ = BuildCounts{};
    std::vector<WordEntry> entries;
    for (const auto& [word, lemma] : lemmas) {
        ++counts_.lemmas;
        if (!hasPlainShape(word)) {
            ++counts_.badShape;
            continue;
        }
        const bool common =
            std::any_of(lemma.senses.begin(), lemma.senses.end(),
                        [](const Sense& s) { return s.writtenLower && !s.isInstance; });
        if (!common) {
            ++counts_.properOnly;
            continue;
        }
        // One offensive sense is enough to keep the word off every board.
        const bool offensive =
            isBlocked(word) ||
            std::any_of(lemma.senses.begin(), lemma.senses.end(), [](const Sense& s) {
                return s.offensiveUsage || glossMarksOffensive(s.gloss);
            });
        if (offensive) {
            ++counts_.offensive;
            continue;
        }
        // Parts of speech in the order the corpus uses the word most, senses in index order.
        std::vector<size_t> order(lemma.senses.size());
        std::iota(order.begin(), order.end(), 0);
        // Captured by name: a structured binding cannot be captured before C++20.
        std::stable_sort(order.begin(), order.end(), [&senseLemma = lemma](size_t a, size_t b) {
            return senseLemma.taggedByPos[posSlot(senseLemma.senses[a].pos)] >
                   senseLemma.taggedByPos[posSlot(senseLemma.senses[b].pos)];
        });
        const auto listed = tiers_.find(word);
        const int tier = listed == tiers_.end() ? 0 : listed->second;
        // Every clean clue, best sense first: whole definitions and synonyms of everyday
        // senses, then of specialist ones, then bare phrases cut from everyday and from
        // specialist senses.
        struct Candidate {
            const Sense* sense;
            SenseClue clue;
            bool specialist;
        };
        std::vector<Candidate> candidates;
        bool triedSense = false;
        for (size_t index : order) {
            const Sense& sense = lemma.senses[index];
            if (!sense.writtenLower || sense.isInstance || sense.slangUsage ||
                glossMarksSlang(sense.gloss)) {
                continue;
            }
            SenseClue clue = cleanClueOfSense(sense, word, tiers_);
            // A bare phrase names the word's main sense at best ("The sense organ" for EAR);
            // cut from a rarer sense it misleads ("A personified abstraction" for TEACHER).
            const bool mainSense = !triedSense;
            triedSense = true;
            if (!clue.text.empty() && (mainSense || !clue.shortCut)) {
                candidates.push_back({&sense, std::move(clue), isSpecialistSense(sense, tier)});
            }
        }
        if (candidates.empty()) {
            ++counts_.noCleanClue;
            continue;
        }
        std::stable_sort(candidates.begin(), candidates.end(),
                         [](const Candidate& a, const Candidate& b) {
                             return std::make_pair(a.clue.shortCut, a.specialist) <
                                    std::make_pair(b.clue.shortCut, b.specialist);
                         });
        const Candidate* chosen = &candidates.front();
        const bool everyday = !chosen->specialist;
        WordEntry entry;
        entry.clue = chosen->clue.text;
        entry.partOfSpeech = partOfSpeechName(chosen->sense->pos);
        bool synonyms = chosen->clue.synonyms;
        // A long gloss first loses its asides in brackets; if still long, or technical, two
        // synonyms clue the word better.
        if (!synonyms && entry.clue.size() > kLongClueLength) {
            const std::string trimmed = withoutAsides(entry.clue);
            if (trimmed.size() >= kMinTrimmedClue) entry.clue = trimmed;
        }
        if (!synonyms && (entry.clue.size() > kLongClueLength || !everyday)) {
            std::string pair = synonymClue(*chosen->sense, word, tiers_);
            if (!pair.empty()) {
                entry.clue = std::move(pair);
                synonyms = true;
            }
        }
        if (synonyms) ++counts_.synonymClues;
        entry.tier = tier;
        entry.onStage = everyday && tier >= kTierSmall && tier <= kLastStageTier;
        if (!everyday) {
            ++counts_.specialist;
        } else if (!entry.onStage) {
            ++counts_.rareOrUnlisted;
        } else {
            ++counts_.onStage;
        }
        entry.answer = upper(word);
        entry.taggedCount = lemma.taggedCount;
        entry.senseCount = static_cast<int>(lemma.senses.size());
        entries.push_back(std::move(entry));
    }

    // Stage words first, then the rest. Common first: the word-list tier, then corpus
    // frequency, then how many senses the word has. The many rare words that tie on all
    // three are mixed by a fixed hash, so any stretch of the list holds words of every
    // length rather than one alphabetical run.
    std::sort(entries.begin(), entries.end(), [](const WordEntry& a, const WordEntry& b) {
        if (a.onStage != b.onStage) return a.onStage;
        const int tierA = a.tier == 0 ? kTierLarge + 1 : a.tier;
        const int tierB = b.tier == 0 ? kTierLarge + 1 : b.tier;
        if (tierA != tierB) return tierA < tierB;
        if (a.taggedCount != b.taggedCount) return a.taggedCount > b.taggedCount;
        if (a.senseCount != b.senseCount) return a.senseCount > b.senseCount;
        const uint32_t hashA = stableHash(a.answer);
        const uint32_t hashB = stableHash(b.answer);
        if (hashA != hashB) return hashA < hashB;
        return a.answer < b.answer;
    });

    int nextKey = 1;  // 0 is what a missing key reads as
    for (const auto& [answer, key] : registry_) nextKey = std::max(nextKey, key + 1);
    for (WordEntry& entry : entries) {
        const auto known = registry_.find(entry.answer);
        if (known != registry_.end()) {
            entry.key = known->second;
        } else {
            entry.key = nextKey++;
            registry_.emplace(entry.answer, entry.key);
        }
    }
    counts_.kept = static_cast<int>(entries.size());
    return entries;
}

std::string databaseJson(const std::vector<WordEntry>& entries) {
    std::map<size_t, int> lengthCounts;
    for (const WordEntry& entry : entries) ++lengthCounts[entry.answer.size()];

    std::string out = "{\n";
    out += "\"textcnt\": " + std::to_string(entries.size()) + ",\n";
    out += "\"textlencnt\": " + std::to_string(lengthCounts.size()) + ",\n";
    std::string lengths, counts;
    for (const auto& [length, count] : lengthCounts) {
        if (!lengths.empty()) {
            lengths += ", ";
            counts += ", ";
        }
        lengths += std::to_string(length);
        counts += std::to_string(count);
    }
    out += "\"textlenlist\": [" + lengths + "],\n";
    out += "\"textlencntlist\": [" + counts + "],\n";
    out += "\"textlist\": [\n";
    for (size_t i = 0; i < entries.size(); ++i) {
        const WordEntry& entry = entries[i];
        out += "{\"i\": " + std::to_string(i) + ", \"q\": ";
        appendJsonString(&out, entry.clue);
        out += ", \"a\": ";
        appendJsonString(&out, entry.partOfSpeech);
        out += ", \"c\": ";
        appendJsonString(&out, entry.answer);
        out += ", \"p\": " + std::to_string(entry.key);
        out += entry.onStage ? ", \"s\": 1}" : ", \"s\": 0}";
        out += i + 1 < entries.size() ? ",\n" : "\n";
    }
    out += "]\n}\n";
    return out;
}

bool isSpecialistSense(const Sense& sense, int tier) {
    constexpr int kNounAnimal = 5;
    constexpr int kNounPlant = 20;
    const bool organism = sense.lexFile == kNounAnimal || sense.lexFile == kNounPlant;
    if (organism && tier != kTierSmall) return true;
    if (sense.inTopicDomain || sense.inRegionDomain) return true;
    std::string gloss = sense.gloss;
    for (char& c : gloss) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    for (const char* mark :
         {"drug", "trade name", "medication", "antibiotic", "used in treating", "used to treat"}) {
        if (gloss.find(mark) != std::string::npos) return true;
    }
    // Taxon glosses name their genus or family; an organism everyone knows (DOG, OAK) keeps
    // its sense even so.
    if (!organism || tier != kTierSmall) {
        for (const char* mark : {"genus ", "family "}) {
            if (gloss.find(mark) != std::string::npos) return true;
        }
    }
    return false;
}

std::string synonymClue(const Sense& sense, const std::string& lowerWord,
                        const std::map<std::string, int>& tiers) {
    // A synonym rarer than the answer explains nothing.
    const auto known = [&tiers](const std::string& synonym) {
        std::istringstream words(synonym);
        std::string part;
        while (words >> part) {
            const auto found = tiers.find(part);
            if (found == tiers.end() || found->second > kLastStageTier) return false;
        }
        return true;
    };
    std::vector<std::string> picked;
    for (const std::string& synonym : sense.synonyms) {
        // Lower case letters and spaces only: a capital is a name or a trade name.
        const bool plainWords =
            !synonym.empty() && std::all_of(synonym.begin(), synonym.end(), [](char c) {
                return (c >= 'a' && c <= 'z') || c == ' ';
            });
        if (!plainWords || !known(synonym) || synonymGivesAway(synonym, lowerWord)) continue;
        picked.push_back(synonym);
        if (picked.size() == 2) break;
    }
    if (picked.size() < 2) return "";
    std::string clue = picked[0] + ", " + picked[1];
    clue[0] = static_cast<char>(clue[0] - 'a' + 'A');
    return clueLeaksAnswer(clue, lowerWord) ? "" : clue;
}

std::string letterPoolCsv(const std::vector<WordEntry>& entries, int poolSize) {
    constexpr int kLetters = 26;
    long counts[kLetters] = {};
    long total = 0;
    for (const WordEntry& entry : entries) {
        for (char c : entry.answer) {
            ++counts[c - 'A'];
            ++total;
        }
    }
    std::string out;
    // Without letters there are no shares to work out, and the division below would be by zero.
    if (total == 0) return out;
    int mostCommon = 0;
    // Each share is rounded to nearest by adding half the total: 7 of 60 letters in a pool of 1000
    // give 7030 / 60 = 117. Rounding and the minimum of one can move the final count away from
    // poolSize.
    for (int letter = 0; letter < kLetters; ++letter) {
        if (counts[letter] > counts[mostCommon]) mostCommon = letter;
        // Every letter gets at least one entry so rare letters can still turn up.
        const long share = std::max(1L, (counts[letter] * poolSize + total / 2) / total);
        for (long n = 0; n < share; ++n) {
            out += static_cast<char>('A' + letter);
            out += ',';
        }
    }
    // The keyboard never draws the pool's last entry, so it is a spare copy of the most
    // common letter rather than a share of some letter's weight.
    out += static_cast<char>('A' + mostCommon);
    out += ",\n";
    return out;
}

}  // namespace worddb

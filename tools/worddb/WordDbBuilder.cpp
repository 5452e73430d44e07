// Building the word database and the letter pool, and writing them.
#include "tools/worddb/WordDbBuilder.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <numeric>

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

}  // namespace

bool WordDbBuilder::isBlocked(const std::string& lowerWord) const {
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
        WordEntry entry;
        for (size_t index : order) {
            const Sense& sense = lemma.senses[index];
            if (!sense.writtenLower || sense.isInstance || sense.slangUsage ||
                glossMarksSlang(sense.gloss)) {
                continue;
            }
            const std::string clue = clueFromGloss(sense.gloss);
            if (clue.empty() || clue.size() > kMaxClueLength || clueLeaksAnswer(clue, word)) {
                continue;
            }
            entry.clue = clue;
            entry.partOfSpeech = partOfSpeechName(sense.pos);
            break;
        }
        if (entry.clue.empty()) {
            ++counts_.noCleanClue;
            continue;
        }
        entry.answer = upper(word);
        entry.taggedCount = lemma.taggedCount;
        entry.senseCount = static_cast<int>(lemma.senses.size());
        entries.push_back(std::move(entry));
    }

    // Common first: corpus frequency, then how many senses the word has. The many rare
    // words that tie on both are mixed by a fixed hash, so any stretch of the list holds
    // words of every length rather than one alphabetical run.
    std::sort(entries.begin(), entries.end(), [](const WordEntry& a, const WordEntry& b) {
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
        out += ", \"p\": " + std::to_string(entry.key) + "}";
        out += i + 1 < entries.size() ? ",\n" : "\n";
    }
    out += "]\n}\n";
    return out;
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
    if (total == 0) return out;
    int mostCommon = 0;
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

// Building the word and clue tables from the database's entries sorted by each table's key.
#include "data/WordTables.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "data/Utf8.h"

// A std::map fills in linear time from input in its own order when every insert is hinted at
// the end, and its nodes are then allocated in the order the map is walked. Inserting the
// entries in file order instead costs a tree descent per entry, with a cache miss per level
// once the tree outgrows the caches; that made the per-entry cost grow with the file. So each
// table is filled from the entries sorted by its key, the last entry of each key kept.
//
// Entries are addressed by 32-bit indices: a database of four billion entries would not fit
// in memory as a file to begin with.

namespace {

// Position of an entry in `wordByKey` order: its key above its index, so that one integer sort
// orders by key and, within a key, by file order. The sign bit is flipped to make the unsigned
// order the signed one.
uint64_t keyRank(int key, uint32_t index) {
    const uint32_t biased = static_cast<uint32_t>(key) ^ 0x80000000u;
    return uint64_t{biased} << 32 | index;
}

// The first eight bytes of a text as one big-endian number, padded with zero bytes. Two of
// these compare as the texts' first eight bytes do (a text that ends early sorts first, as
// it does in std::string), so the sort reads the texts themselves only when those are equal.
uint64_t prefixOf(std::string_view text) {
    unsigned char bytes[8] = {};
    if (!text.empty()) std::memcpy(bytes, text.data(), std::min(text.size(), sizeof bytes));
    uint64_t value = 0;
    for (const unsigned char byte : bytes) value = value << 8 | byte;
    return value;
}

// Position of an entry in `clueByWord` order.
struct WordRank {
    uint64_t prefix;
    uint32_t index;
};

}  // namespace

size_t fillWordTables(const std::vector<WordDbEntry>& entries,
                      std::map<int, std::string>& wordByKey,
                      std::map<std::string, std::string>& clueByWord) {
    std::vector<uint64_t> byKey;
    std::vector<WordRank> byWord;
    byKey.reserve(entries.size());
    byWord.reserve(entries.size());
    size_t skipped = 0;
    for (size_t i = 0; i < entries.size(); ++i) {
        const WordDbEntry& entry = entries[i];
        // A word with broken UTF-8 cannot be laid out letter by letter.
        if (entry.malformed || !utf8::isValid(entry.word) || !utf8::isValid(entry.clue)) {
            ++skipped;
            continue;
        }
        const auto index = static_cast<uint32_t>(i);
        byKey.push_back(keyRank(entry.key, index));
        byWord.push_back({prefixOf(entry.word), index});
    }

    // Files often list their keys in rising order: then there is nothing to sort.
    if (!std::is_sorted(byKey.begin(), byKey.end())) std::sort(byKey.begin(), byKey.end());
    std::map<int, std::string> words;
    for (size_t i = 0; i < byKey.size(); ++i) {
        // Of a run of equal keys only the last (in file order) stays.
        if (i + 1 < byKey.size() && byKey[i] >> 32 == byKey[i + 1] >> 32) continue;
        const WordDbEntry& entry = entries[static_cast<uint32_t>(byKey[i])];
        words.emplace_hint(words.end(), entry.key, entry.word);
    }
    std::vector<uint64_t>().swap(byKey);

    const auto wordOf = [&entries](const WordRank& rank) { return entries[rank.index].word; };
    const auto before = [&wordOf](const WordRank& a, const WordRank& b) {
        if (a.prefix != b.prefix) return a.prefix < b.prefix;
        const int order = wordOf(a).compare(wordOf(b));
        return order != 0 ? order < 0 : a.index < b.index;
    };
    if (!std::is_sorted(byWord.begin(), byWord.end(), before)) {
        std::sort(byWord.begin(), byWord.end(), before);
    }
    std::map<std::string, std::string> clues;
    for (size_t i = 0; i < byWord.size(); ++i) {
        if (i + 1 < byWord.size() && byWord[i].prefix == byWord[i + 1].prefix &&
            wordOf(byWord[i]) == wordOf(byWord[i + 1])) {
            continue;
        }
        const WordDbEntry& entry = entries[byWord[i].index];
        clues.emplace_hint(clues.end(), entry.word, entry.clue);
    }

    // What the tables held under keys and words the file does not name stays; the rest of the
    // old tables goes with the move.
    words.merge(wordByKey);
    clues.merge(clueByWord);
    wordByKey = std::move(words);
    clueByWord = std::move(clues);
    return skipped;
}

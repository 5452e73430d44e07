// Building the word and clue tables from the database's entries sorted by each table's key.
#include "data/WordTables.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <future>
#include <iterator>
#include <system_error>
#include <tuple>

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

// How far ahead the filling loops ask for the memory they will read: far enough to hide a
// miss to main memory behind the work on the entries in between.
constexpr size_t kPrefetchAhead = 8;

void prefetch(const void* address) {
#if defined(__GNUC__) || defined(__clang__)
    __builtin_prefetch(address);
#else
    (void)address;
#endif
}

// Position of an entry in `wordByKey` order: its key above its index, so that one integer sort
// orders by key and, within a key, by file order. The sign bit is flipped to make the unsigned
// order the signed one.
uint64_t keyRank(int key, uint32_t index) {
    const uint32_t biased = static_cast<uint32_t>(key) ^ 0x80000000u;
    return uint64_t{biased} << 32 | index;
}

constexpr size_t kChunkBytes = 8;

// Position of an entry in `clueByWord` order. The words are sorted eight bytes at a time (a
// radix sort by 8-byte digits): `chunk` holds the word's bytes from `depth` on as one
// big-endian number, padded with zero bytes, and `rest` how many of them the word has (9:
// more follow). Words that share their first `depth` bytes compare as (chunk, rest) do,
// unless both go on; only then are their next eight bytes read. Most words differ in their
// first eight, so the sort seldom goes back to the texts.
struct WordRank {
    uint64_t chunk;
    uint32_t index;
    uint8_t rest;

    void readChunk(std::string_view word, size_t depth) {
        const size_t left = word.size() - depth;
        unsigned char bytes[kChunkBytes] = {};
        if (left > 0) std::memcpy(bytes, word.data() + depth, std::min(left, kChunkBytes));
        chunk = 0;
        for (const unsigned char byte : bytes) chunk = chunk << 8 | byte;
        rest = static_cast<uint8_t>(std::min(left, kChunkBytes + 1));
    }
    bool operator<(const WordRank& other) const {
        return std::tie(chunk, rest, index) < std::tie(other.chunk, other.rest, other.index);
    }
};

// Small groups are sorted by comparison: a radix sort's nine counting passes pay off only on
// larger ones.
constexpr size_t kRadixSortMinimum = 64;
constexpr size_t kByteValues = 256;

// Sorts ranks by (chunk, rest), keeping the order of ranks that are equal in both: those are
// in file order when they come in, so the result is ordered as (chunk, rest, index) is. One
// counting pass per byte, the lowest first; a byte all ranks share is skipped. `scratch` holds
// at least as many ranks as the range.
void radixSort(WordRank* first, WordRank* last, WordRank* scratch) {
    const auto count = static_cast<size_t>(last - first);
    for (unsigned digit = 0; digit <= kChunkBytes; ++digit) {
        const auto byteOf = [digit](const WordRank& rank) -> unsigned {
            if (digit == 0) return rank.rest;
            return static_cast<unsigned>(rank.chunk >> (8 * (digit - 1))) & 0xFFu;
        };
        size_t starts[kByteValues] = {};
        for (const WordRank* rank = first; rank != last; ++rank) ++starts[byteOf(*rank)];
        if (starts[byteOf(*first)] == count) continue;
        size_t offset = 0;
        for (size_t& start : starts) {
            const size_t here = start;
            start = offset;
            offset += here;
        }
        for (const WordRank* rank = first; rank != last; ++rank) {
            scratch[starts[byteOf(*rank)]++] = *rank;
        }
        std::copy(scratch, scratch + count, first);
    }
}

// The entries of `ranks` by word and, for equal words, in file order, as indices. Groups that
// still share all the bytes read so far are sorted again by their next eight; a list of open
// groups stands in for recursion, so words with long common beginnings cannot run the stack
// out. The ranks go once sorted: the tables are built while they would still be held.
std::vector<uint32_t> sortByWord(std::vector<WordRank> ranks,
                                 const std::vector<WordDbEntry>& entries) {
    struct Group {
        size_t first;
        size_t last;
        size_t depth;
    };
    std::vector<WordRank> scratch(ranks.size());
    std::vector<Group> open;
    // First spread by the first byte (stable, as every step here), so that each group is
    // sorted on its own in a cache-sized piece of memory.
    size_t starts[kByteValues + 1] = {};
    for (const WordRank& rank : ranks) ++starts[(rank.chunk >> 56) + 1];
    for (size_t b = 0; b < kByteValues; ++b) starts[b + 1] += starts[b];
    {
        size_t next[kByteValues];
        std::copy(starts, starts + kByteValues, next);
        for (const WordRank& rank : ranks) scratch[next[rank.chunk >> 56]++] = rank;
        ranks.swap(scratch);
    }
    for (size_t b = 0; b < kByteValues; ++b) {
        if (starts[b + 1] - starts[b] > 1) open.push_back({starts[b], starts[b + 1], 0});
    }
    while (!open.empty()) {
        const Group group = open.back();
        open.pop_back();
        const auto first = ranks.begin() + static_cast<std::ptrdiff_t>(group.first);
        const auto last = ranks.begin() + static_cast<std::ptrdiff_t>(group.last);
        if (group.depth > 0) {
            for (size_t i = group.first; i < group.last; ++i) {
                if (i + 2 * kPrefetchAhead < group.last) {
                    prefetch(&entries[ranks[i + 2 * kPrefetchAhead].index]);
                }
                if (i + kPrefetchAhead < group.last) {
                    prefetch(entries[ranks[i + kPrefetchAhead].index].word.data() + group.depth);
                }
                ranks[i].readChunk(entries[ranks[i].index].word, group.depth);
            }
        }
        if (group.last - group.first >= kRadixSortMinimum) {
            radixSort(ranks.data() + group.first, ranks.data() + group.last, scratch.data());
        } else if (!std::is_sorted(first, last)) {
            std::sort(first, last);
        }
        // Runs of words that go on past the same eight bytes are not in order yet.
        for (size_t i = group.first; i < group.last;) {
            size_t end = i + 1;
            if (ranks[i].rest > kChunkBytes) {
                while (end < group.last && ranks[end].rest > kChunkBytes &&
                       ranks[end].chunk == ranks[i].chunk) {
                    ++end;
                }
                if (end - i > 1) open.push_back({i, end, group.depth + kChunkBytes});
            }
            i = end;
        }
    }
    std::vector<uint32_t> order;
    order.reserve(ranks.size());
    for (const WordRank& rank : ranks) order.push_back(rank.index);
    return order;
}

// `wordByKey` of the entries in `byKey` order, the last entry of each key kept; frees `byKey`.
std::map<int, std::string> buildKeyTable(const std::vector<WordDbEntry>& entries,
                                         std::vector<uint64_t>& byKey) {
    // Files often list their keys in rising order: then there is nothing to sort.
    if (!std::is_sorted(byKey.begin(), byKey.end())) std::sort(byKey.begin(), byKey.end());
    std::map<int, std::string> words;
    for (size_t i = 0; i < byKey.size(); ++i) {
        if (i + kPrefetchAhead < byKey.size()) {
            prefetch(entries[static_cast<uint32_t>(byKey[i + kPrefetchAhead])].word.data());
        }
        // Of a run of equal keys only the last (in file order) stays.
        if (i + 1 < byKey.size() && byKey[i] >> 32 == byKey[i + 1] >> 32) continue;
        const WordDbEntry& entry = entries[static_cast<uint32_t>(byKey[i])];
        words.emplace_hint(words.end(), entry.key, entry.word);
    }
    std::vector<uint64_t>().swap(byKey);
    return words;
}

// `clueByWord` of the entries in `byWord`, the last entry of each word kept.
std::map<std::string, std::string> buildWordTable(const std::vector<WordDbEntry>& entries,
                                                  std::vector<WordRank> byWord) {
    const std::vector<uint32_t> order = sortByWord(std::move(byWord), entries);
    std::map<std::string, std::string> clues;
    for (size_t i = 0; i < order.size(); ++i) {
        if (i + 2 * kPrefetchAhead < order.size())
            prefetch(&entries[order[i + 2 * kPrefetchAhead]]);
        if (i + kPrefetchAhead < order.size()) {
            const WordDbEntry& ahead = entries[order[i + kPrefetchAhead]];
            prefetch(ahead.word.data());
            prefetch(ahead.clue.data());
        }
        const WordDbEntry& entry = entries[order[i]];
        // Of a run of equal words only the last (in file order) stays.
        if (i + 1 < order.size() && entry.word == entries[order[i + 1]].word) continue;
        clues.emplace_hint(clues.end(), entry.word, entry.clue);
    }
    return clues;
}

// Moves into `fresh` the entries of `old` under keys `fresh` lacks. Both are walked once in
// order and each node goes in hinted at its place, where `merge` would search the tree anew
// for every entry of `old`.
template <typename Map>
void takeMissing(Map& fresh, Map& old) {
    const auto less = fresh.key_comp();
    auto place = fresh.begin();
    for (auto entry = old.begin(); entry != old.end();) {
        while (place != fresh.end() && less(place->first, entry->first)) ++place;
        if (place != fresh.end() && !less(entry->first, place->first)) {
            ++entry;  // the new entry wins
            continue;
        }
        const auto next = std::next(entry);
        fresh.insert(place, old.extract(entry));
        entry = next;
    }
}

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
        WordRank rank{0, index, 0};
        rank.readChunk(entry.word, 0);
        byWord.push_back(rank);
    }

    // The two tables share nothing but the entries, which neither changes: a large file has
    // its key table built on a second thread while this one sorts and builds the other.
    std::map<int, std::string> words;
    std::future<std::map<int, std::string>> keyTable;
    if (byKey.size() >= kParallelFillMinimum) {
        try {
            keyTable = std::async(std::launch::async,
                                  [&entries, &byKey] { return buildKeyTable(entries, byKey); });
        } catch (const std::system_error&) {
            // No thread to be had: the same work in turn.
        }
    }
    if (!keyTable.valid()) words = buildKeyTable(entries, byKey);
    std::map<std::string, std::string> clues = buildWordTable(entries, std::move(byWord));
    if (keyTable.valid()) words = keyTable.get();

    // What the tables held under keys and words the file does not name stays; the rest of the
    // old tables goes with the move.
    takeMissing(words, wordByKey);
    takeMissing(clues, clueByWord);
    wordByKey = std::move(words);
    clueByWord = std::move(clues);
    return skipped;
}

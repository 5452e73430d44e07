// Filling the word database's tables from its entries: the same tables as assigning in turn.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <deque>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "data/Utf8.h"
#include "data/WordTables.h"

namespace {

using Words = std::map<int, std::string>;
using Clues = std::map<std::string, std::string>;

// The rule the tables keep: every entry assigned in file order over what was there.
size_t assignInTurn(const std::vector<WordDbEntry>& entries, Words& words, Clues& clues) {
    size_t skipped = 0;
    for (const WordDbEntry& entry : entries) {
        if (entry.malformed || !utf8::isValid(entry.word) || !utf8::isValid(entry.clue)) {
            ++skipped;
            continue;
        }
        words[entry.key] = std::string(entry.word);
        clues[std::string(entry.word)] = std::string(entry.clue);
    }
    return skipped;
}

// Words that sort close together: equal first 8 or 16 bytes, texts that are prefixes of
// others, NUL bytes (the JSON reader lets "\u0000" through), bytes above 0x7F, broken UTF-8.
const std::vector<std::string>& wordPool() {
    static const std::vector<std::string> pool = {
        "",
        "A",
        "AB",
        std::string("A\0", 2),
        std::string("A\0B", 3),
        std::string("A\0\0\0\0\0\0\0\0\0", 10),
        "ABCDEFGH",
        "ABCDEFGHI",
        "ABCDEFGHIJKLMNOP",
        "ABCDEFGHIJKLMNOPQ",
        "ABCDEFGHIJKLMNOPR",
        "ABCDEFGHIJKLMNOPQRSTUVWXYZ",
        "ABCDEFGHABCDEFGH",
        "ZZ",
        "\xEA\xB0\x80\xEB\x82\x98\xEB\x8B\xA4",
        "\xEA\xB0\x80\xEB\x82\x98\xEB\x8B\xA4\xEB\x9D\xBC",
        "\xEA\xB0\x80\xEB\x82\x98\xEB\x8B\xA5",
        "\xC3\xA9t\xC3\xA9",
        "\xC3",            // cut inside a letter
        "OK\xED\xA0\x80",  // a surrogate
        "\x7F\x80",        // a stray continuation byte
    };
    return pool;
}

struct Case {
    std::deque<std::string> texts;  // what the entries point into
    std::vector<WordDbEntry> entries;
    Words words;
    Clues clues;
};

// `count` entries drawn from small pools, so that keys and words repeat, over tables that
// already hold some of the same keys and words. `keyOrder` 0 draws keys at random, 1 gives
// rising keys, 2 falling ones.
Case makeCase(unsigned seed, int count, int keyOrder) {
    std::mt19937 random(seed);
    const auto pick = [&random](size_t size) {
        return std::uniform_int_distribution<size_t>(0, size - 1)(random);
    };
    const int specialKeys[] = {INT_MIN, INT_MIN + 1, -1, 0, 1, INT_MAX - 1, INT_MAX};
    const auto key = [&](int i) {
        if (keyOrder == 1) return i * 2 - count;
        if (keyOrder == 2) return count - i * 2;
        if (pick(8) == 0) return specialKeys[pick(std::size(specialKeys))];
        return static_cast<int>(pick(static_cast<size_t>(count) / 2 + 3)) - 2;
    };
    const auto word = [&] {
        if (pick(3) == 0) return wordPool()[pick(wordPool().size())];
        return "W" + std::to_string(pick(static_cast<size_t>(count) + 1));
    };
    Case c;
    c.words = {{0, "OLD0"}, {1, "OLD1"}, {INT_MAX, "OLDMAX"}, {-5, "OLDNEG"}};
    c.clues = {{"", "old empty"}, {"A", "old A"}, {"W1", "old W1"}, {"KEEP", "kept"}};
    for (int i = 0; i < count; ++i) {
        WordDbEntry entry;
        entry.key = key(i);
        c.texts.push_back(word());
        entry.word = c.texts.back();
        c.texts.push_back(pick(10) == 0 ? std::string("clue \xE2\x82")
                                        : "clue " + std::to_string(i));
        entry.clue = c.texts.back();
        entry.malformed = pick(20) == 0;
        c.entries.push_back(entry);
    }
    return c;
}

TEST(WordTablesTest, TablesAreThoseOfAssigningEachEntryInTurn) {
    struct Shape {
        int count;
        int keyOrder;
    };
    // The last is large enough for the two tables to be built on two threads, even with the
    // entries that are left out.
    const int twoThreads = 2 * static_cast<int>(kParallelFillMinimum);
    const Shape shapes[] = {{0, 0},    {1, 0},   {2, 0},   {7, 0},    {60, 0},
                            {2000, 0}, {300, 1}, {300, 2}, {5000, 0}, {twoThreads, 0}};
    for (const Shape& shape : shapes) {
        for (unsigned seed = 1; seed <= 4; ++seed) {
            SCOPED_TRACE("count " + std::to_string(shape.count) + ", key order " +
                         std::to_string(shape.keyOrder) + ", seed " + std::to_string(seed));
            Case c = makeCase(seed, shape.count, shape.keyOrder);
            Words expectedWords = c.words;
            Clues expectedClues = c.clues;
            const size_t expectedSkipped = assignInTurn(c.entries, expectedWords, expectedClues);
            EXPECT_EQ(fillWordTables(c.entries, c.words, c.clues), expectedSkipped);
            EXPECT_EQ(c.words, expectedWords);
            EXPECT_EQ(c.clues, expectedClues);
        }
    }
}

TEST(WordTablesTest, EqualWordsAndKeysKeepTheLastEntry) {
    const std::string texts[] = {"SAME", "first", "second", "third", "OTHER"};
    std::vector<WordDbEntry> entries = {
        {texts[0], texts[1], 7, false},
        {texts[4], texts[2], 7, false},
        {texts[0], texts[3], 3, false},
        {texts[4], texts[1], 7, true},  // malformed: it does not win
    };
    Words words;
    Clues clues;
    EXPECT_EQ(fillWordTables(entries, words, clues), 1u);
    EXPECT_EQ(words, (Words{{3, "SAME"}, {7, "OTHER"}}));
    EXPECT_EQ(clues, (Clues{{"OTHER", "second"}, {"SAME", "third"}}));
}

}  // namespace

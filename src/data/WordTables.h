// WordTables: turning the entries of a word database into its two ordered tables.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

// One "textlist" entry as the reader found it. The texts point into storage the reader owns
// (the file's bytes or its parsed tree), which must outlive `fillWordTables`.
struct WordDbEntry {
    std::string_view word;
    std::string_view clue;
    int key = 0;
    bool malformed = false;  // not an object in the file
};

// From this many entries on, `fillWordTables` builds the two tables side by side on two
// threads; below it a thread costs more than it saves.
constexpr size_t kParallelFillMinimum = 20000;

// Puts `entries` (in file order) into the tables with the result of assigning them one by one:
// a later entry wins its key in `wordByKey` and its word in `clueByWord`, and keys and words
// the entries do not name keep what the tables held. Malformed entries and entries whose word
// or clue is broken UTF-8 are left out; returns how many. The tables are built aside and then
// taken over, so a failure (out of memory) leaves them as they were. The entries are only read,
// also from the second thread.
size_t fillWordTables(const std::vector<WordDbEntry>& entries,
                      std::map<int, std::string>& wordByKey,
                      std::map<std::string, std::string>& clueByWord);

// WordDbBuilder: the word database and the keyboard's letter pool.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "tools/worddb/WordNetReader.h"

namespace worddb {

// One word of the database, in the order the stage builder takes as its difficulty order.
struct WordEntry {
    std::string answer;  // upper case A-Z
    std::string clue;
    std::string partOfSpeech;  // "noun", "verb", "adjective", "adverb"
    int taggedCount = 0;
    int senseCount = 0;
    int key = 0;  // the "p" value: never changes once a word has one
};

// Why words were left out, for the run report.
struct BuildCounts {
    int lemmas = 0;
    int badShape = 0;     // not 3..10 plain letters, or no vowel
    int properOnly = 0;   // only ever written with a capital, or only names individuals
    int offensive = 0;    // block list, offensive usage or gloss
    int noCleanClue = 0;  // every gloss gives the answer away, is slang, or is too long
    int kept = 0;
};

class WordDbBuilder {
  public:
    static constexpr size_t kMinLetters = 3;
    static constexpr size_t kMaxLetters = 10;
    static constexpr size_t kMaxClueLength = 150;

    // Words (lower case) that are never taken, whatever WordNet says about them. Their roots
    // are blocked too, so "slurs" goes with "slur".
    void setBlocklist(std::set<std::string> words) { blocklist_ = std::move(words); }
    // Keys handed out by earlier runs; new words get keys above the largest.
    void setKeyRegistry(std::map<std::string, int> keys) { registry_ = std::move(keys); }

    // Picks the words and their clues, ordered from common to rare, and gives them keys.
    std::vector<WordEntry> build(const std::map<std::string, Lemma>& lemmas);

    const BuildCounts& counts() const { return counts_; }
    // The registry after `build`: every key ever handed out, including those of words no
    // longer in the database, so a key is never given to another word.
    const std::map<std::string, int>& keyRegistry() const { return registry_; }

    bool isBlocked(const std::string& lowerWord) const;

  private:
    std::set<std::string> blocklist_;
    std::map<std::string, int> registry_;
    BuildCounts counts_;
};

// The database file: the header counts and one "textlist" object per word.
std::string databaseJson(const std::vector<WordEntry>& entries);
// The keyboard's filler pool: `poolSize` letters in proportion to how often each letter
// occurs in the words, comma after each, then a line break.
std::string letterPoolCsv(const std::vector<WordEntry>& entries, int poolSize);

}  // namespace worddb

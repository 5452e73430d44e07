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
    int tier = 0;          // word-list tier (kTierSmall ...), 0 when in no list
    bool onStage = false;  // the stage builder may use it (the "s" value)
    int key = 0;           // the "p" value: never changes once a word has one
};

// Word-list tiers, commonest first: a word takes the tier of the smallest list holding it.
constexpr int kTierSmall = 1;
constexpr int kTierStandard = 2;
constexpr int kTierLarge = 3;
// Stages use words up to this tier; rarer words stay in the database only.
constexpr int kLastStageTier = kTierStandard;

// Why words were left out, for the run report.
struct BuildCounts {
    int lemmas = 0;
    int badShape = 0;     // not 3..10 plain letters, or no vowel
    int properOnly = 0;   // only ever written with a capital, or only names individuals
    int offensive = 0;    // block list, offensive usage or gloss
    int noCleanClue = 0;  // every gloss gives the answer away, is slang, or is too long
    int kept = 0;
    int onStage = 0;         // kept words the stages may use
    int specialist = 0;      // kept, but every clean sense is a taxon, drug or field term
    int rareOrUnlisted = 0;  // kept, but in no word list or only the large one
    int synonymClues = 0;    // long or technical glosses replaced by two synonyms
};

class WordDbBuilder {
  public:
    static constexpr size_t kMinLetters = 3;
    static constexpr size_t kMaxLetters = 10;
    static constexpr size_t kMaxClueLength = 150;
    // A gloss longer than this is worth replacing by a shorter sense's or by synonyms.
    static constexpr size_t kLongClueLength = 60;
    // A gloss trimmed of its asides, or cut before a giveaway, shorter than this has lost its
    // sense.
    static constexpr size_t kMinTrimmedClue = 12;
    // A definition cut before a giveaway that keeps this many meaningful words ("A book with
    // blank pages") still says more than two synonyms; a shorter cut ("A decorative paper")
    // is used only when no sense of the word has anything better.
    static constexpr size_t kFullCutWords = 3;

    // Words (lower case) that are never taken, whatever WordNet says about them. Their roots
    // are blocked too, so "slurs" goes with "slur".
    void setBlocklist(std::set<std::string> words) { blocklist_ = std::move(words); }
    // Keys handed out by earlier runs; new words get keys above the largest.
    void setKeyRegistry(std::map<std::string, int> keys) { registry_ = std::move(keys); }
    // Word-list tier of each lower-case word; words not listed are in no list.
    void setFrequencyTiers(std::map<std::string, int> tiers) { tiers_ = std::move(tiers); }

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
    std::map<std::string, int> tiers_;
    BuildCounts counts_;
};

// The database file: the header counts and one "textlist" object per word.
std::string databaseJson(const std::vector<WordEntry>& entries);
// The keyboard's filler pool: `poolSize` letters in proportion to how often each letter
// occurs in the words, comma after each, then a line break.
// A sense few players would know the word by: a plant or animal taxon (animals only for
// words outside the small list, so DOG and CAT keep theirs), a drug, or a term filed under a
// field of knowledge or a region.
bool isSpecialistSense(const Sense& sense, int tier);
// "Synonym, synonym" from two members of the sense's synset whose every word is in a stage
// tier of `tiers` and that do not give the answer away, or "" when it has fewer than two.
std::string synonymClue(const Sense& sense, const std::string& lowerWord,
                        const std::map<std::string, int>& tiers);

std::string letterPoolCsv(const std::vector<WordEntry>& entries, int poolSize);

}  // namespace worddb

// WordNetReader: WordNet senses of lemmas as the database builder needs them.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace worddb {

// One WordNet sense of a lemma as the database builder needs it.
struct Sense {
    char pos = 'n';                     // n, v, a (also satellites) or r
    std::string gloss;                  // whole gloss: definitions, then quoted examples
    bool writtenLower = false;          // the synset spells the lemma all in lower case
    bool isInstance = false;            // a named individual (city, person, ...)
    bool offensiveUsage = false;        // usage domain is obscenity, disparagement, slur ...
    bool slangUsage = false;            // usage domain is slang (harmless, but a poor clue)
    int lexFile = 0;                    // lexicographer file: 5 noun.animal, 20 noun.plant, ...
    bool inTopicDomain = false;         // filed under a field of knowledge (medicine, law, ...)
    bool inRegionDomain = false;        // a word of one region (Britain, Australia, ...)
    std::vector<std::string> synonyms;  // the synset's other members, "_" written as a space
};

struct Lemma {
    std::string word;                   // lower case, as the index files write it
    std::vector<Sense> senses;          // most frequent first within a part of speech
    int taggedCount = 0;                // times the lemma was tagged in the sense-tagged corpus
    int taggedByPos[4] = {0, 0, 0, 0};  // the same, per part of speech (n, v, a, r)
};

// Reads the WordNet database files (index.*, data.*, cntlist.rev) of one folder.
class WordNetReader {
  public:
    // False with `error` set when a required file is missing or unreadable.
    bool read(const std::string& folder, std::string* error);
    const std::map<std::string, Lemma>& lemmas() const { return lemmas_; }

  private:
    struct Synset {
        std::vector<std::string> words;
        std::vector<long> usageDomains;  // noun offsets of ";u" targets
        int lexFile = 0;
        bool inTopicDomain = false;
        bool inRegionDomain = false;
        bool isInstance = false;
        std::string gloss;
    };
    using SynsetTable = std::map<long, Synset>;

    bool readData(const std::string& path, SynsetTable* table, std::string* error);
    bool readIndex(const std::string& path, char pos, const SynsetTable& table, std::string* error);
    bool readCounts(const std::string& path, std::string* error);
    void findUsageDomains();

    SynsetTable synsets_[4];  // noun, verb, adj, adv
    std::vector<long> offensiveDomains_;
    std::vector<long> slangDomains_;
    std::map<std::string, Lemma> lemmas_;
};

}  // namespace worddb

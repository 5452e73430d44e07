// Reading WordNet's data and index files, and the senses to leave out.
#include "tools/worddb/WordNetReader.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace worddb {

namespace {

// Turns the WordNet text files of one folder into a map from lemma to its senses, with counts of
// how often each lemma was tagged. Data files are parsed first into one table per part of speech,
// keyed by byte offset. The noun table then yields the offsets of the offensive and slang domains.
// Index files come next: they look up offsets in those tables and build the senses, flagging them
// against the domain lists. Tag counts come last, because they are added only to lemmas the index
// files have created.
constexpr const char* kDataFiles[4] = {"data.noun", "data.verb", "data.adj", "data.adv"};
constexpr const char* kIndexFiles[4] = {"index.noun", "index.verb", "index.adj", "index.adv"};
// Shares its index with the two file lists and with synsets_: 0 noun, 1 verb, 2 adjective, 3
// adverb. Reordering one of them alone would look offsets up in the wrong table.
constexpr char kPosLetters[4] = {'n', 'v', 'a', 'r'};

// Synsets whose members name a usage that must never reach a player (marked as obscene,
// disparaging, a slur ...), and the slang domain, which is harmless but makes poor clues.
const std::vector<std::string> kOffensiveDomainWords = {
    "obscenity", "vulgarism", "disparagement", "ethnic_slur", "dysphemism", "profanity"};
const std::vector<std::string> kSlangDomainWords = {"slang", "slang_expression"};

// Adjective members may carry a syntactic marker such as "(p)" or "(a)".
std::string stripMarker(const std::string& word) {
    // Cuts from the first parenthesis on, so "galore(ip)" becomes "galore". Left in place, the
    // marker would keep the member from matching its lemma in readIndex.
    const size_t open = word.find('(');
    return open == std::string::npos ? word : word.substr(0, open);
}

std::string lowered(std::string text) {
    for (char& c : text) {
        // Changes A-Z only, whatever the locale; digits, underscores and other bytes stay as they
        // are.
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

bool isLicenceLine(const std::string& line) {
    return !line.empty() && line[0] == ' ';
}

}  // namespace

bool WordNetReader::read(const std::string& folder, std::string* error) {
    for (int i = 0; i < 4; ++i) {
        if (!readData(folder + "/" + kDataFiles[i], &synsets_[i], error)) return false;
    }
    // Needs the noun table filled, and must run before the first readIndex, which tests each
    // synset's usage domains against the lists built here.
    findUsageDomains();
    for (int i = 0; i < 4; ++i) {
        if (!readIndex(folder + "/" + kIndexFiles[i], kPosLetters[i], synsets_[i], error)) {
            return false;
        }
    }
    return readCounts(folder + "/cntlist.rev", error);
}

// Data line: offset lex_filenum ss_type w_cnt(hex) {word lex_id} p_cnt {ptr offset pos st}
// [frames] | gloss
bool WordNetReader::readData(const std::string& path, SynsetTable* table, std::string* error) {
    std::ifstream in(path);
    if (!in) {
        *error = "cannot read " + path;
        return false;
    }
    std::string line;
    while (std::getline(in, line)) {
        if (isLicenceLine(line)) continue;
        // Only the first separator splits the line, so a later bar stays in the gloss. Without
        // one, the whole line is parsed as fields and the gloss stays empty.
        const size_t bar = line.find(" | ");
        std::istringstream fields(line.substr(0, bar));
        long offset = 0;
        std::string lexFile, ssType, countHex;
        if (!(fields >> offset >> lexFile >> ssType >> countHex)) continue;
        Synset synset;
        synset.lexFile = std::atoi(lexFile.c_str());
        // The word count is hexadecimal: "0a" means 10 members. Read as decimal it would give 0,
        // and the words would then be taken for the pointer count.
        const long wordCount = std::strtol(countHex.c_str(), nullptr, 16);
        for (long w = 0; w < wordCount; ++w) {
            std::string word, lexId;
            if (!(fields >> word >> lexId)) break;
            synset.words.push_back(stripMarker(word));
        }
        int pointerCount = 0;
        fields >> pointerCount;
        for (int p = 0; p < pointerCount; ++p) {
            std::string symbol, targetPos, sourceTarget;
            long target = 0;
            if (!(fields >> symbol >> target >> targetPos >> sourceTarget)) break;
            // Offsets are unique only within one data file. Keeping just the noun targets lets
            // readIndex compare them with offsets taken from the noun table.
            if (symbol == ";u" && targetPos == "n") synset.usageDomains.push_back(target);
            if (symbol == "@i") synset.isInstance = true;
            if (symbol == ";c") synset.inTopicDomain = true;
            if (symbol == ";r") synset.inRegionDomain = true;
        }
        if (bar != std::string::npos) synset.gloss = line.substr(bar + 3);
        while (!synset.gloss.empty() && synset.gloss.back() == ' ') synset.gloss.pop_back();
        (*table)[offset] = std::move(synset);
    }
    return true;
}

void WordNetReader::findUsageDomains() {
    for (const auto& [offset, synset] : synsets_[0]) {
        for (const std::string& word : synset.words) {
            const std::string lower = lowered(word);
            if (std::find(kOffensiveDomainWords.begin(), kOffensiveDomainWords.end(), lower) !=
                kOffensiveDomainWords.end()) {
                // A synset with two listed members is added twice, which does no harm since the
                // list is only searched for membership.
                offensiveDomains_.push_back(offset);
            }
            if (std::find(kSlangDomainWords.begin(), kSlangDomainWords.end(), lower) !=
                kSlangDomainWords.end()) {
                slangDomains_.push_back(offset);
            }
        }
    }
}

// Index line: lemma pos synset_cnt p_cnt {ptr} sense_cnt tagsense_cnt {offset}; the offsets
// come most frequent sense first.
bool WordNetReader::readIndex(const std::string& path, char pos, const SynsetTable& table,
                              std::string* error) {
    std::ifstream in(path);
    if (!in) {
        *error = "cannot read " + path;
        return false;
    }
    std::string line;
    while (std::getline(in, line)) {
        if (isLicenceLine(line)) continue;
        std::istringstream fields(line);
        std::string lemma, linePos;
        int synsetCount = 0, pointerCount = 0;
        if (!(fields >> lemma >> linePos >> synsetCount >> pointerCount)) continue;
        // The pointer symbols are not used, but must be stepped over to reach the sense counts and
        // offsets behind them.
        for (int p = 0; p < pointerCount; ++p) {
            std::string symbol;
            if (!(fields >> symbol)) break;  // a count beyond the line must not spin
        }
        int senseCount = 0, taggedSenses = 0;
        fields >> senseCount >> taggedSenses;
        // The four index files share this map, so a word that is both noun and verb gets one
        // entry, its noun senses first. The entry is made before the offsets are read and can
        // therefore end up without senses.
        Lemma& entry = lemmas_[lemma];
        entry.word = lemma;
        for (int s = 0; s < synsetCount; ++s) {
            long offset = 0;
            if (!(fields >> offset)) break;
            const auto found = table.find(offset);
            // An offset missing from the table costs only that sense; the rest of the line is
            // still read.
            if (found == table.end()) continue;
            const Synset& synset = found->second;
            Sense sense;
            sense.pos = pos;
            sense.gloss = synset.gloss;
            sense.isInstance = synset.isInstance;
            sense.lexFile = synset.lexFile;
            sense.inTopicDomain = synset.inTopicDomain;
            sense.inRegionDomain = synset.inRegionDomain;
            for (const std::string& member : synset.words) {
                if (member == lemma) {
                    // The index spells lemmas in lower case, so an exact match means the synset
                    // does too. For lemma "paris", the member "Paris" leaves the flag false, and
                    // the next test also keeps it out of the synonyms as a mere case variant.
                    sense.writtenLower = true;
                } else if (lowered(member) != lemma) {
                    std::string spaced = member;
                    std::replace(spaced.begin(), spaced.end(), '_', ' ');
                    sense.synonyms.push_back(spaced);
                }
            }
            for (long domain : synset.usageDomains) {
                if (std::find(offensiveDomains_.begin(), offensiveDomains_.end(), domain) !=
                    offensiveDomains_.end()) {
                    sense.offensiveUsage = true;
                }
                if (std::find(slangDomains_.begin(), slangDomains_.end(), domain) !=
                    slangDomains_.end()) {
                    sense.slangUsage = true;
                }
            }
            // Appending in file order keeps the most frequent sense first within each part of
            // speech.
            entry.senses.push_back(std::move(sense));
        }
    }
    return true;
}

// cntlist.rev line: sense_key sense_number tag_count; the sense key starts with "lemma%".
bool WordNetReader::readCounts(const std::string& path, std::string* error) {
    std::ifstream in(path);
    if (!in) {
        *error = "cannot read " + path;
        return false;
    }
    std::string key;
    int senseNumber = 0, count = 0;
    // Reads by whitespace, not by line, and ends at the first record that does not fit the three
    // fields.
    while (in >> key >> senseNumber >> count) {
        const size_t percent = key.find('%');
        if (percent == std::string::npos) continue;
        const auto found = lemmas_.find(lowered(key.substr(0, percent)));
        // The size test guards the read of the character after the percent sign below. Using find
        // keeps the counts from creating lemmas that no index file lists.
        if (found == lemmas_.end() || percent + 1 >= key.size()) continue;
        found->second.taggedCount += count;
        // The sense key's synset type: 1 noun, 2 verb, 3 adjective, 4 adverb, 5 satellite.
        static constexpr int kPosOfType[6] = {-1, 0, 1, 2, 3, 2};
        // For a key starting "dog%1", the type is 1 and the count goes to slot 0, noun.
        // Satellites, type 5, share slot 2 with adjectives. A type outside 1 to 5 counts only
        // towards the lemma's total.
        const int type = key[percent + 1] - '0';
        if (type >= 1 && type <= 5) found->second.taggedByPos[kPosOfType[type]] += count;
    }
    return true;
}

}  // namespace worddb

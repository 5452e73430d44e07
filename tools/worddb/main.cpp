// Builds the English word database and the keyboard's letter pool from WordNet.
//
//   worddb --wordnet /usr/share/wordnet --blocklist content/filters/en_blocklist.txt
//          --keys content/keys/en_keys.txt --db assets/stage/db_en.json
//          --pool assets/Data/word/en.csv
//          --word-list /usr/share/dict/american-english-small
//          --word-list /usr/share/dict/american-english
//          --word-list /usr/share/dict/american-english-large
//
// The word lists come commonest first; a word's tier is the first list that holds it.

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tools/worddb/WordDbBuilder.h"
#include "tools/worddb/WordNetReader.h"

namespace {

// A target, not an exact count: letterPoolCsv rounds each letter's share and gives every letter at
// least one.
constexpr int kLetterPoolSize = 1000;

struct Options {
    std::string wordnet = "/usr/share/wordnet";
    std::string blocklist;
    std::string keys;
    std::string db;
    std::string pool;
    std::vector<std::string> wordLists;  // commonest first
};

bool parseOptions(int argc, char** argv, Options* options) {
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string name = argv[i];
        const std::string value = argv[i + 1];
        if (name == "--wordnet")
            options->wordnet = value;
        else if (name == "--blocklist")
            options->blocklist = value;
        else if (name == "--keys")
            options->keys = value;
        else if (name == "--db")
            options->db = value;
        else if (name == "--pool")
            options->pool = value;
        else if (name == "--word-list")
            options->wordLists.push_back(value);
        else
            return false;
    }
    return (argc % 2) == 1 && !options->blocklist.empty() && !options->keys.empty() &&
           !options->db.empty() && !options->pool.empty();
}

// One lower-case word per line; "#" starts a comment.
bool readBlocklist(const std::string& path, std::set<std::string>* words) {
    std::ifstream in(path);
    // An unreadable list stops the run, since building without it would let its words through.
    if (!in) return false;
    std::string line;
    while (std::getline(in, line)) {
        const size_t hash = line.find('#');
        if (hash != std::string::npos) line.resize(hash);
        std::istringstream fields(line);
        std::string word;
        while (fields >> word) {
            // isBlocked is given lower-case words, so entries are lowered here however they are
            // typed.
            for (char& c : word) {
                if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
            }
            words->insert(word);
        }
    }
    return true;
}

// One word per line; only words written all in lower case count (capitals are names, and
// "'s" forms are not answers). A word keeps the tier of the first list that holds it.
bool readWordLists(const std::vector<std::string>& paths, std::map<std::string, int>* tiers) {
    for (size_t i = 0; i < paths.size(); ++i) {
        std::ifstream in(paths[i]);
        if (!in) return false;
        const int tier = static_cast<int>(i) + 1;
        std::string word;
        while (std::getline(in, word)) {
            if (word.empty() || !std::all_of(word.begin(), word.end(),
                                             [](char c) { return c >= 'a' && c <= 'z'; })) {
                continue;
            }
            tiers->emplace(word, tier);
        }
    }
    return true;
}

// "WORD key" per line. A missing file is a first build: every word gets a new key.
std::map<std::string, int> readRegistry(const std::string& path) {
    // Keys are looked up by WordEntry::answer, so the words must be in upper case. A repeated word
    // keeps its last key.
    std::map<std::string, int> keys;
    std::ifstream in(path);
    std::string word;
    int key = 0;
    while (in >> word >> key) keys[word] = key;
    return keys;
}

// Written beside the target and renamed over it, so a failed run leaves the old file.
bool writeFile(const std::string& path, const std::string& contents) {
    const std::filesystem::path target(path);
    if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path());
    const std::string temporary = path + ".tmp";
    {
        // Binary mode keeps line breaks as written on Windows. The inner block closes the stream
        // before the rename.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << contents;
        // Flushing brings out write errors, such as a full disk, while the target is still
        // untouched.
        if (!out.flush()) return false;
    }
    std::error_code error;
    std::filesystem::rename(temporary, target, error);
    return !error;
}

// Writes the format readRegistry reads back, sorted by word because the map is.
std::string registryText(const std::map<std::string, int>& keys) {
    std::string out;
    for (const auto& [word, key] : keys) out += word + " " + std::to_string(key) + "\n";
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parseOptions(argc, argv, &options)) {
        std::fprintf(stderr,
                     "usage: worddb [--wordnet DIR] --blocklist FILE --keys FILE --db FILE "
                     "--pool FILE [--word-list FILE ...]\n");
        return 2;
    }
    std::set<std::string> blocked;
    if (!readBlocklist(options.blocklist, &blocked)) {
        std::fprintf(stderr, "worddb: cannot read %s\n", options.blocklist.c_str());
        return 1;
    }
    std::map<std::string, int> tiers;
    if (!readWordLists(options.wordLists, &tiers)) {
        std::fprintf(stderr, "worddb: cannot read a word list\n");
        return 1;
    }
    worddb::WordNetReader reader;
    std::string error;
    if (!reader.read(options.wordnet, &error)) {
        std::fprintf(stderr, "worddb: %s\n", error.c_str());
        return 1;
    }
    worddb::WordDbBuilder builder;
    builder.setBlocklist(std::move(blocked));
    builder.setKeyRegistry(readRegistry(options.keys));
    builder.setFrequencyTiers(std::move(tiers));
    const std::vector<worddb::WordEntry> entries = builder.build(reader.lemmas());

    if (!writeFile(options.db, worddb::databaseJson(entries)) ||
        !writeFile(options.pool, worddb::letterPoolCsv(entries, kLetterPoolSize)) ||
        !writeFile(options.keys, registryText(builder.keyRegistry()))) {
        std::fprintf(stderr, "worddb: cannot write the output files\n");
        return 1;
    }
    const worddb::BuildCounts& counts = builder.counts();
    std::printf(
        "worddb: %d lemmas: %d kept, %d wrong shape, %d proper only, %d offensive, %d without "
        "a clean clue\n",
        counts.lemmas, counts.kept, counts.badShape, counts.properOnly, counts.offensive,
        counts.noCleanClue);
    std::printf(
        "worddb: %d on the stages, %d only with a taxon, drug or field clue, %d rare or in no "
        "word list, %d synonym clues\n",
        counts.onStage, counts.specialist, counts.rareOrUnlisted, counts.synonymClues);
    return 0;
}

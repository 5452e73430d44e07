// Builds the stage files of one language from its word database.
//
//   stagegen --db assets/stage/db_en.json --lang en --out assets [--stages 3000]
//            [--rules content/stage_rules.tsv] [--seed 1] [--threads 2] [--attempts 8]
//            [--export-lists FILE --every 100]
//   stagegen --list words.txt --side 12 [--seed 1]   (lays out one list, prints figures)
//
// Writes <out>/Data/<lang>/stage_<n>.csv for every stage and prints the run's figures.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "tools/stagegen/LanguageRules.h"
#include "tools/stagegen/Placer.h"
#include "tools/stagegen/RunReport.h"
#include "tools/stagegen/StageSequence.h"
#include "tools/stagegen/Vocabulary.h"

namespace {

using stagegen::BuiltStage;

// Drives the stage builder from the command line. Name and value pairs go into a map; main then
// either lays out one word list and prints its figures, or loads rules and vocabulary, builds the
// stages in memory, writes one file per stage and prints a report. Stage files are written only
// after the whole run is built, so a stage that cannot be filled leaves the output folder
// untouched.
struct Options {
    std::map<std::string, std::string> values;
    std::string get(const std::string& name, const std::string& fallback = "") const {
        const auto found = values.find(name);
        return found == values.end() ? fallback : found->second;
    }
    // The fallback is used only when the option is absent. Text that is present goes through
    // strtol, so "12x" gives 12 and text without leading digits gives 0.
    long number(const std::string& name, long fallback) const {
        const auto found = values.find(name);
        return found == values.end() ? fallback : std::strtol(found->second.c_str(), nullptr, 10);
    }
};

// argv[0] plus complete pairs makes argc odd, so an even argc means a name without its value.
// Names are not checked against a list, and a repeated name keeps its last value. No arguments at
// all passes here and is caught by main's usage test.
bool parseOptions(int argc, char** argv, Options* options) {
    if (argc % 2 == 0) return false;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string name = argv[i];
        if (name.rfind("--", 0) != 0) return false;
        options->values[name.substr(2)] = argv[i + 1];
    }
    return true;
}

// Written beside the target and renamed over it, so no half-written stage is ever left.
bool writeFile(const std::filesystem::path& path, const std::string& contents) {
    const std::filesystem::path temporary = path.string() + ".tmp";
    {
        // The inner scope closes the stream before the rename. The state returned by flush also
        // covers a failed open or an earlier failed write, so in those cases the target is not
        // replaced.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << contents;
        if (!out.flush()) return false;
    }
    std::error_code error;
    std::filesystem::rename(temporary, path, error);
    return !error;
}

std::string jsonWordList(const BuiltStage& stage, const stagegen::StageSequence& sequence) {
    std::string out = "[";
    for (size_t i = 0; i < stage.vocabIndex.size(); ++i) {
        if (i > 0) out += ", ";
        // The text goes in without escaping. That works because parseVocabulary keeps only words
        // of board letters, and isBoardLetter admits no quote, backslash or control character.
        out += "\"" + sequence.vocabulary()[static_cast<size_t>(stage.vocabIndex[i])].text + "\"";
    }
    return out + "]";
}

// Word lists of every `every`-th stage with our figures, for comparing layout programs.
std::string exportLists(const std::vector<BuiltStage>& stages,
                        const stagegen::StageSequence& sequence, int every) {
    std::string out = "[\n";
    bool first = true;
    char figures[160];
    for (const BuiltStage& stage : stages) {
        // Counting from stage 1, so with every = 100 the stages are 1, 101, 201 and so on. every
        // must not be 0; main raises it to at least 1.
        if ((stage.number - 1) % every != 0) continue;
        const stagegen::Layout& layout = stage.layout;
        std::snprintf(figures, sizeof(figures),
                      "\"density\": %.4f, \"crossingsPerWord\": %.4f, \"letterCells\": %d",
                      layout.figures.density(layout.side), layout.crossingsPerWord(),
                      layout.figures.letterCells);
        out += first ? "" : ",\n";
        first = false;
        out += "{\"stage\": " + std::to_string(stage.number) +
               ", \"side\": " + std::to_string(layout.side) + ", " + figures +
               ", \"words\": " + jsonWordList(stage, sequence) + "}";
    }
    return out + "\n]\n";
}

int layOutList(const Options& options) {
    std::ifstream in(options.get("list"));
    if (!in) {
        std::fprintf(stderr, "stagegen: cannot read %s\n", options.get("list").c_str());
        return 1;
    }
    std::vector<std::string> words;
    std::string word;
    while (in >> word) {
        for (char& c : word) {
            // Only ASCII letters are raised, to match the upper case the boards use. The bytes of
            // multi-byte UTF-8 characters lie outside a to z and pass unchanged.
            if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        }
        words.push_back(word);
    }
    const int side = static_cast<int>(options.number("side", 12));
    stagegen::Placer::Options placerOptions;
    placerOptions.attempts = static_cast<int>(options.number("attempts", 8));
    const stagegen::Placer placer(words, {});
    stagegen::Layout layout;
    if (!placer.place(side, static_cast<uint64_t>(options.number("seed", 1)), placerOptions,
                      &layout)) {
        std::fprintf(stderr, "stagegen: the list gives no board\n");
        return 1;
    }
    std::printf(
        "{\"side\": %d, \"placed\": %zu, \"offered\": %zu, \"density\": %.4f, "
        "\"crossingsPerWord\": %.4f}\n",
        side, layout.words.size(), words.size(), layout.figures.density(side),
        layout.crossingsPerWord());
    return 0;
}

}  // namespace

// Returns 2 for wrong usage, 1 when reading, building or writing fails and 0 on success. When both
// forms are given, --list wins.
int main(int argc, char** argv) {
    Options options;
    if (!parseOptions(argc, argv, &options) ||
        (options.get("list").empty() &&
         (options.get("db").empty() || options.get("out").empty()))) {
        std::fprintf(stderr,
                     "usage: stagegen --db FILE --lang CODE --out DIR [--rules FILE] [--stages N] "
                     "[--seed S] [--threads T] [--attempts A] [--export-lists FILE --every K]\n"
                     "       stagegen --list FILE --side N [--seed S]\n");
        return 2;
    }
    if (!options.get("list").empty()) return layOutList(options);

    stagegen::SequenceRules rules;
    if (!options.get("rules").empty()) {
        stagegen::LanguageRules language;
        std::string error;
        if (!stagegen::readLanguageRules(options.get("rules"), options.get("lang", "en"), &language,
                                         &error)) {
            std::fprintf(stderr, "stagegen: %s\n", error.c_str());
            return 1;
        }
        rules = language.sequence;
    }
    // Must follow the rules file, whose values replace the whole struct. Stage count, attempts and
    // pool sizes pass their current value as fallback, so the file's value stands unless an option
    // overrides it. Seed and threads fall back to 1 and 2 instead, whatever the file gave.
    rules.stageCount = static_cast<int>(options.number("stages", rules.stageCount));
    rules.seed = static_cast<uint64_t>(options.number("seed", 1));
    rules.placer.threads = static_cast<int>(options.number("threads", 2));
    rules.placer.attempts = static_cast<int>(options.number("attempts", rules.placer.attempts));
    rules.poolSize = static_cast<int>(options.number("pool", rules.poolSize));
    rules.poolGrowthPerSide =
        static_cast<int>(options.number("pool-growth", rules.poolGrowthPerSide));
    // Tested after both sources are merged, since the count may come from the rules file or from
    // the option.
    if (rules.stageCount < 1) {
        std::fprintf(stderr, "stagegen: --stages must be at least 1\n");
        return 2;
    }

    const auto started = std::chrono::steady_clock::now();
    std::vector<stagegen::VocabWord> vocabulary;
    std::string error;
    // No stage offers a word longer than its board side or maxLetters, so longer words are dropped
    // at loading. With the default rules the limit is min(15, 15) = 15.
    if (!stagegen::loadVocabulary(options.get("db"), rules.minLetters,
                                  std::min(rules.largestSide, rules.maxLetters), &vocabulary,
                                  &error)) {
        std::fprintf(stderr, "stagegen: %s\n", error.c_str());
        return 1;
    }
    stagegen::StageSequence sequence(std::move(vocabulary), rules);
    std::vector<BuiltStage> stages;
    if (!sequence.build(&stages, &error)) {
        std::fprintf(stderr, "stagegen: %s\n", error.c_str());
        return 1;
    }

    const std::filesystem::path folder =
        std::filesystem::path(options.get("out")) / "Data" / options.get("lang", "en");
    std::filesystem::create_directories(folder);
    // Files are replaced one by one, so a failure leaves the earlier ones in place. Files of
    // stages beyond this run's count are not removed.
    for (const BuiltStage& stage : stages) {
        const std::filesystem::path path =
            folder / ("stage_" + std::to_string(stage.number) + ".csv");
        if (!writeFile(path, sequence.stageFileText(stage))) {
            std::fprintf(stderr, "stagegen: cannot write %s\n", path.string().c_str());
            return 1;
        }
    }
    // Covers loading, building and writing the stage files, but not the exported lists.
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

    if (!options.get("export-lists").empty()) {
        const int every = static_cast<int>(std::max(1L, options.number("every", 100)));
        if (!writeFile(options.get("export-lists"), exportLists(stages, sequence, every))) {
            std::fprintf(stderr, "stagegen: cannot write %s\n",
                         options.get("export-lists").c_str());
            return 1;
        }
    }
    // fputs prints the report as it stands, so a percent sign in it is not taken for a format.
    std::fputs(stagegen::RunReport::measure(stages, sequence, seconds).text(rules.maxUses).c_str(),
               stdout);
    return 0;
}

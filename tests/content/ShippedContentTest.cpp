// Reads the shipped content of every language the way the game does and checks every rule a
// stage, the filler pool and the English word database must keep.
#include <gtest/gtest.h>
#include <json/json.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "BoardRules.h"
#include "data/StageSolver.h"
#include "data/Utf8.h"
#include "data/csvMgr.h"
#include "engine/platform/FileUtils.h"
#include "tests/support/GameReset.h"
#include "tools/stagegen/LanguageRules.h"
#include "tools/stagegen/StageSequence.h"
#include "tools/worddb/ClueRules.h"
#include "tools/worddb/WordDbBuilder.h"

namespace {

constexpr int kShippedStages = 3000;
// A word must not have more letters than the keyboard has keys.
constexpr int kKeyboardKeys = 16;
constexpr size_t kMinDatabaseWords = 20000;
constexpr double kMinMeanDensity = 0.50;
constexpr double kMinCrossingsPerWord = 2.2;
constexpr int kSystemTextColumns = 16;

std::string assetsDir() {
    return std::string(LG_SOURCE_DIR) + "/assets";
}

// A file that cannot be opened gives an empty string, not an error. The callers rely on this and
// check for emptiness or let the parser fail.
std::string readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Points the game's file access at the assets in the source tree for each test, and puts it and
// the game state back afterwards so that later tests do not see the shipped content.
class ShippedContent : public ::testing::Test {
  protected:
    void SetUp() override {
        lgtest::resetGameState();
        lge::FileUtils::getInstance().setDataRoot(assetsDir());
    }
    void TearDown() override {
        lge::FileUtils::getInstance().setDataRoot("");
        lgtest::resetGameState();
    }
};

// Parses the raw file instead of going through the game's loader, so the entries, their count and
// the table of word lengths can be compared with one another.
TEST_F(ShippedContent, WordDatabaseHoldsCleanWordsWithCluesThatHideThem) {
    Json::Value root;
    std::istringstream in(readText(assetsDir() + "/stage/db_en.json"));
    Json::CharReaderBuilder reader;
    std::string errors;
    ASSERT_TRUE(Json::parseFromStream(reader, in, &root, &errors)) << errors;
    const Json::Value& list = root["textlist"];
    ASSERT_TRUE(list.isArray());
    EXPECT_GE(list.size(), kMinDatabaseWords);
    EXPECT_EQ(root["textcnt"].asUInt(), list.size());

    std::set<std::string> blocked;
    {
        std::istringstream words(
            readText(std::string(LG_SOURCE_DIR) + "/content/filters/en_blocklist.txt"));
        std::string line;
        while (std::getline(words, line)) {
            // Cuts off a remark: "word # note" leaves "word ". Without a '#', find returns npos
            // and the whole line is kept.
            line = line.substr(0, line.find('#'));
            std::istringstream fields(line);
            std::string word;
            while (fields >> word) blocked.insert(word);
        }
    }
    // An unreadable list would be empty, and then no word would count as blocked; this stops the
    // test from passing for that reason.
    ASSERT_GT(blocked.size(), 100u);
    worddb::WordDbBuilder filter;
    filter.setBlocklist(blocked);

    std::set<int> keys;
    std::set<std::string> answers;
    std::map<int, int> lengthCounts;
    for (const Json::Value& entry : list) {
        const std::string answer = entry["c"].asString();
        const std::string clue = entry["q"].asString();
        const int key = entry["p"].asInt();
        SCOPED_TRACE(answer);
        // size() counts bytes, which equals letters here because the next check allows A to Z
        // alone. Both are fatal, as the lower-casing below depends on them.
        ASSERT_TRUE(answer.size() >= 3 && answer.size() <= 10);
        ASSERT_TRUE(
            std::all_of(answer.begin(), answer.end(), [](char c) { return c >= 'A' && c <= 'Z'; }));
        EXPECT_FALSE(clue.empty());
        EXPECT_FALSE(worddb::clueLeaksAnswer(clue, answer)) << clue;
        std::string lower = answer;
        // Shifts each letter by the distance between 'A' and 'a', which is right only for the
        // capitals just checked.
        for (char& c : lower) c = static_cast<char>(c - 'A' + 'a');
        EXPECT_FALSE(filter.isBlocked(lower));
        EXPECT_GT(key, 0);
        // insert reports false in second when the value was already there, so a repeated key, or a
        // repeated word on the next line, is caught at the entry that repeats it.
        EXPECT_TRUE(keys.insert(key).second) << "key used twice: " << key;
        EXPECT_TRUE(answers.insert(answer).second) << "word listed twice";
        for (const char* name : {"i", "q", "a", "c", "p"}) EXPECT_TRUE(entry.isMember(name));
        ++lengthCounts[static_cast<int>(answer.size())];
    }
    const Json::Value& lengths = root["textlenlist"];
    const Json::Value& counts = root["textlencntlist"];
    ASSERT_EQ(lengths.size(), lengthCounts.size());
    ASSERT_EQ(counts.size(), lengthCounts.size());
    for (Json::ArrayIndex j = 0; j < lengths.size(); ++j) {
        // The two lists run in parallel: counts[j] is the number of words with lengths[j] letters.
        // A listed length that no word has reads as 0 from the map, so a positive count for it
        // fails.
        EXPECT_EQ(counts[j].asInt(), lengthCounts[lengths[j].asInt()]);
    }
}

// Checks the table as the game loads it, taking five keys as a sample. Each needs sixteen texts
// that are present, valid UTF-8 and different from one another.
TEST_F(ShippedContent, SystemTextsHaveEveryKeyInEveryLanguageColumn) {
    csvMgr* texts = csvMgr::getInstance();
    texts->init();
    // Columns whose language writes in its own script, so a shifted column shows.
    const std::map<int, std::pair<uint32_t, uint32_t>> scriptOfColumn = {
        {0, {0xAC00, 0xD7A3}},   // Korean
        {2, {0x3040, 0x30FF}},   // Japanese kana
        {3, {0x4E00, 0x9FFF}},   // Chinese
        {4, {0x4E00, 0x9FFF}},   // Chinese
        {13, {0x0E00, 0x0E7F}},  // Thai
        {14, {0x0400, 0x04FF}},  // Russian
        {15, {0x0900, 0x097F}},  // Hindi
    };
    for (const char* key : {"CLOSE", "INQUIRY", "GIVEUP", "RETRY", "REVIEW"}) {
        SCOPED_TRACE(key);
        const auto found = texts->table().find(key);
        ASSERT_NE(found, texts->table().end());
        const std::vector<std::string>& columns = found->second;
        // Fatal because the loop below indexes the columns up to this number.
        ASSERT_EQ(columns.size(), static_cast<size_t>(kSystemTextColumns));
        std::set<std::string> distinct;
        for (int column = 0; column < kSystemTextColumns; ++column) {
            const std::string& text = columns[static_cast<size_t>(column)];
            EXPECT_FALSE(text.empty()) << column;
            EXPECT_TRUE(utf8::isValid(text)) << column;
            EXPECT_EQ(text.find_first_of(",~|"), std::string::npos) << column;
            // A set keeps equal texts once, so one text copied into two columns leaves fewer than
            // sixteen entries.
            distinct.insert(text);
            const auto script = scriptOfColumn.find(column);
            if (script != scriptOfColumn.end()) {
                const std::vector<uint32_t> letters = utf8::decode(text);
                // One letter in the script's range is enough, since a text may also hold signs or
                // letters of another script. Columns 3 and 4 share a range, so a swap of those two
                // would not show here.
                EXPECT_TRUE(std::any_of(letters.begin(), letters.end(),
                                        [&](uint32_t c) {
                                            return c >= script->second.first &&
                                                   c <= script->second.second;
                                        }))
                    << "column " << column << ": " << text;
            }
        }
        // Traditional and simplified Chinese differ for every one of these texts.
        EXPECT_EQ(distinct.size(), static_cast<size_t>(kSystemTextColumns));
    }
}

// Per-stage facts gathered while the stages are checked, for the checks over the whole run.
struct StageFacts {
    int side = 0;
    int words = 0;
    int letterCells = 0;
    int crossings = 0;
    // Holds the sum over the stage's words while they are read and is divided by their number
    // afterwards; meanLength works the same way.
    double meanRank = 0.0;
    double meanLength = 0.0;
};

std::string rulesPath() {
    return std::string(LG_SOURCE_DIR) + "/content/stage_rules.tsv";
}

// The languages whose stages ship: every language of the rules file.
std::vector<std::string> shippedLanguages() {
    // Takes the first field of each line after cutting the remark, so blank lines and pure remark
    // lines add nothing. It runs while the tests are being registered, before any fixture exists,
    // and therefore reads the file directly.
    std::vector<std::string> codes;
    std::istringstream lines(readText(rulesPath()));
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream fields(line.substr(0, line.find('#')));
        std::string code;
        if (fields >> code) codes.push_back(code);
    }
    return codes;
}

// Searches the ids from 0 up for one with this code, and returns -1 when the game does not know
// it.
int languageIdOf(const std::string& code) {
    for (int id = 0; id < StageSolver::kLanguageCount; ++id) {
        if (code == StageSolver::languageCodeForId(id)) return id;
    }
    return -1;
}

// Runs with one language code per test and takes its set-up from ShippedContent.
class ShippedStages : public ShippedContent, public ::testing::WithParamInterface<std::string> {};

// Three checks work together: no code appears twice, each one is known to the game, and there are
// as many as the game has languages. So the rules file lists exactly the game's languages. It also
// catches a missing rules file, which would leave the tests below without any language.
TEST(ShippedLanguages, EveryLanguageOfTheGameHasStages) {
    const std::vector<std::string> codes = shippedLanguages();
    EXPECT_EQ(std::set<std::string>(codes.begin(), codes.end()).size(), codes.size());
    for (const std::string& code : codes) EXPECT_GE(languageIdOf(code), 0) << code;
    EXPECT_EQ(codes.size(), static_cast<size_t>(StageSolver::kLanguageCount));
}

// Plays through all stages of one language in order. Each stage is loaded by the game's solver and
// checked against the board rules and the language's own limits; its facts are kept, and after the
// last stage the averages over the whole run are judged.
TEST_P(ShippedStages, EveryStageLoadsAndKeepsEveryRule) {
    const std::string code = GetParam();
    const int languageId = languageIdOf(code);
    ASSERT_GE(languageId, 0);
    stagegen::LanguageRules language;
    std::string error;
    ASSERT_TRUE(stagegen::readLanguageRules(rulesPath(), code, &language, &error)) << error;
    const stagegen::SequenceRules& rules = language.sequence;
    const std::string dbPath = assetsDir() + "/stage/db_" + code + ".json";
    ASSERT_FALSE(readText(dbPath).empty())
        << dbPath << " is missing: tools/build-languages.sh makes it (make test runs it)";

    StageSolver solver;
    // The database has to be loaded before any stage, because stages name their words by key and
    // the solver looks them up here.
    solver.loadLanguageDb(languageId);
    ASSERT_EQ(solver.languageCode, code);
    ASSERT_FALSE(solver.wordByKey.empty());

    // The filler pool the keyboard draws from: never the last entry, each a single letter;
    // in Korean each drawable letter must be one syllable of three bytes.
    ASSERT_GE(solver.keywordSource.size(), 2u);
    for (const auto& [position, token] : solver.keywordSource) {
        // Positions count from 0, so in a pool of 500 entries the one at 499 is skipped.
        if (position + 1 == static_cast<int>(solver.keywordSource.size())) continue;
        EXPECT_EQ(utf8::length(token), 1u) << "pool entry " << position;
        if (code == "ko") {
            // A Hangul syllable is three bytes in UTF-8, so a single letter of another length
            // cannot be one.
            EXPECT_EQ(token.size(), 3u) << "pool entry " << position;
        }
    }

    // Difficulty rank of each key: the database lists words from common to rare.
    std::map<int, int> rankOfKey;
    {
        Json::Value root;
        std::istringstream in(readText(dbPath));
        Json::CharReaderBuilder reader;
        std::string errors;
        ASSERT_TRUE(Json::parseFromStream(reader, in, &root, &errors)) << errors;
        for (const Json::Value& entry : root["textlist"]) {
            // "p" is the key the stages use and "i" the entry's place in the list, so a higher
            // rank means a rarer word.
            rankOfKey[entry["p"].asInt()] = entry["i"].asInt();
        }
    }

    // This map and the next live outside the loop because reuse is judged across stages. They go
    // by the word's text, not its key.
    std::map<std::string, int> lastStage;
    std::map<std::string, int> uses;
    std::vector<StageFacts> facts;
    for (int stage = 1; stage <= kShippedStages; ++stage) {
        SCOPED_TRACE(code + " stage " + std::to_string(stage));
        solver.loadStageData_csv(stage);
        const StageData& data = solver.stageData();
        // The solver keeps the previous stage when a file cannot be loaded, so a stale number is
        // the sign of a failed load. Without this check the old stage would be tested again.
        ASSERT_EQ(data.stageNum, stage) << "missing or unreadable file";
        ASSERT_EQ(data.boardSize, stagegen::StageSequence::boardSide(stage, rules));
        ASSERT_EQ(data.wordCount, static_cast<int>(data.words.size()));
        ASSERT_GE(data.words.size(), 2u);

        // Run before the words are set, so that the solution grid compared below holds this
        // stage's letters and not those of the stage before. The loaded placements must survive
        // it, as data is read from here on.
        solver.clearStageData();
        std::vector<contenttest::WordOnBoard> words;
        StageFacts fact;
        fact.side = data.boardSize;
        fact.words = data.wordCount;
        for (size_t i = 0; i < data.words.size(); ++i) {
            const MapData& placement = data.words[i];
            const auto word = solver.wordByKey.find(placement.wordKey);
            ASSERT_NE(word, solver.wordByKey.end()) << "key " << placement.wordKey;
            // The length is in letters, not bytes, so it is compared with the decoded length of
            // the word.
            ASSERT_EQ(static_cast<size_t>(placement.len), utf8::length(word->second));
            ASSERT_LE(placement.len, kKeyboardKeys) << word->second << " cannot fit the keys";
            ASSERT_GE(placement.len, rules.minLetters) << word->second;
            ASSERT_LE(placement.len, rules.maxLetters) << word->second;
            const auto clue = solver.clueByWord.find(word->second);
            ASSERT_TRUE(clue != solver.clueByWord.end() && !clue->second.empty()) << word->second;
            // Every word goes two ways: into the list for the independent check and, on the next
            // line, into the solver's own grid. The two results are compared further down.
            words.push_back({placement.col, placement.row, placement.dir, word->second});
            solver.setWord(static_cast<int>(i), placement.col, placement.row, placement.wordKey,
                           placement.dir, false);
            fact.meanRank += rankOfKey[placement.wordKey];
            fact.meanLength += placement.len;

            const auto previous = lastStage.find(word->second);
            if (previous != lastStage.end()) {
                // With a gap of 100, a word last used in stage 5 is refused in stage 105, since
                // 105 - 5 is not greater than 100; stage 106 is the first allowed.
                EXPECT_GT(stage - previous->second, rules.reuseGap) << word->second;
            }
            lastStage[word->second] = stage;
            // Counts this use first and then compares, so maxUses itself is still allowed.
            EXPECT_LE(++uses[word->second], rules.maxUses) << word->second;
        }
        // The stage is known to have at least two words, so there is no division by zero.
        fact.meanRank /= fact.words;
        fact.meanLength /= fact.words;

        contenttest::BoardFigures figures;
        const std::vector<std::string> faults =
            contenttest::boardViolations(data.boardSize, words, &figures);
        // The fault text is built only on failure, so front() is not called on an empty list.
        ASSERT_TRUE(faults.empty()) << faults.front();
        fact.letterCells = figures.letterCells;
        fact.crossings = figures.crossings;

        // The game's own solution grid holds exactly the letters of the words.
        int gridCells = 0;
        // The whole grid is scanned, not just the board, so a letter outside the board would be
        // counted as well.
        for (int x = 0; x < kAnswerGridSize; ++x) {
            for (int y = 0; y < kAnswerGridSize; ++y) {
                if (solver.answerGrid[x][y] != 0) ++gridCells;
            }
        }
        EXPECT_EQ(gridCells, figures.letterCells);
        for (const contenttest::WordOnBoard& word : words) {
            const std::vector<uint32_t> cells = utf8::decode(word.text);
            for (size_t k = 0; k < cells.size(); ++k) {
                const int x = word.col + (word.dir == 0 ? static_cast<int>(k) : 0);
                const int y = word.row + (word.dir == 1 ? static_cast<int>(k) : 0);
                // Together with the equal cell counts this shows that the grids are the same:
                // every word letter is in its place, and no cell is left over.
                EXPECT_EQ(solver.answerGrid[x][y], cells[k]);
            }
        }
        facts.push_back(fact);
    }
    ASSERT_EQ(facts.size(), static_cast<size_t>(kShippedStages));
    EXPECT_FALSE(solver.stageData().words.empty());
    // No stage beyond the last one.
    solver.loadStageData_csv(kShippedStages + 1);
    // Loading stage 3001 must fail and leave stage 3000 in place.
    EXPECT_EQ(solver.stageData().stageNum, kShippedStages);

    // Over the run: the language's density and crossings, and difficulty climbing with the
    // board.
    double density = 0.0, densitySmallest = 0.0;
    long words = 0, crossingEnds = 0;
    int smallestCount = 0;
    // The map is ordered by side, so its first group holds the smallest boards and its last the
    // largest. It points into facts, which must not grow from here on.
    std::map<int, std::vector<const StageFacts*>> bySide;
    for (const StageFacts& fact : facts) {
        // The share of the board's cells that hold a letter: 36 letters on a side of 8 give 36 /
        // 64, or 0.5625.
        const double d = static_cast<double>(fact.letterCells) / (fact.side * fact.side);
        density += d;
        // The smallest boards are also summed apart, so that denser large boards cannot make up
        // for thin small ones in the overall mean.
        if (fact.side == rules.smallestSide) {
            densitySmallest += d;
            ++smallestCount;
        }
        words += fact.words;
        // Each crossing belongs to two words and is counted for both. Ten words with 12 crossings
        // come to 24 / 10, or 2.4 crossings per word.
        crossingEnds += 2L * fact.crossings;
        bySide[fact.side].push_back(&fact);
    }
    EXPECT_GE(density / kShippedStages, language.minMeanDensity);
    ASSERT_GT(smallestCount, 0);
    EXPECT_GE(densitySmallest / smallestCount, language.minMeanDensity);
    EXPECT_GE(static_cast<double>(crossingEnds) / words, language.minCrossingsPerWord);

    // Every side between the smallest and the largest must occur: sides 7 to 11, for example, need
    // five groups.
    ASSERT_EQ(bySide.size(), static_cast<size_t>(rules.largestSide - rules.smallestSide + 1));
    // The field to average is passed as a pointer to member. A group exists only once a stage has
    // been added to it, so its size is not zero.
    auto mean = [](const std::vector<const StageFacts*>& group, double StageFacts::*field) {
        double sum = 0.0;
        for (const StageFacts* fact : group) sum += fact->*field;
        return sum / static_cast<double>(group.size());
    };
    // The same for whole-number fields; the sum is kept as a double so the mean is not cut to an
    // integer.
    auto meanInt = [](const std::vector<const StageFacts*>& group, int StageFacts::*field) {
        double sum = 0.0;
        for (const StageFacts* fact : group) sum += fact->*field;
        return sum / static_cast<double>(group.size());
    };
    // Words get longer as the boards grow where the language's shortest word grows: every
    // side longer than the smallest, the largest by two cells. Near the longest words
    // allowed the mean levels off, as the largest boards take more words to fill.
    const bool lengthsGrow = rules.shortestGrowth > 0;
    // The mean word length on the smallest boards, against which the larger ones are measured.
    const double firstLength = mean(bySide.begin()->second, &StageFacts::meanLength);
    // A language whose stages are each offered the whole vocabulary (a written list of a
    // few thousand words) has no climb through its list; its boards still grow.
    const bool ranksClimb = static_cast<size_t>(rules.poolSize) < rankOfKey.size();
    // Both start below any real mean, so the smallest side passes and sets the mark for the next
    // one.
    double previousRank = -1.0, previousCells = 0.0;
    // Goes from the smallest side to the largest. Rank and letter count must rise strictly from
    // one side to the next, while word length is compared with the smallest boards only.
    for (const auto& [side, group] : bySide) {
        SCOPED_TRACE("side " + std::to_string(side));
        if (ranksClimb) {
            EXPECT_GT(mean(group, &StageFacts::meanRank), previousRank) << "rarer words";
        }
        if (lengthsGrow && side > rules.smallestSide) {
            EXPECT_GT(mean(group, &StageFacts::meanLength), firstLength) << "longer words";
        }
        EXPECT_GT(meanInt(group, &StageFacts::letterCells), previousCells) << "more letters";
        previousRank = mean(group, &StageFacts::meanRank);
        previousCells = meanInt(group, &StageFacts::letterCells);
    }
    if (lengthsGrow) {
        EXPECT_GT(mean(bySide.rbegin()->second, &StageFacts::meanLength), firstLength + 2.0)
            << "longer words on the largest boards";
    }
    // Larger boards must be filled with more words and not just longer ones: the mean number has
    // to be more than two higher than on the smallest.
    EXPECT_GT(meanInt(bySide.rbegin()->second, &StageFacts::words),
              meanInt(bySide.begin()->second, &StageFacts::words) + 2.0)
        << "more words on the largest boards";
}

INSTANTIATE_TEST_SUITE_P(Languages, ShippedStages, ::testing::ValuesIn(shippedLanguages()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             // The language code becomes the end of the test's name. GoogleTest
                             // accepts only letters, digits and underscores there, so a code with
                             // a hyphen would need converting first.
                             return info.param;
                         });

}  // namespace

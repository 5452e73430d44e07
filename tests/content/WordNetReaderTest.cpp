// The WordNet reader on small hand-made database folders, good and hostile.
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <memory>
#include <string>
#include <thread>

#include "tests/support/SceneHarness.h"
#include "tools/worddb/WordNetReader.h"

namespace {

// A WordNet folder holding one noun synset ("cat") and the index lines given.
class WordNetFolder {
  public:
    explicit WordNetFolder(const std::string& nounIndex)
        : path_(lgtest::makeTempDirectory("lexigrove-wordnet-")) {
        lgtest::writeFile(path_ + "/data.noun",
                          "  1 licence text\n00000001 05 n 01 cat 0 000 | a small feline\n");
        for (const char* name :
             {"data.verb", "data.adj", "data.adv", "index.verb", "index.adj", "index.adv"})
            lgtest::writeFile(path_ + "/" + name, "");
        lgtest::writeFile(path_ + "/index.noun", nounIndex);
        lgtest::writeFile(path_ + "/cntlist.rev", "cat%1:05:00:: 1 12\n");
    }
    ~WordNetFolder() { lgtest::removeTree(path_); }
    const std::string& path() const { return path_; }

  private:
    std::string path_;
};

struct ReadResult {
    bool ok = false;
    std::string error;
    worddb::WordNetReader reader;
};

// Reads on a thread and gives up after `patience`: a reader that spins must fail the test
// rather than hang it. The thread keeps the folder and the result alive on its own.
std::shared_ptr<ReadResult> readWithin(std::shared_ptr<WordNetFolder> folder,
                                       std::chrono::seconds patience) {
    auto result = std::make_shared<ReadResult>();
    auto done = std::make_shared<std::promise<void>>();
    std::future<void> finished = done->get_future();
    std::thread([folder, result, done] {
        result->ok = result->reader.read(folder->path(), &result->error);
        done->set_value();
    }).detach();
    if (finished.wait_for(patience) != std::future_status::ready) return nullptr;
    return result;
}

TEST(WordNetReader, MalformedIndexLinesEndTheirLineAndTheRestIsRead) {
    const char* const hostileLines[] = {
        "entity n 1 2000000000\n",        // a pointer count far beyond the line
        "entity n 2147483647 0 1 0\n",    // a synset count far beyond the line
        "entity n 1 3 @ ~\n",             // fewer pointers than counted
        "entity n x 1 @ 1 0 00000001\n",  // counts that are not numbers
    };
    for (const char* hostile : hostileLines) {
        SCOPED_TRACE(hostile);
        auto folder =
            std::make_shared<WordNetFolder>(std::string(hostile) + "cat n 1 1 @ 1 1 00000001\n");
        // Reading this folder takes milliseconds; ten seconds only separates done from stuck.
        const std::shared_ptr<ReadResult> result = readWithin(folder, std::chrono::seconds(10));
        ASSERT_NE(result, nullptr) << "the reader did not finish";
        ASSERT_TRUE(result->ok) << result->error;
        const auto& lemmas = result->reader.lemmas();
        const auto cat = lemmas.find("cat");
        ASSERT_NE(cat, lemmas.end());
        ASSERT_EQ(cat->second.senses.size(), 1u);
        EXPECT_EQ(cat->second.senses[0].gloss, "a small feline");
        EXPECT_EQ(cat->second.taggedCount, 12);
    }
}

}  // namespace

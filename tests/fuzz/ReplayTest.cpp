// Every fuzz target replays its corpus (seeds and past findings) in the normal test build.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "tests/fuzz/FuzzTarget.h"
#include "tests/support/GameReset.h"

namespace {

namespace fs = std::filesystem;

const fs::path kCorpusRoot = fs::path(LG_SOURCE_DIR) / "tests" / "fuzz" / "corpus";

std::vector<uint8_t> bytesOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)),
                                std::istreambuf_iterator<char>());
}

TEST(FuzzCorpora, EveryTargetHasASeedCorpusAndEveryCorpusATarget) {
    std::set<std::string> names;
    for (const lgfuzz::Target& target : lgfuzz::targets()) {
        names.insert(target.name);
        const fs::path folder = kCorpusRoot / target.name;
        ASSERT_TRUE(fs::is_directory(folder)) << folder;
        EXPECT_FALSE(fs::is_empty(folder)) << folder;
    }
    for (const auto& entry : fs::directory_iterator(kCorpusRoot))
        EXPECT_TRUE(names.count(entry.path().filename().string())) << entry.path();
}

// A crash or a broken promise aborts the program and fails this case; the trace names the
// file. The replay stays in seconds: the corpora are a few dozen small files.
TEST(FuzzCorpora, EveryTargetReplaysItsCorpus) {
    size_t replayed = 0;
    for (const lgfuzz::Target& target : lgfuzz::targets()) {
        std::vector<fs::path> files;
        for (const auto& entry : fs::directory_iterator(kCorpusRoot / target.name))
            if (entry.is_regular_file()) files.push_back(entry.path());
        std::sort(files.begin(), files.end());
        for (const fs::path& file : files) {
            std::fprintf(stderr, "replay %s %s\n", target.name, file.filename().c_str());
            const std::vector<uint8_t> bytes = bytesOf(file);
            target.run(bytes.data(), bytes.size());
            ++replayed;
        }
    }
    lge::setLogSink({});
    lgtest::resetGameState();
    EXPECT_GT(replayed, lgfuzz::targets().size());
}

}  // namespace

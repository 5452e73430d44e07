// A long play under the sanitizers: stage after stage with mistakes, hints, pauses and shop
// visits, the live heap sampled as it goes and held to a bound.
#include <gtest/gtest.h>
#include <malloc.h>

#include <cstdio>
#include <string>
#include <vector>

#include "Autoplay.h"
#include "DesktopHost.h"
#include "DesktopOptions.h"
#include "app/AppDelegate.h"
#include "data/AppMgr.h"
#include "data/DataMgr.h"
#include "engine/core/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/InProcessHost.h"
#include "engine/runtime/Director.h"
#include "tests/soak/SoakSize.h"
#include "tests/support/GameReset.h"
#include "tests/support/SceneHarness.h"

// AddressSanitizer's count of the bytes live in its allocator; absent without it.
extern "C" size_t __sanitizer_get_current_allocated_bytes() __attribute__((weak));

namespace {

size_t liveHeapBytes() {
    if (__sanitizer_get_current_allocated_bytes) return __sanitizer_get_current_allocated_bytes();
    return mallinfo2().uordblks;
}

// After the first sample the live heap may grow by this much over the whole run: the word
// database, the pictures and the caches are in by then, so growth beyond it is a leak of
// something made per stage.
//
// The heap does climb, by some 6-7 KiB a stage under the sanitizers, until about stage 150 and
// then stays level. That is the headless audio backend: it keeps the game's sound requests for
// the tests to read, the last RecordingAudioBackend::kMaxRecordedCalls of them, and a
// stage makes 60 to 70 (the key clicks, the check's sounds, the popups), so the window is full
// by stage 150; from then on each new request pushes the oldest out. Heap profiles of a
// 500-stage run show nothing else growing, and nothing of the game's is left at exit.
constexpr size_t kGrowthBound = 4u << 20;

TEST(AutoplaySoak, StagesWithDetoursStayWithinTheHeapBound) {
    const int stages = lgsoak::scaled(4, 500);
    const int sampleEvery = lgsoak::scaled(2, 50);
    const std::string saveDir = lgtest::makeTempDirectory("lexigrove-soak-");
    // A returning player: the tutorial is done, so every stage is an ordinary one.
    lgtest::writeFile(
        saveDir + "/ingame.json",
        R"({"bgm":true,"effect":true,"firebaseread":false,"tutorial":true,)"
        R"("uuid":"","agree_kr":true,"review_cnt":0,"review_write":false,"ad_cnt":0})");
    const ParseResult parsed =
        parseDesktopOptions({"--headless", "--lang", "en", "--seed", "5"}, "",
                            std::string(LG_SOURCE_DIR) + "/assets", saveDir);
    ASSERT_TRUE(parsed.ok) << parsed.error;
    lge::FileUtils::getInstance().setDataRoot(parsed.options.dataDir);
    lge::FileUtils::getInstance().setWritablePath(saveDir);

    lge::LogSink previous = lge::setLogSink([](const std::string&) {});
    std::vector<size_t> heap;  // live bytes after stage sampleEvery, 2 * sampleEvery, ...
    int failed = 0;
    Autoplay::Options play;
    play.stages = stages;
    play.mistakes = true;
    play.hintEvery = 4;
    play.pauseEvery = 5;
    play.shopEvery = 7;
    // The desktop host keeps every request it answered, for its log; that record is the
    // harness's, not the game's, so it is emptied before each sample.
    lge::InProcessHost* phone = nullptr;
    play.afterStage = [&](int played) {
        if (phone) phone->clearCalls();
        if (played % sampleEvery == 0) heap.push_back(liveHeapBytes());
    };
    Autoplay bot(play);
    {
        DesktopHost host(parsed.options);
        phone = &host.host();
        host.reportDeviceAtLaunch();
        AppMgr::srand(5);
        AppDelegate app;
        app.applicationDidFinishLaunching();
        failed = bot.run([](const std::string& line) {
            if (line.find("failed") != std::string::npos) std::printf("%s\n", line.c_str());
        });
        lge::Director::getInstance()->reset();
    }
    lge::setLogSink(previous);
    lgtest::resetGameState();
    lgtest::removeTree(saveDir);

    EXPECT_EQ(failed, 0);
    EXPECT_EQ(bot.passed(), stages);
    EXPECT_GE(bot.failedChecks(), stages) << "every stage holds one mistake";
    EXPECT_EQ(bot.hints(), (stages + 3) / 4);
    EXPECT_EQ(bot.pauses(), (stages + 4) / 5);
    EXPECT_EQ(bot.shopVisits(), (stages + 6) / 7);
    ASSERT_EQ(heap.size(), static_cast<size_t>(stages / sampleEvery));
    std::printf("%d stages, %d failed checks, %d hints, %d pauses, %d shop visits\n", bot.passed(),
                bot.failedChecks(), bot.hints(), bot.pauses(), bot.shopVisits());
    for (size_t i = 0; i < heap.size(); ++i) {
        std::printf("live heap after stage %zu: %zu KiB\n", (i + 1) * sampleEvery, heap[i] >> 10);
        EXPECT_LE(heap[i], heap.front() + kGrowthBound) << "after stage " << (i + 1) * sampleEvery;
    }
}

}  // namespace

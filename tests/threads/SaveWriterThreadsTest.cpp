// The save writer: jobs off the calling thread, in order, and flushed before loads.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <fstream>
#include <functional>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "data/AppMgr.h"
#include "data/DataMgr.h"
#include "data/StageSolver.h"
#include "engine/platform/SaveWriter.h"
#include "tests/support/DataTestUtil.h"

namespace {

using lge::SaveWriter;

class ThreadsSaveWriter : public lgtest::DataTest {};

// A job that waits for the test's word: post must return while it is still blocked, and
// flush must not return before it has run.
TEST_F(ThreadsSaveWriter, PostReturnsAtOnceAndFlushWaitsForTheJob) {
    SaveWriter& writer = SaveWriter::getInstance();
    std::mutex mutex;
    std::condition_variable opened;
    bool gateOpen = false;
    std::atomic<bool> ran{false};
    const std::thread::id caller = std::this_thread::get_id();
    std::atomic<bool> ranOnAnotherThread{false};
    writer.post([&] {
        std::unique_lock<std::mutex> lock(mutex);
        opened.wait(lock, [&] { return gateOpen; });
        ranOnAnotherThread = std::this_thread::get_id() != caller;
        ran = true;
    });
    EXPECT_FALSE(ran.load());
    EXPECT_EQ(writer.pendingCount(), 1u);

    std::thread opener([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        std::lock_guard<std::mutex> lock(mutex);
        gateOpen = true;
        opened.notify_all();
    });
    writer.flush();
    EXPECT_TRUE(ran.load());
    EXPECT_TRUE(ranOnAnotherThread.load());
    EXPECT_EQ(writer.pendingCount(), 0u);
    opener.join();
}

// Jobs posted from several threads run one at a time, each thread's in its own order.
TEST_F(ThreadsSaveWriter, JobsRunOneAtATimeInTheOrderPosted) {
    constexpr int kThreads = 4;
    constexpr int kJobsEach = 200;
    SaveWriter& writer = SaveWriter::getInstance();
    std::vector<std::vector<int>> seen(kThreads);  // touched only by the worker
    std::atomic<int> running{0};
    std::atomic<bool> overlapped{false};
    std::vector<std::thread> posters;
    for (int t = 0; t < kThreads; ++t) {
        posters.emplace_back([&, t] {
            for (int i = 0; i < kJobsEach; ++i) {
                writer.post([&, t, i] {
                    if (running.fetch_add(1) != 0) overlapped = true;
                    seen[static_cast<size_t>(t)].push_back(i);
                    running.fetch_sub(1);
                });
            }
        });
    }
    for (std::thread& poster : posters) poster.join();
    writer.flush();
    EXPECT_FALSE(overlapped.load());
    for (const std::vector<int>& order : seen) {
        ASSERT_EQ(order.size(), static_cast<size_t>(kJobsEach));
        for (int i = 0; i < kJobsEach; ++i) EXPECT_EQ(order[static_cast<size_t>(i)], i);
    }
}

// A burst of saves, one per clear, with no flush in between: the load that follows sees
// the last one, and the backup holds the one before it.
TEST_F(ThreadsSaveWriter, ALoadAfterABurstOfSavesSeesTheLastOne) {
    StageSolver* solver = AppMgr::sharedAppMgr()->getStageSolver();
    DataMgr* data = DataMgr::getInstance();
    constexpr int kClears = 40;
    for (int level = 1; level <= kClears; ++level) {
        data->level = level;
        data->coin = 100 + level;
        solver->saveUserData_json();
        AppMgr::sharedAppMgr()->uuid = "clear " + std::to_string(level);
        solver->saveIngameData_json();
    }
    data->level = 0;
    data->coin = 0;
    AppMgr::sharedAppMgr()->uuid.clear();
    solver->loadIngameData_json();
    solver->loadUserData_json();
    EXPECT_EQ(data->level, kClears);
    EXPECT_EQ(data->coin, 100 + kClears);
    EXPECT_EQ(AppMgr::sharedAppMgr()->uuid, "clear " + std::to_string(kClears));
    EXPECT_NE(readSave("data.json.bak").find("\"level\":" + std::to_string(kClears - 1) + ","),
              std::string::npos);
    EXPECT_NE(readSave("ingame.json.bak").find("clear " + std::to_string(kClears - 1) + "\""),
              std::string::npos);
}

// Holds the save writer's worker until `open` is called (or the gate goes out of scope), so
// that whatever a save leaves to the worker has certainly not run yet.
class WriterGate {
  public:
    WriterGate() {
        SaveWriter::getInstance().post([this] {
            std::unique_lock<std::mutex> lock(mutex_);
            opened_.wait(lock, [this] { return open_; });
        });
    }
    ~WriterGate() { open(); }
    void open() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            open_ = true;
        }
        opened_.notify_all();
        SaveWriter::getInstance().flush();
    }

  private:
    std::mutex mutex_;
    std::condition_variable opened_;
    bool open_ = false;
};

// A plain read, as a tool or the cloud upload does it: no flush of the writer first.
std::string plainRead(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// The file holds the new text the moment the save call returns, even while the writer has
// not flushed anything yet; the backup meanwhile is a flushed save, and once the writer has
// run it is the save before the last, as always.
TEST_F(ThreadsSaveWriter, TheFileReadsNewAsSoonAsTheSaveReturns) {
    StageSolver* solver = AppMgr::sharedAppMgr()->getStageSolver();
    DataMgr* data = DataMgr::getInstance();
    AppMgr* app = AppMgr::sharedAppMgr();
    data->coin = 100;
    app->uuid = "before";
    solver->saveUserData_json();
    solver->saveIngameData_json();
    SaveWriter::getInstance().flush();

    struct Case {
        const char* file;
        std::function<void(int)> change;
        std::function<void()> save;
        std::function<std::string(int)> expected;
        std::string flushed;  // marks the save flushed before the gate closed
    };
    const std::vector<Case> cases = {
        {"data.json", [&](int k) { data->coin = 1000 + k; }, [&] { solver->saveUserData_json(); },
         [](int k) { return "\"coin\":" + std::to_string(1000 + k) + ","; }, "\"coin\":100,"},
        {"ingame.json", [&](int k) { app->uuid = "save " + std::to_string(k); },
         [&] { solver->saveIngameData_json(); },
         [](int k) { return "\"uuid\":\"save " + std::to_string(k) + "\""; },
         "\"uuid\":\"before\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        WriterGate gate;
        for (int k = 1; k <= 3; ++k) {
            c.change(k);
            c.save();
            const std::string text = plainRead(savePath(c.file));
            EXPECT_NE(text.find(c.expected(k)), std::string::npos) << text;
            // A power cut now may lose the unflushed file; its backup must be one that is on
            // the storage, never one of the saves still waiting for their flush.
            const std::string backup = plainRead(savePath(c.file) + ".bak");
            EXPECT_NE(backup.find(c.flushed), std::string::npos) << backup;
        }
        gate.open();
        // The backup is the save before the last one, as with a flush after every save.
        EXPECT_NE(readSave(std::string(c.file) + ".bak").find(c.expected(2)), std::string::npos);
        EXPECT_NE(readSave(c.file).find(c.expected(3)), std::string::npos);
    }
}

}  // namespace

// Loader threads (UThread) and their flags, also run under ThreadSanitizer.
#include <gtest/gtest.h>

#include <atomic>
#include <string>

#include "app/UMutex.h"
#include "app/UThread.h"
#include "data/AppMgr.h"
#include "data/StageSolver.h"
#include "tests/support/DataTestUtil.h"

namespace {

// The shape of the scenes' loaders: a member thread that loads the word database of the
// app-wide language and reports through ULoaderFlags.
class DbLoader : public UThread {
  public:
    // Off because the tests own the loader as a local; a thread object that deleted itself after
    // its run would be destroyed again at the end of the scope.
    DbLoader() { autoDelete = false; }
    // Joins here rather than leaving it to the base class: once this destructor is done, flags and
    // the _Run override are gone, and a running body would still need both.
    ~DbLoader() override { Close(); }

    // Reads languageIndex on the loader thread, so the test has to set it before StartThread.
    // Reporting through flags comes last, which is what lets a poller read the tables once isDone
    // turns true.
    void _Run() override {
        AppMgr* app = AppMgr::sharedAppMgr();
        app->getStageSolver()->loadLanguageDb(app->languageIndex);
        // Success means that the word table has entries, not that the load call returned.
        const bool loaded = !app->getStageSolver()->wordByKey.empty();
        flags.finish(loaded);
    }

    ULoaderFlags flags;
};

class ThreadsLoader : public lgtest::DataTest {};

TEST_F(ThreadsLoader, LoadsDbWhileMainThreadPolls) {
    // Large enough that the load is still going when the main thread first looks; the test needs
    // at least one poll before done.
    constexpr int kEntries = 20000;
    std::string db = "{\"textlist\":[";
    for (int i = 0; i < kEntries; ++i) {
        // Entries after the first bring their own comma: i = 0 gives {"q":"clue
        // 0","c":"W0","p":0}, i = 1 gives the same shape with a comma in front.
        db += (i ? ",{\"q\":\"clue " : "{\"q\":\"clue ") + std::to_string(i) + "\",\"c\":\"W" +
              std::to_string(i) + "\",\"p\":" + std::to_string(i) + "}";
    }
    db += "]}";
    writeData("stage/db_en.json", db);
    // Three letters and a trailing comma; the size check of 3 below shows that the empty field
    // after it is not counted.
    writeData("Data/word/en.csv", "A,B,C,\n");

    AppMgr* app = AppMgr::sharedAppMgr();
    app->languageIndex = 1;
    DbLoader loader;
    // Must come before the start: a reset after it could wipe out a finish already reported, and
    // the poll loop would never end.
    loader.flags.reset();
    ASSERT_TRUE(loader.StartThread());

    // The main thread keeps working (drawing, in the game) and polls the flags.
    int polls = 0;
    while (!loader.flags.isDone()) {
        app->liveCoins += 1;
        ++polls;
        UThread::ThreadSleep(1);
    }
    EXPECT_GT(polls, 0);
    EXPECT_TRUE(loader.flags.hasSucceeded());
    // Once done is seen, the tables are complete and safe to read here.
    StageSolver* solver = app->getStageSolver();
    EXPECT_EQ(solver->languageCode, "en");
    EXPECT_EQ(solver->wordByKey.size(), static_cast<size_t>(kEntries));
    // The last entry, as i runs from 0 to 19999, so finding it shows that the load reached the end
    // of the list.
    EXPECT_EQ(solver->clueByWord.at("W19999"), "clue 19999");
    EXPECT_EQ(solver->keywordSource.size(), 3u);
    EXPECT_EQ(loader.Close(), 0);
}

// A failed load must still report done, or the loop below would spin forever. The language code is
// set even so: index 7 gives "ru" although no words were loaded.
TEST_F(ThreadsLoader, MissingDatabaseReportsDoneWithoutSuccess) {
    AppMgr::sharedAppMgr()->languageIndex = 7;
    DbLoader loader;
    loader.flags.reset();
    ASSERT_TRUE(loader.StartThread());
    while (!loader.flags.isDone()) UThread::ThreadSleep(1);
    EXPECT_FALSE(loader.flags.hasSucceeded());
    EXPECT_EQ(AppMgr::sharedAppMgr()->getStageSolver()->languageCode, "ru");
}

class CountingThread : public UThread {
  public:
    CountingThread() { autoDelete = false; }
    ~CountingThread() override { Close(); }
    void _Run() override { runs.fetch_add(1); }
    // Atomic because the tests read it while the thread may be writing it.
    std::atomic<int> runs{0};
};

// Close runs twice on a thread that never started, here and again in the destructor, and both
// calls have to return.
TEST(ThreadsUThread, CloseWithoutStartReturnsZero) {
    CountingThread thread;
    EXPECT_EQ(thread.Close(), 0);
    EXPECT_EQ(thread.runs.load(), 0);
    EXPECT_FALSE(thread.isStarted());
}

TEST(ThreadsUThread, DestroyingAFinishedMemberThreadReturns) {
    auto* thread = new CountingThread();
    ASSERT_TRUE(thread->StartThread());
    EXPECT_TRUE(thread->isStarted());
    while (thread->runs.load() == 0) UThread::ThreadSleep(1);
    // runs goes up inside the body, so a short wait lets the body return and the thread really be
    // finished before the delete.
    UThread::ThreadSleep(5);
    delete thread;  // joins the finished thread instead of hanging
}

// The body ends only when keepRunning goes false, so Close has to clear the flag before it joins.
// The flag is set in the constructor, ahead of any start.
class LoopingThread : public UThread {
  public:
    LoopingThread() {
        autoDelete = false;
        keepRunning = true;
    }
    ~LoopingThread() override { Close(); }
    void _Run() override {
        while (keepRunning) {
            loops.fetch_add(1);
            ThreadSleep(1);
        }
    }
    std::atomic<int> loops{0};
};

TEST(ThreadsUThread, CloseStopsALoopingBodyAndJoins) {
    LoopingThread thread;
    ASSERT_TRUE(thread.StartThread());
    while (thread.loops.load() < 3) UThread::ThreadSleep(1);
    EXPECT_EQ(thread.Close(), 0);
    const int loops = thread.loops.load();
    // With 1 ms between rounds, a body still alive would add to the count during this wait.
    UThread::ThreadSleep(5);
    EXPECT_EQ(thread.loops.load(), loops);  // the body has returned
    EXPECT_FALSE(thread.isStarted());
    EXPECT_EQ(thread.Close(), 0);
}

// Lives on the test's stack and is shared with the callback thread; ran and value are plain
// fields, so both sides touch them only under the mutex.
struct CallbackState {
    UMutex mutex;
    bool ran = false;
    int value = 0;
};

void recordCallback(void* userData) {
    auto* state = static_cast<CallbackState*>(userData);
    UMutexLocker lock(state->mutex);
    state->value = 42;
    state->ran = true;
}

TEST(ThreadsUThread, StaticStartRunsTheCallbackOnASelfOwningThread) {
    CallbackState state;
    ASSERT_TRUE(UThread::StartThread(&recordCallback, &state));
    // The inner block releases the mutex before each sleep, so the callback can get in to set ran.
    for (;;) {
        {
            UMutexLocker lock(state.mutex);
            if (state.ran) break;
        }
        UThread::ThreadSleep(1);
    }
    UMutexLocker lock(state.mutex);
    EXPECT_EQ(state.value, 42);
    // The thread deletes itself; LeakSanitizer in the sanitizer build checks that it did.
    UThread::ThreadSleep(5);
}

}  // namespace

namespace {
// Leaves its body through the exit handler instead of returning, so the running count has to drop
// on that path too.
class ExitingBody : public UThread {
  public:
    ExitingBody() { autoDelete = false; }
    ~ExitingBody() override { Close(); }
    void _Run() override { _Thread_Exit_Handler(0); }
};

void exitThroughTheHandler(void*) {
    UThread::_Thread_Exit_Handler(0);
}
}  // namespace

TEST(ThreadsUThread, ABodyLeavingThroughTheExitHandlerStopsCounting) {
    // The count is compared with this starting value, not with zero, so threads counted earlier do
    // not matter.
    const int before = UThread::runningCount();
    {
        ExitingBody thread;
        ASSERT_TRUE(thread.StartThread());
        thread.Close();  // joined: the body is over
        EXPECT_EQ(UThread::runningCount(), before);
    }
    // The self-owning kind is never joined: give it a moment to end.
    ASSERT_TRUE(UThread::StartThread(&exitThroughTheHandler, nullptr));
    // Gives up after 2000 waits of 1 ms, so a count that never drops fails the check below instead
    // of hanging the test.
    for (int waited = 0; waited < 2000 && UThread::runningCount() != before; ++waited)
        UThread::ThreadSleep(1);
    EXPECT_EQ(UThread::runningCount(), before);
}

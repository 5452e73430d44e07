// StageRun: the threads of one run of stages, and the stage they build ahead on a guess.
#pragma once

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "tools/stagegen/Placer.h"
#include "tools/stagegen/StageSequence.h"

namespace stagegen {

// Runs the attempts of a sequence's stages on several threads. A stage's candidates depend
// on the boards of the stages before it, so stage s + 1 can only start for sure once every
// attempt of stage s is in. Rather than wait, a thread with nothing left to take from
// stage s starts stage s + 1 on a guess: that stage s keeps the best board it has so far.
// When stage s is complete and its board is the guessed one, the work on s + 1 stands, since
// it was done on exactly the candidates the recorded board gives; otherwise it is thrown
// away and s + 1 starts again. Which attempt runs where and when only decides how much work
// is thrown away, never a stage's board.
class StageRun {
  public:
    StageRun(StageSequence& sequence, std::vector<BuiltStage>* stages);

    // Builds every stage of the sequence's rules into the stages given at construction, on
    // `threads` threads counting the caller. False (with `error`) at the first stage that
    // gives no board; the stages before it are kept.
    bool build(int threads, std::string* error);

  private:
    // One stage in progress: its candidates, placer and attempts.
    struct Stage {
        int number = 0;
        // For a stage started on a guess: the attempt of the stage before whose board its
        // candidates assume; -1 once that stage is recorded.
        int assumes = -1;
        std::vector<int> pool;
        std::unique_ptr<Placer> placer;
        std::vector<Layout> results;
        int claimed = 0;
        int finished = 0;
        int best = -1;                     // the best finished attempt with enough words, or -1
        std::atomic<bool> dropped{false};  // the guess was wrong: stop, keep nothing
    };
    using Lock = std::unique_lock<std::mutex>;

    void serve();
    // Each of these is called with the lock held and may release it while it works.
    void runAttempt(const std::shared_ptr<Stage>& stage, Lock& lock);
    void startCurrent(Lock& lock);
    void startNext(int guess, Lock& lock);
    std::shared_ptr<Stage> prepare(int number, const std::vector<int>& pending, Lock& lock);
    // Records every complete stage in order, and moves on to the next.
    void recordComplete();
    void drop(std::shared_ptr<Stage>& stage);

    StageSequence& sequence_;
    std::vector<BuiltStage>* stages_;
    const int attempts_;
    const int minWords_;
    const int last_;

    std::mutex mutex_;
    std::condition_variable changed_;  // a result came in, a stage was set up, or the run ended
    // Everything below is under mutex_.
    std::shared_ptr<Stage> current_;  // every stage before it is recorded; null while set up
    std::shared_ptr<Stage> next_;     // the stage after current_, on a guess of its board
    int recorded_ = 0;                // stages recorded so far
    bool startingCurrent_ = false;
    // The newest set-up of a stage on a guess (0: none going), its stage and the attempt of
    // the stage before it assumes. An older set-up still going was overtaken by a better
    // guess and is thrown away when done.
    int startingToken_ = 0;
    int startingNumber_ = 0;
    int startingGuess_ = -1;
    int tokens_ = 0;
    // Stage current_ is complete while the stage after it is being set up on the right guess:
    // that stage becomes current_ when ready.
    bool promoteStarting_ = false;
    bool over_ = false;
    std::string error_;
};

}  // namespace stagegen

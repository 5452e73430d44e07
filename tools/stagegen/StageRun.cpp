// The threads of a run of stages: attempts of the current stage first, then the next stage
// on a guess of the current one's board.
#include "tools/stagegen/StageRun.h"

#include <algorithm>

#include "tools/stagegen/Rng.h"
#include "tools/stagegen/WorkerPool.h"

namespace stagegen {

// Builds the stages in number order while spare threads work ahead. Each thread loops in serve
// under one mutex, letting go of it to set up a placer, run an attempt or wait. Attempts of
// current_ come first; once it has a best board, next_ is prepared as if that board were final.
// When the last attempt of current_ is in, recordComplete records it, then promotes next_ if its
// guess held or drops it if not.
StageRun::StageRun(StageSequence& sequence, std::vector<BuiltStage>* stages)
    : sequence_(sequence),
      stages_(stages),
      attempts_(std::max(1, sequence.rules_.placer.attempts)),
      minWords_(sequence.rules_.placer.minWords),
      last_(sequence.rules_.stageCount) {}

bool StageRun::build(int threads, std::string* error) {
    if (last_ < 1) return true;
    // Beyond the attempts of two stages no thread would find anything to do.
    WorkerPool pool(std::min(std::max(1, threads), 2 * attempts_));
    // Every thread serves until the run is over; one that comes late finds it over.
    pool.run(pool.threads(), [this](int, int) { serve(); });
    if (!error_.empty()) {
        *error = error_;
        return false;
    }
    return true;
}

void StageRun::serve() {
    Lock lock(mutex_);
    for (;;) {
        if (over_) return;
        if (current_ && current_->claimed < attempts_) {
            runAttempt(current_, lock);
            continue;
        }
        if (!current_ && !startingCurrent_ && !promoteStarting_) {
            startCurrent(lock);
            continue;
        }
        // The guess can change while attempts are still finishing. If attempt 2 is best, next_ is
        // built on its board; should attempt 0 then outrank it, next_ still assumes 2 and is
        // dropped for a new set-up.
        if (current_ && current_->best >= 0 && current_->number < last_) {
            const int guess = current_->best;
            if (next_ && next_->assumes != guess) drop(next_);
            if (next_ && next_->claimed < attempts_) {
                runAttempt(next_, lock);
                continue;
            }
            const bool starting = startingToken_ != 0 && startingNumber_ == current_->number + 1 &&
                                  startingGuess_ == guess;
            if (!next_ && !starting) {
                startNext(guess, lock);
                continue;
            }
        }
        // Nothing can be claimed or started just now. The loop tests everything again after
        // waking, so a wake-up without new work does no harm.
        changed_.wait(lock);
    }
}

void StageRun::runAttempt(const std::shared_ptr<Stage>& stage, Lock& lock) {
    const std::shared_ptr<Stage> keep = stage;  // `stage` names a member that may change
    // Claimed under the lock, so no two threads run the same attempt.
    const int attempt = keep->claimed++;
    const SequenceRules& rules = sequence_.rules_;
    lock.unlock();
    Layout layout;
    keep->placer->attempt(StageSequence::boardSide(keep->number, rules),
                          Rng::mix(rules.seed, static_cast<uint64_t>(keep->number)), attempt,
                          &layout, &keep->dropped);
    lock.lock();
    // The stage was given up while the lock was free; its result must not be counted or wake a
    // recording.
    if (keep->dropped.load(std::memory_order_relaxed)) return;
    Layout& result = keep->results[static_cast<size_t>(attempt)];
    result = std::move(layout);
    ++keep->finished;
    // A board with too few words has already counted as finished but never becomes best, so a
    // stage where every attempt falls short still completes, with best at -1.
    if (static_cast<int>(result.words.size()) >= minWords_ &&
        (keep->best < 0 ||
         Placer::outranks(result, attempt, keep->results[static_cast<size_t>(keep->best)],
                          keep->best))) {
        keep->best = attempt;
    }
    if (keep == current_) recordComplete();
    changed_.notify_all();
}

std::shared_ptr<StageRun::Stage> StageRun::prepare(int number, const std::vector<int>& pending,
                                                   Lock& lock) {
    auto stage = std::make_shared<Stage>();
    stage->number = number;
    std::vector<int> preference;
    // The candidates read the recorded uses, which only change under the lock.
    sequence_.candidatesFor(number, pending, &stage->pool, &preference);
    // Building the placer needs no shared state of the run, so others go on meanwhile. The current
    // stage and the guess may have changed once the lock is back, which startNext checks before it
    // uses the result.
    lock.unlock();
    stage->placer =
        std::make_unique<Placer>(sequence_.placerFor(stage->pool, std::move(preference)));
    stage->results.resize(static_cast<size_t>(attempts_));
    lock.lock();
    return stage;
}

void StageRun::startCurrent(Lock& lock) {
    // Keeps other threads from setting up the same stage while prepare has the lock released.
    startingCurrent_ = true;
    std::shared_ptr<Stage> stage = prepare(recorded_ + 1, {}, lock);
    startingCurrent_ = false;
    current_ = std::move(stage);
    changed_.notify_all();
}

void StageRun::startNext(int guess, Lock& lock) {
    const int token = ++tokens_;
    startingToken_ = token;
    startingGuess_ = guess;
    startingNumber_ = current_->number + 1;
    const Stage& now = *current_;
    std::vector<int> pending;
    // Words in a layout are indices into the stage's own pool, so they are mapped back through it
    // before the next stage can use them.
    for (const PlacedWord& word : now.results[static_cast<size_t>(guess)].words) {
        pending.push_back(now.pool[static_cast<size_t>(word.word)]);
    }
    std::sort(pending.begin(), pending.end());
    const int number = now.number + 1;
    std::shared_ptr<Stage> stage = prepare(number, pending, lock);
    stage->assumes = guess;
    if (token != startingToken_) {
        // Overtaken by a set-up on a better guess.
        changed_.notify_all();
        return;
    }
    startingToken_ = 0;
    if (promoteStarting_) {
        // The stage before was recorded with the guessed board meanwhile.
        promoteStarting_ = false;
        stage->assumes = -1;
        current_ = std::move(stage);
    } else if (current_ && current_->number == number - 1 && current_->best == guess && !next_) {
        next_ = std::move(stage);
    }
    changed_.notify_all();
}

void StageRun::recordComplete() {
    // A loop, because a promoted stage may already have all its attempts finished and can then be
    // recorded at once.
    while (current_ && current_->finished == attempts_) {
        const std::shared_ptr<Stage> done = current_;
        current_.reset();
        if (done->best < 0) {
            error_ = sequence_.noBoardError(done->number, done->pool.size());
            over_ = true;
            if (next_) drop(next_);
            return;
        }
        BuiltStage built;
        sequence_.record(done->number, done->pool,
                         std::move(done->results[static_cast<size_t>(done->best)]), &built);
        stages_->push_back(std::move(built));
        recorded_ = done->number;
        if (recorded_ == last_) {
            over_ = true;
            if (next_) drop(next_);
            return;
        }
        if (next_ && next_->assumes == done->best) {
            current_ = std::move(next_);
            next_.reset();
            current_->assumes = -1;
        } else {
            if (next_) drop(next_);
            // The set-up on the right guess may still be under way in another thread. The flag
            // stops serve from starting the same stage again and tells startNext to install its
            // result as current_.
            promoteStarting_ = startingToken_ != 0 && startingNumber_ == done->number + 1 &&
                               startingGuess_ == done->best;
        }
    }
}

// Clears the caller's member through the reference. Threads still running an attempt hold their
// own pointer, so the stage lives until the last of them lets go.
void StageRun::drop(std::shared_ptr<Stage>& stage) {
    stage->dropped.store(true, std::memory_order_relaxed);
    stage.reset();
}

}  // namespace stagegen

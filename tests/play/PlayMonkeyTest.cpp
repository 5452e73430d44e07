// Random taps, key presses and Back presses over a stage, with the Java side answering in
// between: nothing crashes, coins never go below zero, and whenever the board stands bare
// (no popup, panel, check or animation) it takes letters again and its enabled buttons act.
#include <random>
#include <string>

#include "PlayTestUtil.h"
#include "bridge/JNIMgr.h"
#include "data/DataMgr.h"
#include "engine/runtime/Director.h"

namespace {

using playtest::PlayFixture;

class PlayMonkey : public PlayFixture {};

// Nothing stands over the board and nothing is on its way.
bool bare(const PlayScene& s) {
    return s.popupFree && !s.pauseShown && !s.shopShown && !s.clueZoomShown &&
           !s.failurePopupShown && !s.cleared && !s.checkPending && !s.boardFull &&
           s.pendingPops == 0 && s.pendingClickPops == 0 && !s.adHintRunning;
}

TEST_F(PlayMonkey, RandomPlayNeverLocksTheBoard) {
    for (uint32_t seed : {3u, 11u, 29u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        AppMgr::sharedAppMgr()->rewardAdAvailable = true;
        AppMgr::sharedAppMgr()->liveCoins = 200;
        DataMgr::getInstance()->coin = 200;
        DataMgr::getInstance()->freehint = 3;
        enter(5);
        settle();
        std::mt19937 random(seed);
        std::uniform_real_distribution<float> x(0, 720);
        std::uniform_real_distribution<float> y(0, 1280);
        const JNIMgr::Message answers[] = {{'y'}, {'x'}, {'z', 0}};
        for (int step = 0; step < 150; ++step) {
            PlayScene* s = scene();
            if (!s || s->leaving || lge::Director::getInstance()->isInTransition()) {
                harness.runFor(0.5);
                if (!scene()) break;
                continue;
            }
            const uint32_t pick = random() % 30;
            if (pick == 0) {
                harness.pressBack();
            } else if (pick == 1) {
                JNIMgr::getInstance()->ReceiveInterMsg(answers[random() % std::size(answers)]);
                harness.frame();
            } else if (pick < 14) {
                // The keys and the buttons beside them. (x is drawn first on its own line:
                // the order of a call's arguments is not fixed, the run must be.)
                const float tx = x(random);
                harness.tap(tx, static_cast<float>(random() % 165));
            } else {
                const float tx = x(random);
                harness.tap(tx, y(random));
            }
            harness.runFor(0.05 * static_cast<double>(random() % 20));
            s = scene();
            if (!s) break;
            ASSERT_GE(AppMgr::sharedAppMgr()->liveCoins, 0) << "step " << step;
            // Give what is running time to end, then a bare board must take letters.
            harness.runFor(2.5);
            s = scene();
            if (!s || s->leaving) continue;
            if (bare(*s)) {
                EXPECT_TRUE(s->inputOpen) << "step " << step;
                EXPECT_TRUE(s->selectionOpen) << "step " << step;
                EXPECT_TRUE(s->pauseGateOpen) << "step " << step;
                EXPECT_FALSE(s->currentClue.empty()) << "step " << step;
                // An enabled advertised-hint button must answer a tap.
                if (s->adHintButton->isEnabled()) {
                    EXPECT_TRUE(s->adHintOpen) << "step " << step;
                }
            }
        }
    }
}

}  // namespace

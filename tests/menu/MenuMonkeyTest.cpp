// Random taps and Back presses all over the menu and its popups, with the Java side answering
// in between: nothing crashes, and whenever the menu is bare its list takes taps again.
#include <random>
#include <string>

#include "engine/runtime/Events.h"
#include "tests/support/MenuFixture.h"

namespace {

using menutest::MenuFixture;
using Popup = LevelScene::Popup;

class MenuMonkey : public MenuFixture {};

TEST_F(MenuMonkey, RandomTouchesLeaveTheGateConsistent) {
    savedProgress(6);
    AppMgr::sharedAppMgr()->rewardAdAvailable = true;
    enter();
    std::mt19937 random(13);
    std::uniform_real_distribution<float> x(0, 720);
    std::uniform_real_distribution<float> y(0, 1280);
    const JNIMgr::Message answers[] = {
        {'y'}, {'x'}, {'p', 1}, {'p', 0}, {'z', 2}, {'w', 0, 0, 0, 50}, {'w', 0, 0, 0, 0}};
    int stagesOpened = 0;
    for (int step = 0; step < 600; ++step) {
        if (play()) {
            // A stage opened: back to the menu and on.
            ++stagesOpened;
            enter();
        }
        LevelScene* scene = menu();
        ASSERT_NE(scene, nullptr) << "step " << step;
        // Its "Yes" would end the game: the confirmation is always left by Back.
        if (scene->popup() == Popup::Exit) {
            harness.pressBack();
            continue;
        }
        const uint32_t pick = random() % 20;
        if (pick == 0) {
            harness.pressBack();
        } else if (pick == 1) {
            JNIMgr::getInstance()->ReceiveInterMsg(answers[random() % std::size(answers)]);
            harness.frame();
        } else {
            harness.tap(x(random), y(random));
        }
        scene = menu();
        if (!scene || lge::Director::getInstance()->isInTransition()) {
            harness.runFor(0.5);
            continue;
        }
        if (scene->popup() == Popup::None) {
            EXPECT_TRUE(scene->listDelegate()->tapsOn()) << "step " << step;
            EXPECT_TRUE(scene->stageList()->isTouchEnabled()) << "step " << step;
        } else {
            EXPECT_FALSE(scene->listDelegate()->tapsOn()) << "step " << step;
        }
    }
    EXPECT_FALSE(lge::Director::getInstance()->isEnded());
    EXPECT_GT(stagesOpened, 0);
}

}  // namespace

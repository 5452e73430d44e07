// The stage list: the looks of its buttons, where it opens, and which touches start a stage.
#include <algorithm>
#include <string>

#include "BoardPlayer.h"
#include "engine/platform/FileUtils.h"
#include "engine/runtime/Events.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "menu/ScrollMenu.h"
#include "tests/support/MenuFixture.h"

namespace {

using menutest::MenuFixture;

// Checks how the stage list is drawn, where it opens and which touches start a stage. The saved
// level drives all of it: stages up to that number are cleared, the next one is playable and
// pulses, and later ones are locked. A test sets the level first and then enters the menu, because
// the list takes its looks and position from the level at that point; loops that enter repeatedly
// also mark each entry as a first one. Touches go through the harness, and a started stage shows
// as a play scene. One test tries ScrollMenu without the list, and the last plays a stage through
// to see the list move on.
std::string pictureOf(const lge::MenuItemSprite* item) {
    const auto* sprite = dynamic_cast<const lge::Sprite*>(item->getNormalImage());
    return sprite ? sprite->getPictureName() : "";
}

class StageList : public MenuFixture {};

TEST_F(StageList, ButtonsShowClearedNextAndLockedByTheLevel) {
    struct Case {
        int level;
        int stage;
        const char* picture;
        const char* font;
        bool pulses;
    };
    // Level 0 has no cleared stage, so stage 1 is the next one. Level 11 covers both sides of the
    // border: 11 is cleared, 12 is next, 13 is locked.
    const Case cases[] = {
        {0, 1, "main/stage_btn_play.webp", "BMFont/numnum1.fnt", true},
        {0, 2, "main/stage_btn_lock.webp", "BMFont/numFont_0.fnt", false},
        {11, 1, "main/stage_btn_clear.webp", "BMFont/numnum3.fnt", false},
        {11, 11, "main/stage_btn_clear.webp", "BMFont/numnum3.fnt", false},
        {11, 12, "main/stage_btn_play.webp", "BMFont/numnum1.fnt", true},
        {11, 13, "main/stage_btn_lock.webp", "BMFont/numFont_0.fnt", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + ", stage " + std::to_string(c.stage));
        savedProgress(c.level);
        AppMgr::sharedAppMgr()->firstMenuEntry = true;
        enter();
        const lge::MenuItemSprite* button = stageButton(c.stage);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(pictureOf(button), c.picture);
        const auto* number =
            dynamic_cast<const lge::Label*>(button->getChildByTag(ListItemDelegate::kNumberTag));
        ASSERT_NE(number, nullptr);
        EXPECT_EQ(number->getString(), std::to_string(c.stage));
        EXPECT_EQ(number->getBMFontFilePath(), c.font);
        // The button and its number pulse with separate actions, so both must run on the next
        // stage and neither on the others.
        EXPECT_EQ(button->getNumberOfRunningActions() > 0, c.pulses);
        EXPECT_EQ(number->getNumberOfRunningActions() > 0, c.pulses);
    }
}

// Four-digit numbers in the shipped fonts are wider than the buttons' faces: they are shrunk
// to fit, pulsing included; short ones keep their size. (The fixture's stand-in font is far
// narrower, so the list is drawn once more from the shipped pictures and fonts.)
TEST_F(StageList, EveryNumberStaysOnItsButton) {
    lge::FileUtils& files = lge::FileUtils::getInstance();
    const std::string fixtureRoot = files.getDataRoot();
    // The shipped folder is in force just while the list rebuilds its buttons. The fixture's
    // folder is put back at once, so whatever loads later still finds the fixture's files.
    const auto drawShipped = [&] {
        files.setDataRoot(std::string(LG_SOURCE_DIR) + "/assets");
        menu()->stageList()->reloadData();
        files.setDataRoot(fixtureRoot);
    };
    // The button is looked up on each call, because redrawing the list may replace the buttons and
    // their numbers.
    const auto numberOf = [&](int stage) {
        return dynamic_cast<const lge::Label*>(
            stageButton(stage)->getChildByTag(ListItemDelegate::kNumberTag));
    };
    struct Case {
        int stage;
        float face;  // the picture's width at the number's height
    };
    savedProgress(2588);
    enter();
    drawShipped();
    // The three stages are a cleared, a next and a locked one, and each picture has a face of its
    // own width. The label's width times its scale is the width as drawn.
    for (const Case& c : {Case{2588, 123}, Case{2589, 121}, Case{2590, 91}}) {
        SCOPED_TRACE(c.stage);
        const lge::Label* number = numberOf(c.stage);
        ASSERT_NE(number, nullptr);
        EXPECT_LE(number->getContentSize().width * number->getScaleX(), c.face);
    }
    // The pulse of the next stage grows from the fitted size, not from the full one.
    const lge::Label* next = numberOf(2589);
    float widest = 0;
    // The scale changes while the number pulses, so the widest of 150 frames is kept. A single
    // reading could miss the peak.
    for (int f = 0; f < 150; ++f) {
        harness.frame();
        widest = std::max(widest, next->getContentSize().width * next->getScaleX());
    }
    EXPECT_LE(widest, 121.0f);

    savedProgress(5);
    enter();
    drawShipped();
    for (const int stage : {5, 6, 7}) {
        SCOPED_TRACE(stage);
        const lge::Label* number = numberOf(stage);
        ASSERT_NE(number, nullptr);
        EXPECT_FLOAT_EQ(number->getPositionX(), 70.0f);
        // A pulsing number's scale depends on the frame in which it is read, so full size is asked
        // of the two still ones.
        if (stage != 6) {  // 6 pulses
            EXPECT_FLOAT_EQ(number->getScaleX(), 1.0f);
        }
    }
}

TEST_F(StageList, ExactlyOneButtonInViewPulses) {
    savedProgress(11);
    enter();
    int pulsing = 0;
    for (int stage = 1; stage <= 40; ++stage) {
        // The range reaches beyond the rows in view, and a stage without a button at the moment
        // gives null and is skipped.
        const lge::MenuItemSprite* button = stageButton(stage);
        if (button && button->getNumberOfRunningActions() > 0) ++pulsing;
    }
    EXPECT_EQ(pulsing, 1);
}

TEST_F(StageList, OpensOnTheRowOfTheNextStageWithinItsLimits) {
    // These are the offsets before the list's limits apply. They fit 320 less 160 for every four
    // stages: stage 12 is three rows on, 320 - 480 = -160, and stage 40 is ten rows on, 320 - 1600
    // = -1280.
    EXPECT_EQ(LevelScene::openingOffsetFor(0, 0, true), 320);
    EXPECT_EQ(LevelScene::openingOffsetFor(11, 0, true), -160);
    EXPECT_EQ(LevelScene::openingOffsetFor(11, 40, false), -1280);
    struct Case {
        int level;
        float offset;  // after the limits of the list
    };
    // Level 0 asks for 320 and is held at 0, level 11 lies within the limits and keeps its -160,
    // and level 2999 is held at the far end of the list.
    for (const Case& c : {Case{0, 0}, Case{11, -160}, Case{2999, -119141}}) {
        SCOPED_TRACE(c.level);
        savedProgress(c.level);
        AppMgr::sharedAppMgr()->firstMenuEntry = true;
        enter();
        EXPECT_EQ(menu()->stageList()->getContentOffset().y, c.offset);
        // What the player is to play next is in sight.
        const int next = c.level + 1 > LevelScene::kStageCount ? c.level : c.level + 1;
        const lge::MenuItemSprite* button = stageButton(next);
        ASSERT_NE(button, nullptr);
        // A button can exist outside the visible part, so its centre is converted to the list's
        // own coordinates and compared with the list's height.
        const lge::Vec2 at = menu()->stageList()->convertToNodeSpace(centreOf(button));
        EXPECT_GE(at.y, 0);
        EXPECT_LE(at.y, LevelScene::kListHeight);
    }
}

TEST_F(StageList, ATapOnAnUnlockedStageOpensThatStage) {
    // With level 4 saved, 5 is the next stage and 2 is already cleared, so replaying an earlier
    // stage is covered too.
    for (const int stage : {5, 2}) {
        SCOPED_TRACE(stage);
        savedProgress(4);
        AppMgr::sharedAppMgr()->firstMenuEntry = true;
        enter();
        harness.tap(centreOf(stageButton(stage)));
        ASSERT_TRUE(reachPlay());
        EXPECT_EQ(play()->stageNumber, stage);
        EXPECT_EQ(AppMgr::sharedAppMgr()->stageToPlay, stage);
        // Opening a stage ends the first-menu state, so the next menu counts as a return within
        // the same run.
        EXPECT_FALSE(AppMgr::sharedAppMgr()->firstMenuEntry);
    }
}

TEST_F(StageList, ALockedStageOrAClosedListStartsNothing) {
    savedProgress(4);
    enter();
    harness.tap(centreOf(stageButton(6)));
    harness.runFor(0.5);
    EXPECT_EQ(play(), nullptr);
    EXPECT_FALSE(lge::Director::getInstance()->isInTransition());

    // The same tap on the open stage while a popup covers the list.
    menu()->showPopup(LevelScene::Popup::Exit);
    // Stage 5 is unlocked at this level, so the popup is the one thing that can stop this tap.
    harness.tap(centreOf(stageButton(5)));
    harness.runFor(0.5);
    EXPECT_EQ(play(), nullptr);

    // And while the menu waits for its words.
    menu()->showPopup(LevelScene::Popup::None);
    // The popup was closed first, which leaves the missing words as the one reason for the list to
    // refuse.
    AppMgr::sharedAppMgr()->menuReady = false;
    harness.tap(centreOf(stageButton(5)));
    harness.runFor(0.5);
    EXPECT_EQ(play(), nullptr);
}

TEST_F(StageList, ADragBeyondThirtyPointsScrollsInsteadOfStarting) {
    struct Case {
        float dx;
        float dy;
        bool starts;
    };
    // Each axis is measured by itself: (30, 30) is over 42 points long and still starts the stage,
    // while 31 along one axis does not. Exactly 30 counts as a tap.
    const Case cases[] = {{31, 0, false},  {-31, 0, false}, {0, 31, false},
                          {0, -31, false}, {30, 30, true},  {-30, -30, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.dx) + "," + std::to_string(c.dy));
        savedProgress(4);
        AppMgr::sharedAppMgr()->firstMenuEntry = true;
        enter();
        const lge::Vec2 from = centreOf(stageButton(5));
        harness.drag(from, from + lge::Vec2(c.dx, c.dy), 6);
        harness.runFor(0.5);
        EXPECT_EQ(play() != nullptr, c.starts);
    }
}

TEST_F(StageList, AVerticalDragScrollsTheList) {
    // A higher level opens the list well below its upper limit of 0, which leaves it room to
    // follow the drag.
    savedProgress(40);
    enter();
    const float before = menu()->stageList()->getContentOffset().y;
    harness.drag({360, 300}, {360, 700}, 8);
    // The finger moves 400 points, and the check asks for more than 300 rather than for the full
    // distance.
    EXPECT_GT(menu()->stageList()->getContentOffset().y, before + 300);
    EXPECT_EQ(play(), nullptr);
}

TEST_F(StageList, ASecondTapDuringTheFadeStartsNoOtherStage) {
    savedProgress(4);
    enter();
    // Both places are worked out before the first tap, while the menu is sure to be there. Stage 4
    // is unlocked as well, so the second tap would start it if it were not ignored.
    const lge::Vec2 five = centreOf(stageButton(5));
    const lge::Vec2 four = centreOf(stageButton(4));
    harness.tap(five);
    harness.tap(four);
    ASSERT_TRUE(reachPlay());
    EXPECT_EQ(play()->stageNumber, 5);
}

// The menu's own touch rules, on a bare menu of two items.
TEST(ScrollMenuTouches, OnlyTouchesInsideTheBandActivate) {
    lgtest::SceneHarness harness;
    struct Case {
        float y;
        bool activates;
    };
    // The pairs 1030 and 1020, and 150 and 140, close in on the two edges of the band from either
    // side.
    for (const Case& c : {Case{1030, false}, Case{1020, true}, Case{150, true}, Case{140, false},
                          Case{600, true}}) {
        SCOPED_TRACE(c.y);
        int activated = 0;
        lge::Scene* scene = lge::Scene::create();
        lge::MenuItem* item = lge::MenuItem::create([&](lge::Ref*) { ++activated; });
        item->setContentSize({100, 100});
        item->setPosition(360, c.y);
        ScrollMenu* menu = ScrollMenu::createWithItem(item);
        // With the menu at the origin, the item's position is also the point tapped. The tap
        // therefore hits the item's centre in each case, and only its height can decide the
        // result.
        menu->setPosition(0, 0);
        scene->addChild(menu);
        lge::Director::getInstance()->replaceScene(scene);
        harness.frame();
        harness.tap(360, c.y);
        EXPECT_EQ(activated, c.activates ? 1 : 0);
    }
}

// From the menu into the stage and back: the cleared stage turns green, the next one pulses.
TEST_F(StageList, ClearingTheTappedStageMovesThePulseOn) {
    savedProgress(4);
    enter();
    harness.tap(centreOf(stageButton(5)));
    ASSERT_TRUE(reachPlay());
    PlayScene* scene = play();
    // The player knows nothing of the harness. It taps and waits through these two callbacks.
    BoardPlayer player(
        BoardPlayer::Driver{[&](const lge::Vec2& p) { harness.tap(p); },
                            [&](const std::function<bool()>& condition, double seconds) {
                                harness.runUntil(condition, seconds);
                            }});
    std::string why;
    ASSERT_TRUE(harness.runUntil(
        [&] {
            // The player acts again and again until the stage is cleared, and then leaves the
            // board alone. If two minutes are not enough, its last reason is printed.
            if (!scene->cleared) player.act(scene, why);
            return scene->cleared;
        },
        120))
        << why;
    ASSERT_TRUE(harness.runUntil([&] { return harness.findVisibleByName("ResultMenu"); }, 5));
    harness.runFor(1.0);
    tapNamed("ResultMenu");
    // The menu may already be there during the fade, so the end of the transition is awaited
    // before its buttons are read.
    ASSERT_TRUE(harness.runUntil(
        [&] { return menu() && !lge::Director::getInstance()->isInTransition(); }, 3));
    // Clearing stage 5 raises the level from 4 to 5, which turns that button to cleared and makes
    // 6 the next stage.
    EXPECT_EQ(AppMgr::sharedAppMgr()->liveLevel, 5);
    EXPECT_EQ(pictureOf(stageButton(5)), "main/stage_btn_clear.webp");
    EXPECT_EQ(pictureOf(stageButton(6)), "main/stage_btn_play.webp");
    EXPECT_GT(stageButton(6)->getNumberOfRunningActions(), 0u);
}

}  // namespace

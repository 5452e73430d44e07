// The more-games screen: what it shows from a ready catalogue, and where its buttons lead.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "app/IntroScene.h"
#include "app/OpenScene.h"
#include "app/ServerSettings.h"
#include "bridge/JNIMgr.h"
#include "data/AppMgr.h"
#include "engine/platform/InProcessHost.h"
#include "engine/platform/Jni.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Scene.h"
#include "menu/LevelScene.h"
#include "promo/MoreManager.h"
#include "promo/MoreScene.h"
#include "tests/support/ContentServer.h"
#include "tests/support/SceneHarness.h"

namespace {

using lgtest::ContentServer;

// Each test starts from a finished download of thirteen games, so the screen is built from a ready
// catalogue. Calls to the Java side go to an in-process host, which records them for requests() to
// count.
class MoreScreen : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(server.started());
        ServerSettings::setContentServer(server.base());
        host = std::make_shared<lge::InProcessHost>();
        lge::Jni::setBackend(host);
        server.putMoreGames("com.zentaro.tavn", "word", ContentServer::games(13), "\"RATE\":100,");
        // Marks game 2 as installed before the chain starts, so its icon carries the mark when the
        // screen is built.
        MoreManager::getInstance()->setPackagename("com.maker.game2");
        MoreManager::getInstance()->connect_cdn(ZENT_OS_AOS, ZENT_IMGTYPE_WEBP, screenType,
                                                "com.zentaro.tavn", "KR", "", false);
        ASSERT_TRUE(lgtest::pumpUntilQuiet(harness));
        ASSERT_TRUE(MoreManager::getInstance()->catalogueReady);
    }
    // Sets the language before the scene is created, because the pictures are chosen by it. The
    // result is null when the first child of the running scene is not a MoreScene.
    MoreScene* show(int language) {
        AppMgr::sharedAppMgr()->uiLanguage = language;
        lge::Director::getInstance()->runWithScene(MoreScene::createScene());
        harness.frame();
        return dynamic_cast<MoreScene*>(harness.scene()->getChildren()[0]);
    }
    // The message id is the first argument of each call. The count covers all calls since SetUp,
    // when the host was new, not just those since the last tap.
    int requests(int id) {
        int count = 0;
        for (const lge::JniCall& call : host->callsTo(JNIMgr::kJavaClass, JNIMgr::kJavaMethod))
            if (!call.args.empty() && call.args[0].asInt() == id) ++count;
        return count;
    }
    int countNamed(const std::string& name) {
        return static_cast<int>(
            harness.findAll([&](const lge::Node* node) { return node->getName() == name; }).size());
    }

    // Read by SetUp when it connects, so a derived fixture has to change it before calling the
    // base SetUp.
    ZENT_SCREEN screenType = ZENT_SCREEN_ROW;
    lgtest::SceneHarness harness{std::string(LG_SOURCE_DIR) + "/assets"};
    ContentServer server;
    std::shared_ptr<lge::InProcessHost> host;
};

TEST_F(MoreScreen, ShowsTwelveGamesAndMarksTheInstalledOne) {
    MoreScene* screen = show(1);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->shownIcons, 12);
    EXPECT_EQ(countNamed("MoreFrame"), 12);
    int installed = 0;
    // Each icon's node is named after its app id, which is how a listed game is found on the
    // screen.
    for (const _IconInfo& icon : screen->iconList) {
        lge::Node* item = harness.findVisibleByName(icon.appId);
        ASSERT_NE(item, nullptr) << icon.appId;
        if (icon.appId == "com.maker.game2") {
            ++installed;
            EXPECT_EQ(item->getOpacity(), MoreScene::kInstalledOpacity);
        }
    }
    // Game 2 may be the one of thirteen left out.
    EXPECT_EQ(countNamed("MoreInstalled"), installed);
    // English: no overlays.
    EXPECT_EQ(countNamed("MoreOverlay"), 0);
    EXPECT_EQ(countNamed("MoreTitle"), 0);
}

// show() runs twice here, and the counts stay at 1 and 12 because they cover only the screen now
// running, not the one before it.
TEST_F(MoreScreen, KoreanAndJapaneseScreensHaveTheirOwnPictures) {
    for (int language : {AppMgr::kKoreanLanguageId, AppMgr::kJapaneseLanguageId}) {
        SCOPED_TRACE(language);
        MoreScene* screen = show(language);
        EXPECT_EQ(countNamed("MoreTitle"), 1);
        // Every icon gets an overlay: installed or not.
        EXPECT_EQ(countNamed("MoreOverlay"), 12);
        EXPECT_EQ(screen->shownIcons, 12);
    }
}

TEST_F(MoreScreen, AnIconOpensItsStorePageAndMoreTheJavaSidesPage) {
    MoreScene* screen = show(1);
    // Which game sits in slot 4 depends on the draw, so the id is read from the screen and not
    // written out.
    const std::string game = screen->iconList[4].appId;
    harness.tapNode(harness.findVisibleByName(game));
    // Has to be an ASSERT: back() on an empty list of calls would be undefined. The store page is
    // asked for with the review message, whose second argument is the game's id.
    ASSERT_EQ(requests(JNIMgr::kIdReview), 1);
    EXPECT_EQ(host->callsTo(JNIMgr::kJavaClass, JNIMgr::kJavaMethod).back().args.at(1).asString(),
              game);
    harness.tapNode(harness.findVisibleByName("MoreMore"));
    EXPECT_EQ(requests(JNIMgr::kIdMoreGame), 1);
}

// titleFinished alone decides where leaving leads, whichever way is used: false gives the title,
// true the menu. Back is tried with both values, each button with one.
TEST_F(MoreScreen, LeavingGoesToTheTitleFirstAndToTheMenuLater) {
    const struct {
        const char* how;
        bool titleFinished;
    } cases[] = {{"MoreStart", false}, {"MoreClose", true}, {"Back", false}, {"Back", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.how) + (c.titleFinished ? " after the title" : ""));
        AppMgr::sharedAppMgr()->titleFinished = c.titleFinished;
        show(1);
        if (std::string(c.how) == "Back") {
            harness.pressBack();
        } else {
            harness.tapNode(harness.findVisibleByName(c.how));
        }
        // Gives the scene change time to end, so that the first child belongs to the new scene.
        harness.runFor(0.5);
        lge::Node* layer = harness.scene()->getChildren().at(0);
        if (c.titleFinished) {
            EXPECT_EQ(layer->getName(), LevelScene::kSceneName);
        } else {
            EXPECT_NE(dynamic_cast<OpenScene*>(layer), nullptr);
        }
    }
}

class MoreColumnScreen : public MoreScreen {
  protected:
    void SetUp() override {
        // The base SetUp connects with this value, so setting it afterwards would leave the rows
        // layout in place.
        screenType = ZENT_SCREEN_COL;
        MoreScreen::SetUp();
    }
};

TEST_F(MoreColumnScreen, LaysOutThreeColumnsOfFourRows) {
    show(1);
    // Twelve frames in a full grid share 3 distinct x and 4 distinct y values. The sets compare
    // floats exactly, so frames of one column must get the very same x.
    std::set<float> columns;
    std::set<float> rows;
    for (lge::Node* frame :
         harness.findAll([](const lge::Node* node) { return node->getName() == "MoreFrame"; })) {
        columns.insert(frame->getPositionX());
        rows.insert(frame->getPositionY());
    }
    EXPECT_EQ(columns.size(), 3u);
    EXPECT_EQ(rows.size(), 4u);
}

}  // namespace

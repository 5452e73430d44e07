// The main menu's ways into the consent dialog and the more-games screen.
#include <gtest/gtest.h>

#include <string>

#include "app/ServerSettings.h"
#include "consent/GdprManager.h"
#include "consent/GdprPopup.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserSettings.h"
#include "promo/MoreManager.h"
#include "promo/MoreScene.h"
#include "tests/support/ContentServer.h"
#include "tests/support/MenuFixture.h"

namespace {

using lgtest::ContentServer;

class MenuWays : public menutest::MenuFixture {
  protected:
    void SetUp() override {
        // The shipped pictures: the dialog is tapped where its buttons are drawn.
        lge::FileUtils::getInstance().setDataRoot(std::string(LG_SOURCE_DIR) + "/assets/");
        MenuFixture::SetUp();
        savedProgress(5);
    }
    // Downloads a catalogue of `games` from a local content server.
    void catalogue(int games) {
        ServerSettings::setContentServer(server.base());
        server.putMoreGames("com.zentaro.tavn", "word", ContentServer::games(games), "\"RATE\":0,");
        MoreManager::getInstance()->connect_cdn(ZENT_OS_AOS, ZENT_IMGTYPE_WEBP, ZENT_SCREEN_COL,
                                                "com.zentaro.tavn", "KR", "", false);
        ASSERT_TRUE(lgtest::pumpUntilQuiet(harness));
        // The splash has had its first, random question.
        MoreManager::getInstance()->isMoreViewOk();
    }
    MoreScene* moreScreen() { return layerOf<MoreScene>(); }

    ContentServer server;
};

TEST_F(MenuWays, TheGdprEntryOpensTheReviewDialogOverTheOptions) {
    LevelScene::gdprOpener() = &GdprPopup::openReview;
    GdprManager::getInstance()->setAgree();
    LevelScene* scene = enter();
    tapNamed("Options");
    harness.runFor(0.5);
    tapNamed("GdprEntry");
    harness.frame();
    EXPECT_EQ(scene->popup(), LevelScene::Popup::Consent);
    ASSERT_NE(harness.findVisibleByName("GdprAgreeB"), nullptr);
    ASSERT_NE(harness.findVisibleByName("GdprDisagree"), nullptr);

    // Withdrawing asks first; "no" on that notice closes the dialog with nothing changed.
    tapNamed("GdprDisagree");
    harness.frame();
    tapNamed("GdprNo");
    harness.frame();
    EXPECT_EQ(harness.findByName("GdprPopup"), nullptr);
    EXPECT_EQ(scene->popup(), LevelScene::Popup::Options);
    EXPECT_TRUE(lge::UserSettings::getInstance().getBoolForKey(GdprManager::kAgreeKey));
}

TEST_F(MenuWays, TheMoreGamesButtonShowsTheScreenWhenTheCatalogueIsReady) {
    catalogue(13);
    ASSERT_TRUE(MoreManager::getInstance()->catalogueReady);
    enter();
    tapNamed("MoreGames");
    ASSERT_TRUE(harness.runUntil(
        [&] { return moreScreen() && !lge::Director::getInstance()->isInTransition(); }, 2.0));
    EXPECT_EQ(moreScreen()->shownIcons, 12);
    EXPECT_TRUE(requests(JNIMgr::kIdMoreGame).empty());
}

TEST_F(MenuWays, WithoutACatalogueTheButtonAsksTheJavaSide) {
    catalogue(11);
    ASSERT_FALSE(MoreManager::getInstance()->catalogueReady);
    enter();
    tapNamed("MoreGames");
    harness.runFor(0.5);
    EXPECT_EQ(moreScreen(), nullptr);
    EXPECT_EQ(requests(JNIMgr::kIdMoreGame).size(), 1u);
}

}  // namespace

// The options panel and the puzzle-language list.
#include <memory>
#include <string>

#include "consent/GdprManager.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/RecordingAudioBackend.h"
#include "engine/ui/Button.h"
#include "engine/ui/Sprite.h"
#include "tests/support/MenuFixture.h"

namespace {

using menutest::MenuFixture;
using Popup = LevelScene::Popup;

// Drives the options panel and the puzzle-language list as a player would, by tapping nodes by
// name on a running menu. Each test saves some progress and enters the menu first, since the taps
// need a live scene. Results are then read from the scene's popup state, the picture names, the
// requests recorded for the Java side, and the saved in-game file. AppMgr, GdprManager and the
// consent opener are shared objects that the tests also set directly, to put the menu into states
// that taps alone would not reach.
class MenuOptions : public MenuFixture {
  protected:
    // A missing node, a node that is no button and a button without a normal picture give
    // "(none)", so a comparison fails with readable text instead of a null access.
    std::string pictureOf(const char* name) const {
        const auto* button = dynamic_cast<const lge::Button*>(harness.findByName(name));
        return button && button->getRendererNormal() ? button->getRendererNormal()->getPictureName()
                                                     : "(none)";
    }
    std::string ingame() const { return lgtest::readFile(harness.writablePath() + "ingame.json"); }
};

TEST_F(MenuOptions, TheSocialLinkTakesTurnsStartingWithTheVideoSite) {
    savedProgress(3);
    enter();
    // The third round shows that the turns wrap round: video, Facebook, video. That makes the two
    // video requests and one Facebook request counted at the end.
    const char* expected[] = {"main/side/slide_youtube.webp", "main/side/slide_facebook.webp",
                              "main/side/slide_youtube.webp"};
    for (const char* picture : expected) {
        tapNamed("Options");
        EXPECT_EQ(pictureOf("Social"), picture);
        tapNamed("Social");
        tapNamed("OptionsClose");
    }
    EXPECT_EQ(requests(JNIMgr::kIdYoutube).size(), 2u);
    EXPECT_EQ(requests(JNIMgr::kIdFacebook).size(), 1u);
}

TEST_F(MenuOptions, TheEntriesAskTheJavaSide) {
    savedProgress(3);
    enter();
    tapNamed("Options");
    struct Case {
        const char* entry;
        int id;
    };
    for (const Case& c :
         {Case{"HelpEntry", JNIMgr::kIdHelp}, Case{"ShareEntry", JNIMgr::kIdShare},
          Case{"WikiEntry", JNIMgr::kIdWiki}, Case{"ReviewEntry", JNIMgr::kIdReview}}) {
        // Forgetting earlier calls keeps one entry's request from passing for the next one's. It
        // also leaves the review entry's calls as the last recorded, which the store check after
        // the loop reads.
        host->clearCalls();
        tapNamed(c.entry);
        bool sent = false;
        for (const lge::JniCall& call : host->calls())
            sent = sent || (!call.args.empty() && call.args[0].asInt(-1) == c.id);
        EXPECT_TRUE(sent) << c.entry;
    }
    // The review entry names the game's own store page.
    EXPECT_EQ(host->calls().back().args[1].asString(), JNIMgr::kStoreId);
}

TEST_F(MenuOptions, TheSwitchesFlipTheSoundAndAreSavedAtOnce) {
    // The backend is installed before the menu is entered, because the music is expected to be
    // playing as soon as the menu is up.
    auto audio = std::make_shared<lge::RecordingAudioBackend>();
    lge::AudioEngine::getInstance().setBackend(audio);
    savedProgress(3);
    enter();
    ASSERT_TRUE(audio->isMusicPlaying());
    tapNamed("Options");
    tapNamed("MusicSwitch");
    EXPECT_FALSE(AppMgr::sharedAppMgr()->musicOn);
    EXPECT_FALSE(audio->isMusicPlaying());
    // The file is read while the panel is still open, so a save put off until closing would fail
    // here.
    EXPECT_NE(ingame().find("\"bgm\":false"), std::string::npos) << ingame();
    tapNamed("EffectSwitch");
    EXPECT_FALSE(AppMgr::sharedAppMgr()->effectsOn);
    EXPECT_NE(ingame().find("\"effect\":false"), std::string::npos) << ingame();
    tapNamed("MusicSwitch");
    EXPECT_TRUE(audio->isMusicPlaying());
    EXPECT_NE(ingame().find("\"bgm\":true"), std::string::npos);

    // A press while the menu waits for its words changes nothing, not even the picture.
    AppMgr::sharedAppMgr()->menuReady = false;
    auto* toggle = dynamic_cast<lge::MenuItemToggle*>(harness.findByName("MusicSwitch"));
    ASSERT_NE(toggle, nullptr);
    // Checking the sound flag alone would miss a switch whose picture flipped while the music
    // stayed on, so the shown index is compared too.
    const size_t shown = toggle->getSelectedIndex();
    harness.tapNode(toggle);
    EXPECT_TRUE(AppMgr::sharedAppMgr()->musicOn);
    EXPECT_EQ(toggle->getSelectedIndex(), shown);
}

TEST_F(MenuOptions, TheGdprEntryShowsOnlyWhileConsentAppliesAndPausesThePanel) {
    savedProgress(3);
    LevelScene* scene = enter();
    tapNamed("Options");
    harness.frame();
    EXPECT_EQ(harness.findByName("GdprEntry"), nullptr);
    tapNamed("OptionsClose");

    std::function<void()> closePopup;
    int opened = 0;
    LevelScene::gdprOpener() = [&](lge::Node* panel, std::function<void()> onClosed) {
        EXPECT_NE(panel, nullptr);
        ++opened;
        closePopup = std::move(onClosed);
    };
    GdprManager::getInstance()->consentActive = true;
    // The entry keeps the one picture it has in every interface language.
    AppMgr::sharedAppMgr()->uiLanguage = AppMgr::kJapaneseLanguageId;
    tapNamed("Options");
    harness.frame();
    EXPECT_EQ(pictureOf("LanguageEntry"), "main/side/ja/slide_langauge.webp");
    EXPECT_EQ(pictureOf("GdprEntry"), "main/side/ko/slide_gdpr.webp");
    AppMgr::sharedAppMgr()->uiLanguage = StageSolver::kEnglishLanguageId;

    harness.tapNode(harness.findByName("GdprEntry"));
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(scene->popup(), Popup::Consent);
    harness.pressBack();  // the consent popup answers its own keys
    EXPECT_EQ(scene->popup(), Popup::Consent);
    // Closing leads back to the options panel, not to the bare menu.
    closePopup();
    EXPECT_EQ(scene->popup(), Popup::Options);
    // The opener is static and its lambda refers to locals of this test, so it must be cleared
    // before they go out of scope.
    LevelScene::gdprOpener() = nullptr;
}

TEST_F(MenuOptions, ChoosingTheLanguageInUseMovesTheCursorOnly) {
    savedProgress(3);
    LevelScene* scene = enter();
    tapNamed("Options");
    tapNamed("LanguageEntry");
    ASSERT_EQ(scene->popup(), Popup::Language);
    const lge::Node* english = harness.findByName("Language1");
    EXPECT_EQ(scene->languageCursor->getPosition(), english->getPosition());
    harness.tapNode(english);
    // The wait gives a loading overlay time to appear, so its absence means that no load was
    // started.
    harness.runFor(0.3);
    EXPECT_EQ(harness.findByName("LoadingOverlay"), nullptr);
    EXPECT_TRUE(AppMgr::sharedAppMgr()->menuReady);
    EXPECT_EQ(AppMgr::sharedAppMgr()->languageIndex, 1);
}

TEST_F(MenuOptions, FrenchWordsAreLoadedAndTheNextStageComesFromTheFrenchFolder) {
    savedProgress(4);
    LevelScene* scene = enter();
    tapNamed("Options");
    tapNamed("LanguageEntry");
    tapNamed("Language3");
    AppMgr* app = AppMgr::sharedAppMgr();
    EXPECT_EQ(app->languageIndex, 3);
    EXPECT_FALSE(app->menuReady);
    // The other languages are locked during a load, so a second choice cannot start while the
    // first is running.
    const auto* german = dynamic_cast<lge::Button*>(harness.findByName("Language0"));
    EXPECT_FALSE(german->isEnabled());
    EXPECT_EQ(scene->languageCursor->getPosition(), harness.findByName("Language3")->getPosition());

    // The overlay is awaited before the words. Without this step the later check that it is gone
    // would also pass if it had never been shown.
    ASSERT_TRUE(harness.runUntil([&] { return harness.findByName("LoadingOverlay"); }, 0.5));
    ASSERT_TRUE(harness.runUntil([&] { return app->menuReady; }, 10));
    // The menu gets one frame after the words are ready to take the overlay down.
    harness.frame();
    EXPECT_EQ(harness.findByName("LoadingOverlay"), nullptr);
    EXPECT_TRUE(scene->loadSucceeded);
    // This is the pointer taken before the load, so the list must keep its buttons rather than
    // rebuild them.
    EXPECT_TRUE(german->isEnabled());
    // The interface keeps its language; only the puzzle changed.
    EXPECT_EQ(app->uiLanguage, 1);

    // The list remembers its cursor.
    tapNamed("LanguageClose");
    tapNamed("LanguageEntry");
    EXPECT_EQ(scene->languageCursor->getPosition(), harness.findByName("Language3")->getPosition());
    // The first Back leaves the language list for the options, the second leaves the options for
    // the bare menu.
    harness.pressBack();
    harness.pressBack();
    ASSERT_EQ(scene->popup(), Popup::None);

    harness.tap(centreOf(stageButton(5)));
    ASSERT_TRUE(reachPlay());
    const std::vector<MapData>& words = app->getStageSolver()->stageData().words;
    ASSERT_EQ(words.size(), 2u);
    EXPECT_EQ(words[0].wordKey, 201);
    EXPECT_EQ(play()->currentClue, "Animal qui miaule");
}

}  // namespace

// The agreement screen, the GDPR dialog and the start-up order, played by touch.
#include <gtest/gtest.h>

#include <string>

#include "app/AppDelegate.h"
#include "app/IntroScene.h"
#include "consent/AgreeLayer.h"
#include "consent/AgreeManager.h"
#include "consent/GdprManager.h"
#include "consent/GdprPopup.h"
#include "consent/GdprScene.h"
#include "data/AppMgr.h"
#include "engine/platform/SpriteFrameCache.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/MenuItem.h"
#include "menu/LevelScene.h"
#include "tests/consent/ConsentFixture.h"

namespace {

// The name of the first layer of the scene on screen ("" when none).
std::string screen(lgtest::SceneHarness& harness) {
    lge::Scene* scene = harness.scene();
    // A scene without children gives the same empty name as no scene at all, so a failed
    // comparison shows an empty string instead of the test crashing on getChildren()[0].
    if (!scene || scene->getChildren().empty()) return {};
    lge::Node* layer = scene->getChildren()[0];
    // The splash is recognised by its type and reported under a fixed name; other layers report
    // the name set on their node. Only the first child is looked at, so a popup added to the scene
    // later does not change the answer.
    if (dynamic_cast<IntroScene*>(layer)) return "IntroScene";
    return layer->getName();
}

// dynamic_cast gives null both for a null node and for a node that is not a menu item, so either
// one counts as disabled.
bool isEnabled(lge::Node* node) {
    auto* item = dynamic_cast<lge::MenuItem*>(node);
    return item && item->isEnabled();
}

// Puts the agreement screen up directly through the Director, without a launch, so each test
// decides for itself which managers are asked beforehand. The fixture's defaults, language "ko"
// and country "KR", hold unless a test changes them.
class AgreeScreen : public lgtest::ConsentFixture {
  protected:
    // The frame after runWithScene comes before any lookup by name, so the tests search the
    // agreement scene and not whatever was there before it.
    void show() {
        lge::Director::getInstance()->runWithScene(AgreeLayer::createScene());
        harness.frame();
    }
    // Looks for a visible node, so a row or button that exists but is hidden fails here. A failed
    // ASSERT leaves only this helper; the calling test goes on with its next line.
    void tap(const char* name) {
        lge::Node* node = harness.findVisibleByName(name);
        ASSERT_NE(node, nullptr) << name;
        harness.tapNode(node);
    }
    // The check mark is looked up whether or not it is visible, and then its visibility through
    // the tree decides. A mark that is missing altogether reads as unchecked.
    bool checked(const char* name) {
        lge::Node* check = harness.findByName(name);
        return check && check->isVisibleInTree();
    }
};

// Each row of the table names a tap and the state of both check marks after it. The rows build on
// one another: the third tap takes the service mark away while privacy stays checked, so OK must
// go back to disabled, and the fourth brings both back.
TEST_F(AgreeScreen, OkIsEnabledOnlyWhileBothRowsAreChecked) {
    show();
    lge::Node* ok = harness.findByName("AgreeOk");
    ASSERT_NE(ok, nullptr);
    const struct {
        const char* tap;
        bool service;
        bool privacy;
    } steps[] = {{"AgreeServiceTap", true, false},
                 {"AgreePrivacyTap", true, true},
                 {"AgreeServiceTap", false, true},
                 {"AgreeServiceTap", true, true},
                 {"AgreePrivacyTap", true, false}};
    // The starting state is checked before the first tap, because the table only describes what
    // holds after one.
    EXPECT_FALSE(isEnabled(ok));
    for (const auto& step : steps) {
        tap(step.tap);
        EXPECT_EQ(checked("AgreeServiceCheck"), step.service) << step.tap;
        EXPECT_EQ(checked("AgreePrivacyCheck"), step.privacy) << step.tap;
        // OK is expected to follow the two marks in both directions. The table ends with privacy
        // unchecked, which leaves OK disabled for the tap that follows the loop.
        EXPECT_EQ(isEnabled(ok), step.service && step.privacy) << step.tap;
    }
    // A tap on the disabled OK records nothing.
    tap("AgreeOk");
    // A scene change caused by the tap would need a frame to show, so one is run before the screen
    // is read.
    harness.frame();
    EXPECT_EQ(screen(harness), "AgreeLayer");
    EXPECT_FALSE(settings().hasKey(AgreeManager::kPolicyVerKey));
}

// The policy site is set before the screen is shown and the links are tapped, and both page
// addresses must start with it. The Java side only records the pages, so nothing is really opened.
TEST_F(AgreeScreen, TheLinksOpenTheirPages) {
    ServerSettings::setPolicySite("http://127.0.0.1:9/");
    // The answer is not needed here. The manager is asked before the screen appears, the same
    // order as in the test of the OK button.
    AgreeManager::getInstance()->is_AgreeSceneView();
    show();
    tap("AgreeServiceLink");
    tap("AgreePrivacyLink");
    const auto calls = host->callsTo(kAgreeClass, "agm_openUrl");
    // This has to be fatal, because the next lines index both calls. The calls are kept in the
    // order of the taps: terms first, personal data second.
    ASSERT_EQ(calls.size(), 2u);
    // rfind with position 0 can match only at the very start, so a result of 0 means "begins
    // with". What follows "game=" is left open.
    EXPECT_EQ(calls[0].args.at(0).asString().rfind("http://127.0.0.1:9/terms?game=", 0), 0u);
    EXPECT_EQ(calls[1].args.at(0).asString().rfind("http://127.0.0.1:9/personal?game=", 0), 0u);
    // The links do not check the rows.
    EXPECT_FALSE(checked("AgreeServiceCheck"));
}

// Runs the same agreement twice, once for a country on the GDPR list and once for one outside it.
// Only the screen after OK differs; the stored policy version must be the same in both passes.
TEST_F(AgreeScreen, OkGoesOnToTheGdprDialogOrTheSplash) {
    for (const char* deviceCountry : {"DE", "KR"}) {
        SCOPED_TRACE(deviceCountry);
        country = deviceCountry;
        // The country is set first because the GDPR manager reads it when it is made. Dropping
        // both managers and both stored keys makes the second pass start like a first launch
        // instead of continuing from what the first one stored.
        GdprManager::purgeGdprManager();
        AgreeManager::closeInstance();
        settings().deleteValueForKey(AgreeManager::kPolicyVerKey);
        settings().deleteValueForKey(GdprManager::kCheckOnKey);
        // The GDPR decision is taken before the agreement screen is shown, since OK has to know
        // whether the dialog comes next. For "DE" the question is due, for "KR" it is not.
        GdprManager::getInstance()->checkGdprOn();
        ASSERT_TRUE(AgreeManager::getInstance()->is_AgreeSceneView());
        // Waits until the requests have finished. The version stored on OK comes from the policy
        // document, so tapping earlier could store something other than the 20240301 checked
        // below.
        ASSERT_TRUE(lgtest::pumpUntilQuiet(harness));
        show();
        tap("AgreeServiceTap");
        tap("AgreePrivacyTap");
        tap("AgreeOk");
        harness.frame();
        EXPECT_EQ(screen(harness), country == "DE" ? "GdprScene" : "IntroScene");
        // 20240301 is the "version" field of the document the fixture serves, which shows that the
        // stored number came from the server's answer.
        EXPECT_EQ(settings().getIntegerForKey(AgreeManager::kPolicyVerKey), 20240301);
    }
}

// Leaving with Back is not an agreement: the game ends and no policy version is stored.
TEST_F(AgreeScreen, BackEndsTheGame) {
    show();
    harness.pressBack();
    harness.frame();
    EXPECT_TRUE(lge::Director::getInstance()->isEnded());
    EXPECT_FALSE(settings().hasKey(AgreeManager::kPolicyVerKey));
}

// Opens the GDPR popup alone on an empty scene. The popup's closing callback is replaced by a
// counter, so the tests can tell a dialog that closed and handed on from one that ended the game.
class GdprDialog : public lgtest::ConsentFixture {
  protected:
    // The base set-up comes first because it makes the Java side and the server. Changing the
    // country afterwards still works: the handler reads the field at the moment it is called, not
    // when it is installed.
    void SetUp() override {
        ConsentFixture::SetUp();
        country = "DE";
        lge::Director::getInstance()->runWithScene(lge::Scene::create());
        harness.frame();
    }
    GdprPopup* open(int form) {
        // The callback captures the fixture and counts each call, so a dialog that closes twice
        // shows as 2 and not as a pass.
        popup = GdprPopup::CreateLayer(form, [this] { ++closed; });
        // The popup is added to the scene that is running at this moment, so a scene must already
        // be up; SetUp sees to that.
        harness.scene()->addChild(popup);
        harness.frame();
        return popup;
    }
    void tap(const char* name) {
        lge::Node* node = harness.findVisibleByName(name);
        ASSERT_NE(node, nullptr) << name;
        harness.tapNode(node);
        // Gives the dialog time to react to the tap. This 0.1 s of game time counts towards any
        // delay the tap starts, which the withdrawal test has to allow for.
        harness.runFor(0.1);
    }
    bool shown(const char* name) { return harness.findVisibleByName(name) != nullptr; }
    // Unlike shown(), this also finds a hidden popup, so a dialog that was merely made invisible
    // does not pass as closed.
    bool popupOpen() { return harness.findByName("GdprPopup") != nullptr; }
    bool stored(const char* key) { return settings().hasKey(key); }

    // Set by open() and not reset when the dialog closes, so use it only while the popup is still
    // in the scene.
    GdprPopup* popup = nullptr;
    // Number of times the closing callback has run. Tests that open several dialogs set it back to
    // 0 before each one.
    int closed = 0;
};

// Each form lists what must be hidden as well as what must be visible, so a button left over from
// another form is caught. "GdprLearnMore" is visible on all three.
TEST_F(GdprDialog, EachFormShowsItsOwnButtons) {
    const struct {
        int form;
        std::vector<const char*> shown;
        std::vector<const char*> hidden;
    } forms[] = {
        {GDPR_FIRST,
         {"GdprTitle", "GdprAgreeA", "GdprLearnMore"},
         {"GdprNoticeTitle", "GdprAgreeB", "GdprDisagree", "GdprYes", "GdprNo"}},
        {GDPR_REVIEW,
         {"GdprTitle", "GdprAgreeB", "GdprDisagree", "GdprLearnMore"},
         {"GdprNoticeTitle", "GdprAgreeA", "GdprYes", "GdprNo"}},
        {GDPR_WITHDRAW,
         {"GdprNoticeTitle", "GdprYes", "GdprNo", "GdprLearnMore"},
         {"GdprTitle", "GdprAgreeA", "GdprAgreeB", "GdprDisagree"}},
    };
    for (const auto& f : forms) {
        SCOPED_TRACE(f.form);
        open(f.form);
        for (const char* name : f.shown) EXPECT_TRUE(shown(name)) << name;
        for (const char* name : f.hidden) EXPECT_FALSE(shown(name)) << name;
        // The popup is taken away by hand, as no button was pressed. Left in place, its nodes
        // would answer the name lookups meant for the next form.
        popup->removeFromParent();
        harness.frame();
    }
}

// Maps interface language numbers to picture sheets. Languages 1 and 12 both use gdpr.png, while
// the others listed here have a sheet of their own.
TEST_F(GdprDialog, TheDialogSpeaksTheInterfaceLanguage) {
    const struct {
        int language;
        const char* sheet;
    } cases[] = {{5, "gdpr_ko.png"},    {0, "gdpr_de.png"}, {1, "gdpr.png"},
                 {9, "gdpr_zh_tw.png"}, {12, "gdpr.png"},   {7, "gdpr_ru.png"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        // The language is set before the popup is made, and it changes on every pass, so frames
        // kept from the previous language would show in the checks below.
        AppMgr::sharedAppMgr()->uiLanguage = c.language;
        open(GDPR_FIRST);
        // Every frame of the dialog comes from the language's sheet, none from another.
        for (const char* frame : {"gdpr/board.webp", "gdpr/content_gdpr.webp", "gdpr/bt_no.webp"}) {
            // The frames carry the same names whichever sheet is loaded, so finding one proves
            // little. The path of its texture tells which sheet it was cut from.
            lge::SpriteFrame* found =
                lge::SpriteFrameCache::getInstance().getSpriteFrameByName(frame);
            ASSERT_NE(found, nullptr) << frame;
            const std::string& path = found->getTexture()->getPath();
            // Keeps the part after the last slash. Without a slash, npos + 1 wraps round to 0 and
            // the whole path is compared.
            EXPECT_EQ(path.substr(path.find_last_of('/') + 1), c.sheet) << frame;
        }
        popup->removeFromParent();
        harness.frame();
    }
}

// The two agree buttons sit on different forms, A on the first question and B on the review, but
// must have the same effect.
TEST_F(GdprDialog, AgreeingStoresConsentAndCloses) {
    for (const char* button : {"GdprAgreeA", "GdprAgreeB"}) {
        SCOPED_TRACE(button);
        // Removed so that the value read at the end was stored in this pass and not left by the
        // button before.
        settings().deleteValueForKey(GdprManager::kAgreeKey);
        closed = 0;
        // The name is turned into a std::string because comparing two const char pointers would
        // compare addresses, not letters.
        open(std::string(button) == "GdprAgreeA" ? GDPR_FIRST : GDPR_REVIEW);
        tap(button);
        EXPECT_EQ(closed, 1);
        EXPECT_FALSE(popupOpen());
        EXPECT_TRUE(settings().getBoolForKey(GdprManager::kAgreeKey));
        // The default is true, so a key that was never written fails the check. Agreeing has to
        // store false explicitly.
        EXPECT_FALSE(settings().getBoolForKey(GdprManager::kCheckOnKey, true));
    }
}

// Follows a withdrawal from the review to the notice and its "yes". Consent is taken back at once,
// while the game itself ends a little later.
TEST_F(GdprDialog, WithdrawingEndsTheGameAfterAMomentAndAsksAgainNextTime) {
    // The player starts out agreed, so the withdrawal has a stored consent to change.
    GdprManager::getInstance()->setAgree();
    open(GDPR_REVIEW);
    tap("GdprDisagree");
    EXPECT_TRUE(shown("GdprNoticeTitle"));
    tap("GdprYes");
    // The defaults here and on the next check are the opposite of what is expected, so a key that
    // is missing fails instead of passing by accident.
    EXPECT_FALSE(settings().getBoolForKey(GdprManager::kAgreeKey, true));
    EXPECT_TRUE(settings().getBoolForKey(GdprManager::kCheckOnKey, false));
    // The tap took 0.1 s; the game ends 0.3 s after it.
    EXPECT_FALSE(lge::Director::getInstance()->isEnded());
    // With the 0.1 s of the tap this makes 0.25 s, just short of the 0.3 s. The next 0.1 s brings
    // it to 0.35 s, just past it, so the delay is held between the two.
    harness.runFor(0.15);
    EXPECT_FALSE(lge::Director::getInstance()->isEnded());
    harness.runFor(0.1);
    EXPECT_TRUE(lge::Director::getInstance()->isEnded());
    // The closing callback would lead on to the next screen, so it must not run when the game is
    // ending.
    EXPECT_EQ(closed, 0);

    // Stands for the next launch: a new manager knows only what was stored. The country is still
    // "DE" and the check was switched on again, so the question is due once more.
    GdprManager::purgeGdprManager();
    EXPECT_TRUE(GdprManager::getInstance()->checkGdprOn());
}

TEST_F(GdprDialog, NoChoiceLeavesTheStoredConsentAsItWas) {
    // The review's "no" on the withdrawal notice, and the Back key on both of its forms.
    const struct {
        const char* name;
        std::vector<const char*> taps;
        bool back;
    } cases[] = {{"disagree, then no", {"GdprDisagree", "GdprNo"}, false},
                 {"Back on the review", {}, true},
                 {"disagree, then Back", {"GdprDisagree"}, true}};
    // Not agreed: agreeing by mistake would show in the stored settings.
    GdprManager::getInstance()->setDisAgree();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        closed = 0;
        // The whole settings file is compared, not just the consent keys, so a changed value under
        // any key shows.
        const std::string before = lgtest::readFile(lge::UserSettings::filePath());
        open(GDPR_REVIEW);
        // The second case has no taps, so its Back key meets the review form itself; in the third
        // it meets the withdrawal notice.
        for (const char* name : c.taps) tap(name);
        if (c.back) {
            harness.pressBack();
            // The key is not acted on at once, so the dialog gets a moment before the checks.
            harness.runFor(0.1);
        }
        EXPECT_EQ(closed, 1);
        EXPECT_FALSE(popupOpen());
        // On the review, Back only closes the dialog; on the first question it ends the game.
        EXPECT_FALSE(lge::Director::getInstance()->isEnded());
        EXPECT_EQ(lgtest::readFile(lge::UserSettings::filePath()), before);
        EXPECT_FALSE(settings().getBoolForKey(GdprManager::kAgreeKey, true));
        EXPECT_FALSE(GdprManager::getInstance()->consentActive);
    }
}

// The first question cannot be put aside: Back ends the game without calling the closing callback
// and without storing an answer.
TEST_F(GdprDialog, TheFirstFormEndsTheGameOnBack) {
    open(GDPR_FIRST);
    harness.pressBack();
    // Handled two action steps after the key.
    harness.runFor(0.1);
    EXPECT_TRUE(lge::Director::getInstance()->isEnded());
    EXPECT_EQ(closed, 0);
    EXPECT_FALSE(stored(GdprManager::kAgreeKey));
}

// Reading the description is not a choice, so the dialog must still be open after the page was
// asked for.
TEST_F(GdprDialog, LearnMoreOpensTheDescription) {
    ServerSettings::setGdprServer("127.0.0.1");
    open(GDPR_FIRST);
    tap("GdprLearnMore");
    EXPECT_EQ(host->callsTo(kGdprClass, "gdpr_openUrl").size(), 1u);
    EXPECT_TRUE(popupOpen());
}

// Goes through the real start-up in AppDelegate. The language and country have to be set before
// launch(), because the first screen is decided from them.
class Launch : public lgtest::ConsentFixture {
  protected:
    void launch() { ASSERT_TRUE(app.applicationDidFinishLaunching()); }
    AppDelegate app;
};

// Nothing moves the agreement on by itself: after three seconds it is still there, and only the
// two checks and OK lead to the splash. "KR" is not on the GDPR list, so no dialog comes between.
TEST_F(Launch, AKoreanDeviceSeesTheAgreementBeforeTheSplash) {
    language = "ko";
    country = "KR";
    launch();
    harness.frame();
    EXPECT_EQ(screen(harness), "AgreeLayer");
    harness.runFor(3);
    EXPECT_EQ(screen(harness), "AgreeLayer");
    harness.tapNode(harness.findVisibleByName("AgreeServiceTap"));
    harness.tapNode(harness.findVisibleByName("AgreePrivacyTap"));
    harness.tapNode(harness.findVisibleByName("AgreeOk"));
    harness.frame();
    EXPECT_EQ(screen(harness), "IntroScene");
}

// The language "en" brings no agreement screen, and the lower-case "de" must count as Germany.
// Consent given on the dialog is stored by the time the splash is up.
TEST_F(Launch, AnEuDeviceSeesTheGdprDialogThenTheSplash) {
    language = "en";
    country = "de";
    launch();
    harness.frame();
    EXPECT_EQ(screen(harness), "GdprScene");
    EXPECT_NE(harness.findVisibleByName("GdprAgreeA"), nullptr);
    // The country settles the question without an IP check, so the form must be there at once with
    // no waiting sign.
    EXPECT_EQ(harness.findVisibleByName("GdprSpinner"), nullptr);
    harness.tapNode(harness.findVisibleByName("GdprAgreeA"));
    // Leaves time for the dialog to close and for the change to the splash.
    harness.runFor(0.5);
    EXPECT_EQ(screen(harness), "IntroScene");
    EXPECT_TRUE(settings().getBoolForKey(GdprManager::kAgreeKey));
}

// Language and country are judged separately: "ko" brings the agreement, "DE" the GDPR dialog.
// When both apply, the agreement comes first and its OK leads to the dialog, not to the splash.
TEST_F(Launch, AKoreanDeviceInTheEuAgreesThenSeesTheGdprDialog) {
    language = "ko";
    country = "DE";
    launch();
    harness.frame();
    EXPECT_EQ(screen(harness), "AgreeLayer");
    harness.tapNode(harness.findVisibleByName("AgreeServiceTap"));
    harness.tapNode(harness.findVisibleByName("AgreePrivacyTap"));
    harness.tapNode(harness.findVisibleByName("AgreeOk"));
    harness.frame();
    EXPECT_EQ(screen(harness), "GdprScene");
    EXPECT_NE(harness.findVisibleByName("GdprAgreeA"), nullptr);
}

// Neither rule applies to "en" and "US", so the very first frame already shows the splash.
TEST_F(Launch, OtherDevicesGoStraightToTheSplash) {
    language = "en";
    country = "US";
    launch();
    harness.frame();
    EXPECT_EQ(screen(harness), "IntroScene");
    // The options panel's GDPR entry has its dialog from the launch on.
    EXPECT_TRUE(static_cast<bool>(LevelScene::gdprOpener()));
}

TEST_F(Launch, TheGdprSceneSpinsWhileTheIpCheckIsOut) {
    language = "en";
    country = "";
    server.put("/ip", "Y");
    // The answer is held back so that the first frame finds the check still open. Answered at
    // once, the spinner might never be seen.
    server.setFault("/ip", lgtest::ContentServer::Fault::Slow, 300);
    // Started before the launch and against the test server, so the launch finds a check already
    // pending. The country has to be set by now, as this call may be the one that makes the
    // manager.
    GdprManager::getInstance()->checkIp(server.url("/ip"));
    launch();
    harness.frame();
    EXPECT_EQ(screen(harness), "GdprScene");
    EXPECT_NE(harness.findVisibleByName("GdprSpinner"), nullptr);
    EXPECT_EQ(harness.findVisibleByName("GdprAgreeA"), nullptr);
    // The answer comes over a real connection, so the test pumps frames until the form appears
    // instead of running a fixed time. The "Y" turns the spinner into the first question.
    ASSERT_TRUE(lgtest::pumpUntil(
        harness, [&] { return harness.findVisibleByName("GdprAgreeA") != nullptr; }));
    EXPECT_EQ(harness.findVisibleByName("GdprSpinner"), nullptr);
}

}  // namespace

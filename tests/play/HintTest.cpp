// Coin hints: the first three free, then a rising price, and the shop when coins run short.
#include "PlayTestUtil.h"
#include "bridge/JNIMgr.h"
#include "data/DataMgr.h"
#include "engine/ui/Button.h"
#include "play/PlayPictures.h"
#include "tests/support/GameReset.h"

namespace {

using playtest::PlayFixture;

class Hint : public PlayFixture {
  protected:
    // Every cell of the selected word shows its solution letter.
    bool selectedWordShown() const {
        const PlayScene::CurrentWord& w = scene()->currentWord;
        for (int i = 0; i < w.len; ++i) {
            const int x = w.startX + (w.dir == 0 ? i : 0);
            const int y = w.startY + (w.dir == 1 ? i : 0);
            if (letterAt(x, y).empty() ||
                letterAt(x, y) != scene()->solutionLabels[x][y]->getString())
                return false;
        }
        return true;
    }
    std::string savedUserFile() const {
        return lgtest::readFile(harness.writablePath() + "data.json");
    }
};

TEST_F(Hint, ThreeFreeHintsThenARisingPriceThenTheShop) {
    DataMgr::getInstance()->freehint = 2;  // one free hint left
    AppMgr::sharedAppMgr()->liveCoins = 100;
    DataMgr::getInstance()->coin = 100;
    enter(5);
    settle();

    struct Step {
        int coinsAfter;
        int freeHintAfter;
        bool revealed;
        bool shopOpens;
    };
    const Step steps[] = {
        {100, 3, true, false},  // the third free hint
        {70, 4, true, false},   // 30
        {10, 5, true, false},   // 60
        {10, 6, false, true},   // 90 is more than 10: the shop instead, nothing revealed
    };
    int step = 0;
    for (const Step& s : steps) {
        const PlayScene::CurrentWord before = scene()->currentWord;
        ASSERT_FALSE(selectedWordShown()) << "step " << step;
        harness.tapNode(scene()->hintButton);
        harness.runFor(0.1);
        // The word the hint was asked for is the one revealed.
        if (s.revealed) {
            const PlayScene::CurrentWord& now = scene()->currentWord;
            EXPECT_EQ(now.startX, before.startX) << "step " << step;
            EXPECT_EQ(now.startY, before.startY) << "step " << step;
            EXPECT_TRUE(selectedWordShown()) << "step " << step;
        } else {
            EXPECT_FALSE(selectedWordShown()) << "step " << step;
        }
        EXPECT_EQ(scene()->shopShown, s.shopOpens) << "step " << step;
        EXPECT_EQ(AppMgr::sharedAppMgr()->liveCoins, s.coinsAfter) << "step " << step;
        EXPECT_EQ(DataMgr::getInstance()->freehint, s.freeHintAfter) << "step " << step;
        const std::string saved = savedUserFile();
        EXPECT_NE(saved.find("\"coin\":" + std::to_string(s.coinsAfter) + ","), std::string::npos)
            << "step " << step << ": " << saved;
        // A hint that is given counts itself in the saved file; the shop step saves nothing.
        if (s.revealed) {
            EXPECT_NE(saved.find("\"freehint\":" + std::to_string(s.freeHintAfter) + ","),
                      std::string::npos)
                << "step " << step << ": " << saved;
        }
        harness.runFor(2.0);
        settle();
        ++step;
    }
}

// The shop a hint opened for lack of coins, closed after coins came in: the same hint is
// then charged at the price it showed, once, and play goes on.
TEST_F(Hint, AfterTheShopForLackOfCoinsTheHintIsChargedOnce) {
    DataMgr::getInstance()->freehint = 3;
    AppMgr::sharedAppMgr()->liveCoins = 20;
    DataMgr::getInstance()->coin = 20;
    enter(5);
    settle();
    harness.tapNode(scene()->hintButton);
    harness.runFor(0.1);
    ASSERT_TRUE(scene()->shopShown);
    // As a bought pack credits them.
    AppMgr::sharedAppMgr()->liveCoins = 320;
    DataMgr::getInstance()->coin = 320;
    harness.tapNode(harness.findByName("ShopClose"));
    ASSERT_FALSE(scene()->shopShown);
    ASSERT_TRUE(scene()->acceptsInput());
    ASSERT_FALSE(selectedWordShown());
    harness.tapNode(scene()->hintButton);
    harness.runFor(0.1);
    EXPECT_TRUE(selectedWordShown());
    EXPECT_FALSE(scene()->shopShown);
    EXPECT_EQ(AppMgr::sharedAppMgr()->liveCoins, 290);
    harness.runFor(2.0);
    settle();
    EXPECT_TRUE(scene()->acceptsInput());
    EXPECT_EQ(AppMgr::sharedAppMgr()->liveCoins, 290);
    EXPECT_NE(savedUserFile().find("\"coin\":290,"), std::string::npos) << savedUserFile();
}

// The badge on the hint button: "free" while free hints remain, else the coin icon, whose
// place a new scene and a hint set slightly differently.
TEST_F(Hint, TheBadgeShowsFreeOrTheCoinInItsPlace) {
    struct Case {
        const char* name;
        int freeHintsUsed;
        bool takeHint;
        const char* picture;
        float left;  // from the button's centre
        float drop;
        const char* price;  // "" for no price text
    };
    const Case cases[] = {
        {"two used", 2, false, "ingame/ingame_btn_item_free.webp", 0, 16, ""},
        {"all used", 3, false, "ingame/ingame_img_item_coin.webp", 24.2f, 13, "30"},
        {"third taken now", 2, true, "ingame/ingame_img_item_coin.webp", 24, 13, "30"},
        {"paid taken now", 3, true, "ingame/ingame_img_item_coin.webp", 24, 13, "60"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DataMgr::getInstance()->freehint = c.freeHintsUsed;
        AppMgr::sharedAppMgr()->liveCoins = 300;
        enter(5);
        settle();
        if (c.takeHint) {
            harness.tapNode(scene()->hintButton);
            harness.runFor(0.1);
        }
        const lge::Sprite* badge = scene()->hintBadge;
        const lge::Size size = scene()->hintButton->getContentSize();
        EXPECT_EQ(badge->getPictureName(), c.picture);
        EXPECT_FLOAT_EQ(badge->getPositionX(), size.width * 0.5f - c.left);
        EXPECT_FLOAT_EQ(badge->getPositionY(), size.height * 0.5f - c.drop);
        const lge::Label* price = scene()->hintPriceLabel;
        EXPECT_EQ(price ? price->getString() : std::string(), c.price);
    }
}

// The game picks the next word after a coin hint; the advertised hint takes it from there.
TEST_F(Hint, TheAdvertisedHintAnswersRightAfterACoinHint) {
    DataMgr::getInstance()->freehint = 0;
    AppMgr::sharedAppMgr()->rewardAdAvailable = true;
    enter(5);
    settle();
    const PlayScene::CurrentWord hinted = scene()->currentWord;
    harness.tapNode(scene()->hintButton);
    ASSERT_TRUE(harness.runUntil(
        [&] {
            const PlayScene::CurrentWord& now = scene()->currentWord;
            return (now.startX != hinted.startX || now.startY != hinted.startY ||
                    now.dir != hinted.dir) &&
                   scene()->acceptsInput();
        },
        3.0));
    settle();
    ASSERT_TRUE(scene()->adHintButton->isEnabled());
    const size_t asked = callsWithId(JNIMgr::kIdRewardAd);
    harness.tapNode(scene()->adHintButton);
    EXPECT_EQ(callsWithId(JNIMgr::kIdRewardAd), asked + 1);
    EXPECT_FALSE(scene()->adHintButton->isEnabled());
}

// Stage 5 with H and O of HOT given and a wrong letter in LATE; TOLL is hinted, so the game
// selects HOT and the advertised hint fills its T, the last empty cell: the check fails with a
// clue chosen since the last key press. Closing the failure popup, by its button or by Back,
// must leave a word selected that takes letters.
// The advertised hint's button is lettered in the interface language, whatever language the
// puzzle is in.
TEST_F(Hint, TheAdvertisedHintButtonFollowsTheInterfaceLanguage) {
    struct Case {
        int ui;
        int puzzle;
        const char* picture;
    };
    const Case cases[] = {
        {AppMgr::kJapaneseLanguageId, StageSolver::kEnglishLanguageId, pic::kAdHintButtonJa},
        {AppMgr::kKoreanLanguageId, StageSolver::kEnglishLanguageId, pic::kAdHintButtonKo},
        {StageSolver::kEnglishLanguageId, AppMgr::kJapaneseLanguageId, pic::kAdHintButton},
        {StageSolver::kEnglishLanguageId, AppMgr::kKoreanLanguageId, pic::kAdHintButton},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("ui ") + std::to_string(c.ui) + " puzzle " +
                     std::to_string(c.puzzle));
        AppMgr::sharedAppMgr()->uiLanguage = c.ui;
        AppMgr::sharedAppMgr()->languageIndex = c.puzzle;
        ASSERT_NE(enter(1), nullptr);
        EXPECT_NE(scene()->adHintButton->describe().find(std::string("'") + c.picture + "'"),
                  std::string::npos)
            << scene()->adHintButton->describe();
    }
}

TEST_F(Hint, AfterABoardFilledByTheAdvertisedHintFailsPlayGoesOn) {
    for (const bool byBack : {false, true}) {
        SCOPED_TRACE(byBack ? "Back" : "close button");
        DataMgr::getInstance()->freehint = 0;
        AppMgr::sharedAppMgr()->rewardAdAvailable = true;
        enter(5, {{0, 8}, {1, 8}});
        settle();
        for (const char* letter : {"C", "A", "T"}) press(letter);
        tapCell(2, 1);
        settle();
        for (const char* letter : {"E", "N"}) press(letter);
        tapCell(0, 4);
        settle();
        press("L");
        press("A");
        pressOther("TE");
        press("E");
        tapCell(0, 6);
        settle();
        for (const char* letter : {"T", "O", "L", "L"}) press(letter);
        harness.tapNode(scene()->hintButton);
        ASSERT_TRUE(harness.runUntil([&] { return selected(0, 8, kDirAcross); }, 3.0));
        settle();
        harness.tapNode(scene()->adHintButton);
        JNIMgr::getInstance()->ReceiveInterMsg({'y'});
        ASSERT_TRUE(harness.runUntil([&] { return scene()->failurePopupShown; }, 5.0));
        if (byBack) {
            harness.pressBack();
        } else {
            harness.tapNode(harness.findByName("FailureClose"));
        }
        ASSERT_FALSE(scene()->failurePopupShown);
        settle();
        EXPECT_TRUE(selected(0, 4, kDirAcross));
        EXPECT_EQ(scene()->currentClue, "Not early");
        EXPECT_TRUE(scene()->acceptsInput());
        EXPECT_TRUE(scene()->inputOpen);
        // The check emptied the whole wrong word; its first cell takes the next letter.
        press("L");
        EXPECT_EQ(letterAt(0, 4), "L");
        lgtest::resetGameState();
        SetUp();
    }
}

}  // namespace

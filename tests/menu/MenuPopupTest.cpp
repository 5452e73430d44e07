// The menu's popups: the exit confirmation and the Back key, the daily reward, the coin shop.
#include <ctime>
#include <string>

#include "data/GameClock.h"
#include "engine/runtime/Events.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "services/CoinShopLayer.h"
#include "services/DailyReward.h"
#include "tests/support/MenuFixture.h"

namespace {

using menutest::MenuFixture;
using Popup = LevelScene::Popup;

// Follows the menu's popups through the scene's popup state: what opens each one, where closing it
// leads, and whether the stage list underneath takes touches meanwhile. Tests enter the menu, tap
// nodes by name or press Back, and compare that state with the nodes on screen and the requests
// sent to the Java side. Coin checks look at the live balance, the saved data and the labels,
// which have to agree. The daily reward depends on the date, so some tests pin GameClock before
// entering the menu and release it at the end, because the override outlives a test.
constexpr int kShowMidAd = 80;
constexpr int kHideMidAd = 81;
constexpr int kCharge = 51;

// Turns a calendar date into local time at the full hour. The tm fields count years from 1900 and
// months from zero, so 1 February 2027 is stored as year 127, month 1, day 1.
std::time_t localTime(int year, int month, int day, int hour) {
    std::tm when{};
    when.tm_year = year - 1900;
    when.tm_mon = month - 1;
    when.tm_mday = day;
    when.tm_hour = hour;
    // A negative value lets mktime work out whether daylight saving time applies on that date.
    when.tm_isdst = -1;
    return std::mktime(&when);
}

class MenuPopups : public MenuFixture {};

TEST_F(MenuPopups, BackOpensAndClosesTheExitConfirmation) {
    savedProgress(3);
    LevelScene* scene = enter();
    harness.pressBack();
    EXPECT_EQ(scene->popup(), Popup::Exit);
    EXPECT_NE(harness.findVisibleByName("ExitYes"), nullptr);
    EXPECT_EQ(requests(kShowMidAd).size(), 1u);
    harness.pressBack();
    EXPECT_EQ(scene->popup(), Popup::None);
    EXPECT_EQ(harness.findByName("ExitPopup"), nullptr);
    EXPECT_EQ(requests(kHideMidAd).size(), 2u);  // one when the menu came up

    // "No" closes it as Back does, and Back opens it again.
    tapNamed("Exit");
    harness.runFor(0.3);
    tapNamed("ExitNo");
    EXPECT_EQ(scene->popup(), Popup::None);
    harness.pressBack();
    EXPECT_EQ(scene->popup(), Popup::Exit);
    EXPECT_FALSE(menu()->listDelegate()->tapsOn());

    harness.runFor(0.3);
    // Yes ends the director, so this has to be the last step of the test.
    tapNamed("ExitYes");
    EXPECT_TRUE(lge::Director::getInstance()->isEnded());
}

TEST_F(MenuPopups, BackClosesWhatIsOnTop) {
    struct Case {
        const char* opener;  // tapped on the bare menu
        const char* then;    // tapped next, or nullptr
        Popup open;
        Popup afterBack;
        const char* gone;  // a node the Back key removed
    };
    // The language list is the one case with another popup beneath it, so a single Back leads to
    // the options there and to the bare menu elsewhere. The plus button and the coin panel open
    // the same shop.
    const Case cases[] = {
        {"Options", nullptr, Popup::Options, Popup::None, "OptionsPanel"},
        {"Google", nullptr, Popup::Google, Popup::None, "GooglePanel"},
        {"CoinPlus", nullptr, Popup::Shop, Popup::None, "Shop"},
        {"CoinPanel", nullptr, Popup::Shop, Popup::None, "Shop"},
        {"Options", "LanguageEntry", Popup::Language, Popup::Options, "LanguageList"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.opener) + (c.then ? std::string(" ") + c.then : ""));
        savedProgress(3);
        LevelScene* scene = enter();
        tapNamed(c.opener);
        if (c.then) tapNamed(c.then);
        EXPECT_EQ(scene->popup(), c.open);
        EXPECT_FALSE(scene->listDelegate()->tapsOn());
        // Taps on stages and scrolling are switched off separately, so both are checked.
        EXPECT_FALSE(scene->stageList()->isTouchEnabled());
        harness.pressBack();
        EXPECT_EQ(scene->popup(), c.afterBack);
        EXPECT_EQ(harness.findByName(c.gone), nullptr);
        // Taps come back only on the bare menu. After the language list closes, the options are
        // still open and the list must stay shut.
        EXPECT_EQ(scene->listDelegate()->tapsOn(), c.afterBack == Popup::None);
    }
}

TEST_F(MenuPopups, NothingActsWhileTheMenuWaitsForItsWords) {
    savedProgress(3);
    LevelScene* scene = enter();
    // The flag is cleared once the menu is up, so its buttons exist and can be tapped. Back has to
    // respect the same wait.
    AppMgr::sharedAppMgr()->menuReady = false;
    for (const char* name : {"Options", "Google", "CoinPlus", "Exit"}) {
        tapNamed(name);
        EXPECT_EQ(scene->popup(), Popup::None) << name;
    }
    harness.pressBack();
    EXPECT_EQ(scene->popup(), Popup::None);
}

TEST_F(MenuPopups, AButtonOfTheMenuUnderAPopupDoesNothing) {
    savedProgress(3);
    LevelScene* scene = enter();
    tapNamed("Options");
    ASSERT_EQ(scene->popup(), Popup::Options);
    // The exit button stays on screen above the dimming; it must not open a second popup.
    harness.tapNode(scene->exitButton);
    EXPECT_EQ(scene->popup(), Popup::Options);
    // The state alone would not reveal an exit popup that was built without being made current.
    EXPECT_EQ(harness.findByName("ExitPopup"), nullptr);
}

TEST_F(MenuPopups, TheFirstRunGivesThirtyCoinsOnTopOfTheStartingThree) {
    // A fresh save folder: no in-game file, so the daily reward is owed.
    StageSolver* solver = AppMgr::sharedAppMgr()->getStageSolver();
    solver->loadIngameData_json();
    solver->loadUserData_json();
    ASSERT_FALSE(AppMgr::sharedAppMgr()->dailyRewardGranted);
    LevelScene* scene = enter();
    EXPECT_EQ(scene->popup(), Popup::Daily);
    // 330 is the starting 300 plus the reward of 30. Balance, file and labels show it before OK is
    // tapped, so the coins are granted when the popup opens and OK merely closes it.
    EXPECT_EQ(AppMgr::sharedAppMgr()->liveCoins, 330);
    EXPECT_EQ(DataMgr::getInstance()->coin, 330);
    EXPECT_NE(lgtest::readFile(harness.writablePath() + "data.json").find("\"coin\":330"),
              std::string::npos);
    const auto* amount = dynamic_cast<lge::Label*>(harness.findVisibleByName("RewardAmount"));
    ASSERT_NE(amount, nullptr);
    EXPECT_EQ(amount->getString(), "30");
    const auto* coins = dynamic_cast<lge::Label*>(harness.findVisibleByName("Coins"));
    ASSERT_NE(coins, nullptr);
    EXPECT_EQ(coins->getString(), "330");

    // Stage taps wait for OK.
    harness.tap(centreOf(stageButton(1)));
    // Half a second leaves time for a stage to open if the tap had got through.
    harness.runFor(0.5);
    EXPECT_EQ(play(), nullptr);
    tapNamed("DailyOk");
    EXPECT_EQ(scene->popup(), Popup::None);
    EXPECT_TRUE(scene->listDelegate()->tapsOn());

    // Back to the menu in the same run: no second reward.
    enter();
    EXPECT_EQ(menu()->popup(), Popup::None);
    EXPECT_EQ(AppMgr::sharedAppMgr()->liveCoins, 330);
}

// With 30-day months, 31 January counts as day 31, 1 February as 30 + 1 = 31 and 2 February as 30
// + 2 = 32. Only the last is later than the saved day, so only it brings a reward.
TEST_F(MenuPopups, TheDayRuleCountsEveryMonthAsThirtyDays) {
    struct Case {
        int month;
        int day;
        bool granted;
    };
    // Saved on 31 January; months count 30 days, so 1 February is the same day.
    for (const Case& c : {Case{2, 1, false}, Case{2, 2, true}, Case{1, 31, false}}) {
        SCOPED_TRACE(std::to_string(c.month) + "/" + std::to_string(c.day));
        savedProgress(3);
        std::tm saved{};
        saved.tm_year = 2027 - 1900;
        saved.tm_mon = 0;
        saved.tm_mday = 31;
        // The save is late in the evening and the menu opens at ten in the morning. On 1 February
        // eleven hours have passed and the date has changed, yet nothing is owed: the counted day
        // decides, not the hours.
        saved.tm_hour = 23;
        savedOn(saved);
        const std::time_t now = localTime(2027, c.month, c.day, 10);
        GameClock::setOverride([now] { return now; });
        // Each round stands for a new start of the game, so the mark of a first menu is set again.
        AppMgr::sharedAppMgr()->firstMenuEntry = true;
        LevelScene* scene = enter();
        EXPECT_EQ(scene->popup() == Popup::Daily, c.granted);
        EXPECT_EQ(AppMgr::sharedAppMgr()->liveCoins, c.granted ? 330 : 300);
        if (c.granted) tapNamed("DailyOk");
    }
    GameClock::setOverride({});
}

TEST_F(MenuPopups, NoDailyRewardAfterAStageEvenAcrossMidnight) {
    const std::time_t evening = localTime(2027, 3, 10, 23);
    GameClock::setOverride([evening] { return evening; });
    savedProgress(4);
    enter();
    ASSERT_EQ(menu()->popup(), Popup::None);
    harness.tap(centreOf(stageButton(5)));
    ASSERT_TRUE(reachPlay());
    const std::time_t morning = localTime(2027, 3, 11, 8);
    // The clock passes midnight while a stage is open. Returning from it is not a first menu, so
    // the balance stays at 300.
    GameClock::setOverride([morning] { return morning; });
    enter();
    EXPECT_EQ(menu()->popup(), Popup::None);
    EXPECT_EQ(AppMgr::sharedAppMgr()->liveCoins, 300);
    GameClock::setOverride({});
}

TEST_F(MenuPopups, OkOfTheDailyRewardWaitsForTheWords) {
    AppMgr::sharedAppMgr()->dailyRewardGranted = false;
    savedProgress(3);
    LevelScene* scene = enter();
    ASSERT_EQ(scene->popup(), Popup::Daily);
    AppMgr::sharedAppMgr()->menuReady = false;
    tapNamed("DailyOk");
    // The early tap must not use the button up, since the same button has to close the popup once
    // the words are ready.
    EXPECT_EQ(scene->popup(), Popup::Daily);
    AppMgr::sharedAppMgr()->menuReady = true;
    tapNamed("DailyOk");
    EXPECT_EQ(scene->popup(), Popup::None);
}

TEST_F(MenuPopups, APackBoughtWhileTheShopIsOpenShowsOnTheNextFrame) {
    savedProgress(3);
    // Price labels are numbered from zero, so two prices give labels up to ShopPrice1 and no
    // ShopPrice2.
    AppMgr::sharedAppMgr()->priceList = {"$0.99", "$1.99"};
    LevelScene* scene = enter();
    tapNamed("CoinPlus");
    ASSERT_EQ(scene->popup(), Popup::Shop);
    EXPECT_NE(harness.findVisibleByName("ShopPrice1"), nullptr);
    EXPECT_EQ(harness.findByName("ShopPrice2"), nullptr);

    // Two presses within half a second ask the store once.
    tapNamed("ShopPack5");
    tapNamed("ShopPack5");
    ASSERT_EQ(requests(kCharge).size(), 1u);
    EXPECT_EQ(requests(kCharge)[0][0], 5);
    EXPECT_TRUE(scene->shopLayer->purchaseRequested());
    // No answer from the store has come by now, and the button still asks again: the pause limits
    // repeated presses but does not wait for the purchase to finish.
    harness.runFor(CoinShopLayer::kBuyPause);
    tapNamed("ShopPack5");
    EXPECT_EQ(requests(kCharge).size(), 2u);

    // The store reports the pack: the balance and the shop's line follow on the next frame.
    AppMgr::sharedAppMgr()->BuyInapp(5);
    harness.frame();
    const auto* line = dynamic_cast<lge::Label*>(harness.findVisibleByName("ShopCoins"));
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->getString(), "15,300");
    const auto* coins = dynamic_cast<lge::Label*>(harness.findByName("Coins"));
    ASSERT_NE(coins, nullptr);
    EXPECT_EQ(coins->getString(), "15,300");
    EXPECT_EQ(DataMgr::getInstance()->coin, 15300);
    EXPECT_NE(lgtest::readFile(harness.writablePath() + "data.json").find("\"coin\":15300"),
              std::string::npos);

    tapNamed("ShopClose");
    EXPECT_EQ(scene->popup(), Popup::None);
    // The scene keeps a pointer to the shop, which has to be cleared when the layer goes.
    EXPECT_EQ(scene->shopLayer, nullptr);
}

}  // namespace

// The app-wide manager: its random sequence, number formats and purchases.
#include <gtest/gtest.h>

#include <string>

#include "data/AppMgr.h"
#include "data/ByteUtils.h"
#include "data/DataMgr.h"
#include "data/StageSolver.h"
#include "data/csvMgr.h"
#include "tests/support/DataTestUtil.h"

namespace {

using lgtest::DataTest;

// The expected outputs are fixed numbers, so any change to the generator's arithmetic or its
// seeding breaks this test, not only a loss of repeatability.
TEST(AppRandom, SeedOneGivesTheKnownSequence) {
    AppMgr::srand(1);
    EXPECT_EQ(AppMgr::rand(), 0x49616E47u);
    EXPECT_EQ(AppMgr::rand(), 0xCAA0F137u);
    // Reseeding restarts the sequence.
    AppMgr::srand(1);
    EXPECT_EQ(AppMgr::rand(), 0x49616E47u);
}

// The output string starts as "left over" for each case, so ConvertDataToString must replace its
// content rather than append to it, and an empty input must leave it empty. Groups are counted
// from the right: the seven digits of 1234567 split as 1, 234 and 567.
TEST(AppFormat, GroupsDigitsByThree) {
    const std::pair<std::string, std::string> cases[] = {
        {"1234567", "1,234,567"},        {"300", "300"}, {"1000", "1,000"}, {"999", "999"},
        {"100000", "100,000"},           {"0", "0"},     {"", ""},          {"12", "12"},
        {"2147483647", "2,147,483,647"},
    };
    for (const auto& [digits, expected] : cases) {
        std::string out = "left over";
        AppMgr::ConvertDataToString(digits, out);
        EXPECT_EQ(out, expected) << digits;
    }
}

TEST_F(DataTest, BuyInappCreditsOnlyKnownPacksButAlwaysFlagsThePurchase) {
    const std::pair<int, int> cases[] = {{0, 300},  {1, 500},   {2, 1100}, {3, 3600},
                                         {4, 6500}, {5, 15000}, {6, 0},    {-1, 0}};
    for (const auto& [pack, credited] : cases) {
        AppMgr* app = AppMgr::sharedAppMgr();
        app->liveCoins = 40;
        app->purchaseDone = false;
        lgtest::LogCapture log;
        app->BuyInapp(pack);
        // The balance is set back to 40 on each pass, so credits do not add up across packs. The
        // log line shows 40 even for packs that credit coins, because it reports the balance
        // before the credit.
        EXPECT_EQ(app->liveCoins, 40 + credited) << "pack " << pack;
        EXPECT_TRUE(app->purchaseDone) << "pack " << pack;
        EXPECT_TRUE(log.contains("coin_renew_appmgr: 40")) << "pack " << pack;
    }
    AppMgr::sharedAppMgr()->liveCoins = 2147483000;
    // 2147483000 + 15000 would pass the largest int by 14353, so the balance must stop at
    // 2147483647 instead of wrapping to a negative number.
    AppMgr::sharedAppMgr()->BuyInapp(5);
    EXPECT_EQ(AppMgr::sharedAppMgr()->liveCoins, 2147483647);
}

TEST_F(DataTest, NewManagerHasTheDocumentedStartValues) {
    AppMgr* app = AppMgr::sharedAppMgr();
    EXPECT_EQ(app->uiLanguage, 5);
    EXPECT_TRUE(app->showNextStage);
    EXPECT_TRUE(app->firstMenuEntry);
    EXPECT_TRUE(app->dailyRewardGranted);
    EXPECT_TRUE(app->musicOn);
    EXPECT_FALSE(app->purchaseDone);
    EXPECT_FLOAT_EQ(app->safeScaleX, 1.0f);
    StageSolver* solver = app->getStageSolver();
    ASSERT_NE(solver, nullptr);
    EXPECT_EQ(solver->languageCode, "ko");
    EXPECT_EQ(solver->answerGrid[14][14], 0u);
    EXPECT_TRUE(solver->stageData().words.empty());
    // Comparing addresses shows that repeated calls reach the same UserInfo object, so a change
    // made through one reference is visible through the next.
    EXPECT_EQ(&solver->userInfo(), &AppMgr::sharedAppMgr()->getStageSolver()->userInfo());
}

TEST_F(DataTest, ResetGivesFreshSingletons) {
    AppMgr::sharedAppMgr()->liveCoins = 77;
    AppMgr::sharedAppMgr()->getStageSolver()->wordByKey[1] = "WORD";
    DataMgr::getInstance()->coin = 77;
    writeData("Data/word/systemText.csv", "K,a|b~");
    csvMgr::getInstance()->init();
    lgtest::resetGameState();
    // Each singleton is fetched again after the reset, because a pointer taken earlier may refer
    // to the old object.
    EXPECT_EQ(AppMgr::sharedAppMgr()->liveCoins, 0);
    EXPECT_TRUE(AppMgr::sharedAppMgr()->getStageSolver()->wordByKey.empty());
    EXPECT_EQ(DataMgr::getInstance()->coin, 0);
    EXPECT_TRUE(csvMgr::getInstance()->table().empty());
}

TEST(ByteUtils, BigEndianRoundTrips) {
    const unsigned char bytes[] = {0x12, 0x34, 0x56, 0x78, 0xFF};
    EXPECT_EQ(bytesToInt(bytes, 0), 0);
    EXPECT_EQ(bytesToInt(bytes, 2), 0x1234);
    EXPECT_EQ(bytesToInt(bytes, 4), 0x12345678);
    // A single 0xFF byte reads as 255; a sign appears only when four bytes fill the int, as with
    // FF FF FF FE for -2 below.
    EXPECT_EQ(bytesToInt(bytes + 4, 1), 0xFF);

    unsigned char out[4] = {};
    intToByte(-2, out, 4);
    EXPECT_EQ(bytesToInt(out, 4), -2);
    EXPECT_EQ(out[0], 0xFF);
    EXPECT_EQ(out[3], 0xFE);
    intToByte(0x0102, out, 2);
    EXPECT_EQ(out[0], 0x01);
    EXPECT_EQ(out[1], 0x02);

    EXPECT_STREQ(intToBinary(5), "00000000000000000000000000000101");
    EXPECT_STREQ(uintToBinary(0x80000000u), "10000000000000000000000000000000");
    // A negative number survives the round trip because its text is the full 32-digit two's
    // complement pattern. The parsers also take shorter text: "101" is 4 + 1 = 5.
    EXPECT_EQ(binaryToInt(intToBinary(-12345)), -12345);
    EXPECT_EQ(binaryToUint("101"), 5u);
    EXPECT_EQ(binaryToUint(""), 0u);
}

}  // namespace

// The coin count on the play scene's coin panel and in the shop stays on its bar for any balance.
#include "PlayTestUtil.h"
#include "data/DataMgr.h"
#include "engine/ui/Button.h"

namespace {

using playtest::PlayFixture;

// Where the pictures' coin icons end and their dark bars end, in the x units of the count's
// parent (measured on "main/main_img_coinpanel.webp" and on the shop panel's coin line).
constexpr float kPanelIconRight = 48;
constexpr float kPanelBarRight = 204;
constexpr float kShopIconRight = 22;
constexpr float kShopBarRight = 204;

struct Span {
    float left;
    float right;
};

Span spanOf(const lge::Label* label) {
    const float half = label->getContentSize().width * label->getScaleX() * 0.5f;
    return {label->getPositionX() - half, label->getPositionX() + half};
}

class CoinDisplay : public PlayFixture {};

TEST_F(CoinDisplay, TheCountNeverCoversTheCoinIconNorLeavesTheBar) {
    struct Case {
        int32_t coins;
        const char* shown;
    };
    for (const Case& c : {Case{300, "300"}, Case{15270, "15,270"}, Case{1234567, "1,234,567"},
                          Case{2147483647, "2,147,483,647"}}) {
        SCOPED_TRACE(c.shown);
        AppMgr::sharedAppMgr()->liveCoins = c.coins;
        DataMgr::getInstance()->coin = c.coins;
        enter(1);
        settle();
        auto* count = dynamic_cast<lge::Label*>(scene()->coinPanelButton->getChildByName("Coins"));
        ASSERT_NE(count, nullptr);
        EXPECT_EQ(count->getString(), c.shown);
        const Span panel = spanOf(count);
        EXPECT_GE(panel.left, kPanelIconRight);
        EXPECT_LE(panel.right, kPanelBarRight);

        harness.tapNode(scene()->coinPanelButton);
        ASSERT_TRUE(scene()->shopShown);
        auto* line = dynamic_cast<lge::Label*>(harness.findByName("ShopCoins"));
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->getString(), c.shown);
        const Span shop = spanOf(line);
        EXPECT_GE(shop.left, kShopIconRight);
        EXPECT_LE(shop.right, kShopBarRight);
        harness.tapNode(harness.findByName("ShopClose"));
    }
}

TEST_F(CoinDisplay, AShortCountStandsCentredOnThePanelAtItsUsualSize) {
    AppMgr::sharedAppMgr()->liveCoins = 1000;
    enter(1);
    auto* count = dynamic_cast<lge::Label*>(scene()->coinPanelButton->getChildByName("Coins"));
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count->getString(), "1,000");
    EXPECT_FLOAT_EQ(count->getPositionX(), scene()->coinPanelButton->getContentSize().width * 0.5f);
    EXPECT_FLOAT_EQ(count->getPositionY(), 55);
    EXPECT_FLOAT_EQ(count->getScaleX(), 0.85f);
}

// A paid hint sets the new balance on the label at once; it must fit as a rebuilt one does.
TEST_F(CoinDisplay, ABalanceChangedByAHintIsFittedAsWell) {
    DataMgr::getInstance()->freehint = 3;
    AppMgr::sharedAppMgr()->liveCoins = 100000;
    DataMgr::getInstance()->coin = 100000;
    enter(1);
    settle();
    auto* count = dynamic_cast<lge::Label*>(scene()->coinPanelButton->getChildByName("Coins"));
    ASSERT_NE(count, nullptr);
    AppMgr::sharedAppMgr()->liveCoins = 1000;  // short text now, so the hint's 970 is short too
    harness.tapNode(scene()->hintButton);
    ASSERT_TRUE(harness.runUntil([&] { return count->getString() == "970"; }, 2.0));
    EXPECT_FLOAT_EQ(count->getPositionX(), scene()->coinPanelButton->getContentSize().width * 0.5f);
    EXPECT_FLOAT_EQ(count->getScaleX(), 0.85f);
}

}  // namespace

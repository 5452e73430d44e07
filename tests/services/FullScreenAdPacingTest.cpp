// How often leaving a stage shows a full-screen advertisement.
#include <gtest/gtest.h>

#include <memory>

#include "bridge/JNIMgr.h"
#include "data/DataMgr.h"
#include "engine/platform/InProcessHost.h"
#include "engine/platform/Jni.h"
#include "services/FullScreenAdPacing.h"
#include "tests/support/SceneHarness.h"

namespace {

// Runs paceFullScreenAd through repeated stage leaves and checks how many full-screen ad requests
// go out and which leave count remains. Each test installs a fresh in-process host as the JNI
// backend, and the requests are counted from the calls it recorded. The pacing reads its counters
// from the DataMgr singleton, so the tests set those fields before the first leave.
class AdPacing : public ::testing::Test {
  protected:
    void SetUp() override {
        host = std::make_shared<lge::InProcessHost>();
        lge::Jni::setBackend(host);
    }
    // Counts by the first argument, the message id, because the Java method name alone does not
    // tell an ad request from another message. Calls without arguments are passed over before
    // args[0] is read.
    int fullAdRequests() const {
        int count = 0;
        for (const lge::JniCall& call : host->callsTo(JNIMgr::kJavaClass, "doJniMessage"))
            if (!call.args.empty() && call.args[0].asInt() == JNIMgr::kIdFullAd) ++count;
        return count;
    }

    lgtest::SceneHarness harness;
    std::shared_ptr<lge::InProcessHost> host;
};

TEST_F(AdPacing, LeavesBetweenFullScreenAdsFollowTheReviewCount) {
    struct Case {
        const char* name;
        FullScreenAdPacing pacing;
        int reviewCount;
        int requestsAfterSixLeaves;
        int countAfter;
    };
    // The review counts sit at the edges of the ranges, such as 19 and 20 or 99 and 100. A count
    // that returns to 0 on every third leave gives two requests in six leaves and ends at 0; a
    // count that is kept ends at 6.
    const Case cases[] = {
        {"next stage, new player: every third", kNextStageAdPacing, 19, 2, 0},
        {"next stage, regular: every time", kNextStageAdPacing, 20, 6, 0},
        {"next stage, veteran: every time, count kept", kNextStageAdPacing, 50, 6, 6},
        {"give up, below 30: every third", kGiveUpAdPacing, 29, 2, 0},
        {"give up, 30 to 99: every time", kGiveUpAdPacing, 99, 6, 0},
        {"give up, 100 on: every time, count kept", kGiveUpAdPacing, 100, 6, 6},
    };
    for (const Case& c : cases) {
        // The host and DataMgr outlive a single case, so the recorded calls and the counters are
        // set back each time.
        host->clearCalls();
        DataMgr* data = DataMgr::getInstance();
        data->review_cnt_user = 1;
        data->review_cnt = c.reviewCount;
        data->ad_cnt = 0;
        for (int i = 0; i < 6; ++i) paceFullScreenAd(c.pacing);
        EXPECT_EQ(fullAdRequests(), c.requestsAfterSixLeaves) << c.name;
        EXPECT_EQ(data->ad_cnt, c.countAfter) << c.name;
        // The count is saved at once.
        const std::string saved = lgtest::readFile(harness.writablePath() + "ingame.json");
        // The closing brace is part of the search, so 6 can't match 60; it also requires ad_cnt to
        // be the last entry of its JSON object.
        EXPECT_NE(saved.find("\"ad_cnt\":" + std::to_string(c.countAfter) + "}"), std::string::npos)
            << c.name << ": " << saved;
    }
}

TEST_F(AdPacing, NothingBeforeTheReviewPromptIsAnswered) {
    DataMgr* data = DataMgr::getInstance();
    data->review_cnt_user = 0;
    // A count this high would bring requests if the prompt had been answered, so the zero below
    // comes from review_cnt_user alone.
    data->review_cnt = 100;
    for (int i = 0; i < 5; ++i) paceFullScreenAd(kNextStageAdPacing);
    EXPECT_EQ(fullAdRequests(), 0);
    EXPECT_EQ(data->ad_cnt, 0);
}

}  // namespace

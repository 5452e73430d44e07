// The installation id: made once, on the first menu, from a time-based UUID.
#include <ctime>
#include <regex>
#include <string>

#include "data/GameClock.h"
#include "tests/support/MenuFixture.h"

namespace {

using menutest::MenuFixture;

TEST(MenuUuid, ATimeBasedUuidHasItsVersionAndVariantBits) {
    char text[40] = {};
    M_Create_UUID(text);
    const std::string id = text;
    ASSERT_TRUE(std::regex_match(id, std::regex("[0-9A-F]{8}-[0-9A-F]{4}-1[0-9A-F]{3}-"
                                                "[89AB][0-9A-F]{3}-[0-9A-F]{12}")))
        << id;
    // The first byte of the last group is odd (the multicast bit of a made-up node id).
    EXPECT_EQ(std::stoi(id.substr(24, 2), nullptr, 16) % 2, 1) << id;
}

TEST(MenuUuid, TheIdFollowsTheGamesClock) {
    // Pinned, the clock gives the same id each time (the screenshot tour relies on it); a
    // second later, another one, down to the last group the menu keeps.
    const auto idAt = [](std::time_t when) {
        GameClock::setOverride([when] { return when; });
        char text[40] = {};
        M_Create_UUID(text);
        GameClock::setOverride({});
        return std::string(text);
    };
    const std::time_t when = 1778578200;
    EXPECT_EQ(idAt(when), idAt(when));
    EXPECT_NE(idAt(when).substr(24), idAt(when + 1).substr(24));
}

class MenuInstallationId : public MenuFixture {};

TEST_F(MenuInstallationId, TheFirstMenuKeepsTheLastGroupSavesItAndSendsIt) {
    savedProgress(1);
    enter();
    const std::string uuid = AppMgr::sharedAppMgr()->uuid;
    ASSERT_TRUE(std::regex_match(uuid, std::regex("[0-9A-F]{12}"))) << uuid;
    EXPECT_NE(lgtest::readFile(harness.writablePath() + "ingame.json").find(uuid),
              std::string::npos);
    size_t sent = 0;
    for (const lge::JniCall& call : host->calls())
        if (call.args.size() == 2 && call.args[0].asInt(-1) == JNIMgr::kIdUUID &&
            call.args[1].asString() == uuid)
            ++sent;
    EXPECT_EQ(sent, 1u);

    // A new id is made only while there is none.
    AppMgr::sharedAppMgr()->firstMenuEntry = true;
    enter();
    EXPECT_EQ(AppMgr::sharedAppMgr()->uuid, uuid);
}

}  // namespace

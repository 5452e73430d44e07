// The more-games download chain, its filters and picture cache, against a real local server.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ctime>
#include <set>
#include <string>
#include <vector>

#include "app/ServerSettings.h"
#include "data/GameClock.h"
#include "engine/platform/HttpClient.h"
#include "promo/MoreManager.h"
#include "promo/MoreManagerJni.h"
#include "tests/support/ContentServer.h"
#include "tests/support/SceneHarness.h"

namespace {

using lgtest::ContentServer;
using Game = ContentServer::Game;

// The lower-case id the tests connect with. The catalogue and deny-list tests spell it in other
// cases to show that the comparison ignores case.
constexpr const char* kAppId = "com.zentaro.tavn";

// Runs the whole chain for each test: connect() asks for the index, /moregame/main.json, which
// leads to the catalogue, /moregame/word.json, and that to the pictures. The results sit in the
// MoreManager singleton and in picture files under the harness's writable path. closeInstance()
// drops the first but not the second, so tests use it to play a later run of the app.
class MoreGames : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(server.started());
        ServerSettings::setContentServer(server.base());
        // The lambda reads `now` at each call, so a test moves the clock by changing the field. It
        // holds this fixture's address and must not be called once the fixture is gone.
        GameClock::setOverride([this] { return now; });
    }
    MoreManager* more() { return MoreManager::getInstance(); }
    // Only starts the chain and returns before the answers are handled, which lets a test start a
    // second one on top of it. Use download() when the results are needed.
    void connect(const std::string& country = "KR", bool noFirstShow = false) {
        more()->connect_cdn(ZENT_OS_AOS, ZENT_IMGTYPE_WEBP, ZENT_SCREEN_ROW, kAppId, country, "",
                            noFirstShow);
    }
    // Connects and waits until every download has been handled.
    void download(const std::string& country = "KR") {
        connect(country);
        // A failed ASSERT leaves this helper only, not the test that called it, so tests go on to
        // check catalogueReady themselves.
        ASSERT_TRUE(lgtest::pumpUntilQuiet(harness));
    }
    std::string cached(const std::string& name) { return harness.writablePath() + name; }
    bool exists(const std::string& path) {
        struct stat info {};
        return ::stat(path.c_str(), &info) == 0;
    }
    // A set hides repeated ids, so a test that cares about duplicates must also check
    // icons.size().
    std::set<std::string> acceptedIds() {
        std::set<std::string> ids;
        for (const _IconInfo& icon : more()->icons) ids.insert(icon.appId);
        return ids;
    }

    // The game's log, for failure messages.
    std::string log() const {
        // Streamed behind `<<` in assertions, so this text is built only when one fails.
        std::string text = "hits " + std::to_string(server.totalHits()) + ", icons " +
                           std::to_string(MoreManager::getInstance()->iconReadyCount) + "/" +
                           std::to_string(MoreManager::getInstance()->icons.size()) +
                           ", decorations " +
                           std::to_string(MoreManager::getInstance()->etcReadyCount) + "\n";
        for (const std::string& line : harness.logLines()) text += line + "\n";
        return text;
    }

    // Members are destroyed in reverse order: the server goes first, while the harness still
    // stands.
    lgtest::SceneHarness harness;
    ContentServer server;
    // A fixed start keeps the clock-seeded order independent of the real time of the run.
    std::time_t now = 1767225600;
};

// All thirteen games are accepted and have their pictures stored, but one list holds twelve, so
// each draw leaves one game out. Both the choice and the order may differ from one second to the
// next.
TEST_F(MoreGames, ThirteenGamesGiveTwelveInARandomOrder) {
    const std::vector<Game> games = ContentServer::games(13);
    server.putMoreGames(kAppId, "word", games);
    download();
    ASSERT_TRUE(more()->catalogueReady) << log();
    ASSERT_EQ(more()->icons.size(), 13u);
    for (const Game& game : games) EXPECT_TRUE(exists(cached(game.id + ".webp"))) << game.id;
    // rfind with position 0 matches at the start only, so this asks whether the path begins with
    // the writable folder.
    for (const _IconInfo& icon : more()->icons) EXPECT_EQ(icon.image.rfind(cached(""), 0), 0u);

    std::set<std::vector<std::string>> orders;
    for (int second = 0; second < 6; ++second) {
        // The seed comes from the clock, so without this step all six draws would use the same
        // second and could give one single order.
        now += 1;
        _IconInfo list[MoreManager::kIconsShown];
        _MoreEtcImgInfo etc;
        more()->getIconlist(list, etc);
        std::set<std::string> distinct;
        std::vector<std::string> order;
        for (const _IconInfo& icon : list) {
            EXPECT_EQ(icon.appId.rfind("com.maker.game", 0), 0u) << icon.appId;
            EXPECT_TRUE(exists(icon.image)) << icon.image;
            distinct.insert(icon.appId);
            order.push_back(icon.appId);
        }
        // Twelve slots with twelve distinct ids means that no game was drawn twice and no slot
        // stayed empty.
        EXPECT_EQ(distinct.size(), 12u);
        for (const auto& entry : etc.entries) EXPECT_TRUE(exists(entry.image)) << entry.image;
        orders.insert(order);
    }
    // Seeded from the clock: different seconds, different orders.
    EXPECT_GT(orders.size(), 1u);
}

TEST_F(MoreGames, ALaterRunIsReadyFromItsCacheWithoutFetchingPictures) {
    server.putMoreGames(kAppId, "word", ContentServer::games(13));
    download();
    ASSERT_TRUE(more()->catalogueReady) << log();
    // Counted after the first run, so the difference below is what the second run alone asked for.
    // A decoration fetched again would show up in it as well as an icon.
    const int before = server.totalHits();
    MoreManager::closeInstance();
    download();
    EXPECT_TRUE(more()->catalogueReady) << log();
    // The index and the catalogue only.
    EXPECT_EQ(server.totalHits() - before, 2);
}

// Twelve unrestricted games keep the catalogue ready for each country, and the six added ones each
// try one rule. The app's own id in capitals, an empty id and a game without a picture are refused
// for all four countries.
TEST_F(MoreGames, TheCatalogueIsFilteredByCountryAndId) {
    std::vector<Game> games = ContentServer::games(12);
    games.push_back({"kr.jp.only", "KR|JP", "empty", ""});
    games.push_back({"not.in.us", "all", "US|CA", ""});
    games.push_back({"deny.ignored", "kr", "KR", ""});
    games.push_back({"COM.ZENTARO.TAVN", "all", "empty", ""});
    games.push_back({"", "all", "empty", ""});
    games.push_back({"no.picture", "all", "empty", "empty"});
    const std::set<std::string> base = [] {
        std::set<std::string> ids;
        for (const Game& game : ContentServer::games(12)) ids.insert(game.id);
        return ids;
    }();
    // "kr" gets deny.ignored although KR is on its deny list, because its allow list names the
    // country. "JPN" matches the entry JP. "US" is stopped by US|CA although the game allows
    // "all", and an empty country loses not.in.us too, so a game with a deny list needs a known
    // country.
    const struct {
        const char* country;
        std::vector<std::string> extra;
    } cases[] = {
        {"kr", {"kr.jp.only", "not.in.us", "deny.ignored"}},
        {"JPN", {"kr.jp.only", "not.in.us"}},
        {"US", {}},
        {"", {}},
    };
    server.putMoreGames(kAppId, "word", games);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.country);
        MoreManager::closeInstance();
        download(c.country);
        std::set<std::string> expected = base;
        expected.insert(c.extra.begin(), c.extra.end());
        // Comparing whole sets catches a game wrongly let in as well as one wrongly left out.
        EXPECT_EQ(acceptedIds(), expected);
        EXPECT_TRUE(more()->catalogueReady) << log();
    }
}

TEST_F(MoreGames, AGameOnTheDenyListInAnyCaseShowsNoPromotion) {
    server.putMoreGames(kAppId, "word", ContentServer::games(13),
                        "\"DENY_APPID\":\"com.other|Com.Zentaro.TAVN\",");
    download();
    EXPECT_TRUE(more()->icons.empty());
    EXPECT_FALSE(more()->catalogueReady);
    // The deny list is applied before any icon is asked for, so the first game's picture has no
    // hits at all.
    EXPECT_EQ(server.hits(ContentServer::iconPath(ContentServer::games(1)[0])), 0);
}

// Rates of 0 and 100 make the draw certain, so the test does not depend on chance. Values outside
// that range are clamped: 1000 becomes 100 and -5 becomes 0. noFirstShow turns the first answer to
// no even at 100, without changing the stored rate.
TEST_F(MoreGames, TheFirstQuestionIsADrawAtTheRate) {
    const struct {
        const char* name;
        std::string extra;
        bool noFirstShow;
        int rate;
        bool first;
    } cases[] = {{"RATE 0", "\"RATE\":0,", false, 0, false},
                 {"RATE 100", "\"RATE\":100,", false, 100, true},
                 {"RATE above 100", "\"RATE\":1000,", false, 100, true},
                 {"RATE below 0", "\"RATE\":-5,", false, 0, false},
                 {"no first show", "\"RATE\":100,", true, 100, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server.putMoreGames(kAppId, "word", ContentServer::games(12), c.extra);
        // The first question can be asked once per instance, so each case needs a new one. It must
        // also exist before connect() hands it the noFirstShow flag.
        MoreManager::closeInstance();
        connect("KR", c.noFirstShow);
        ASSERT_TRUE(lgtest::pumpUntilQuiet(harness));
        ASSERT_TRUE(more()->catalogueReady) << log();
        EXPECT_EQ(more()->showRate, c.rate);
        // The order of the two calls matters: this one uses up the first question. With RATE 0 it
        // gives false and the next call gives true.
        EXPECT_EQ(more()->isMoreViewOk(), c.first);
        // Later questions only ask whether it is ready.
        EXPECT_TRUE(more()->isMoreViewOk());
    }
    // A rate written as text is no rate: the default stays.
    server.putMoreGames(kAppId, "word", ContentServer::games(12), "\"RATE\":\"100\",");
    MoreManager::closeInstance();
    download();
    EXPECT_EQ(more()->showRate, MoreManager::kDefaultRate);
}

// Eleven games are one short of the twelve that a list shows. Here the second question is answered
// no as well, unlike in the rate test, because readiness is missing and not just the draw. RATE
// 100 rules out an unlucky draw as the cause.
TEST_F(MoreGames, NotReadyMeansNoOnBothQuestions) {
    server.putMoreGames(kAppId, "word", ContentServer::games(11), "\"RATE\":100,");
    download();
    EXPECT_EQ(more()->icons.size(), 11u);
    EXPECT_FALSE(more()->catalogueReady);
    EXPECT_FALSE(more()->isMoreViewOk());
    EXPECT_FALSE(more()->isMoreViewOk());
    _IconInfo list[MoreManager::kIconsShown];
    _MoreEtcImgInfo etc;
    // Asking for the list while not ready leaves the caller's entries empty, so a caller has to
    // check readiness first.
    more()->getIconlist(list, etc);
    EXPECT_TRUE(list[0].appId.empty());
}

TEST_F(MoreGames, BadDocumentsLeaveItNotReady) {
    // Thousands of opened objects that are never closed: the parser has to give up on them without
    // exhausting the stack.
    const std::string deep(4000, '{');
    const struct {
        const char* name;
        const char* path;
        ContentServer::Fault fault;
        std::string body;  // replaces the document when not empty
    } cases[] = {
        {"index 404", "/moregame/main.json", ContentServer::Fault::NotFound, ""},
        {"index 500", "/moregame/main.json", ContentServer::Fault::ServerError, ""},
        {"index junk", "/moregame/main.json", ContentServer::Fault::Junk, ""},
        {"index nested too deep", "/moregame/main.json", ContentServer::Fault::None,
         "{\"APPS\":" + deep},
        {"category none", "/moregame/main.json", ContentServer::Fault::None,
         "{\"APPS\":{\"com.zentaro.tavn\":\"NONE-yet\"}}"},
        {"APPS of the wrong type", "/moregame/main.json", ContentServer::Fault::None,
         "{\"APPS\":[1,2],\"CATEGORYS\":7}"},
        {"catalogue 500", "/moregame/word.json", ContentServer::Fault::ServerError, ""},
        {"catalogue junk", "/moregame/word.json", ContentServer::Fault::Junk, ""},
        {"catalogue without decorations", "/moregame/word.json", ContentServer::Fault::None,
         "{\"RATE\":100,\"PACKAGE\":[]}"},
        {"PACKAGE of the wrong type", "/moregame/word.json", ContentServer::Fault::None,
         "{\"PACKAGE\":{\"AOS_PACKAGE\":1}}"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Puts both good documents back, so that each case spoils just one of them. It has to come
        // before the replacement body, which it would otherwise overwrite.
        server.putMoreGames(kAppId, "word", ContentServer::games(13));
        if (!c.body.empty()) server.put(c.path, c.body);
        server.setFault(c.path, c.fault);
        MoreManager::closeInstance();
        download();
        EXPECT_FALSE(more()->catalogueReady);
        // A fault stays set on its path until it is cleared. Left in place, the index cases would
        // make the later catalogue cases pass without their catalogue being read.
        server.setFault(c.path, ContentServer::Fault::None);
    }
}

// The name under which a picture is stored comes from the server's path, so a leading dot, an
// encoded slash or a space gets the game refused. The three refused games do not hold back
// readiness, since the thirteen good ones are complete.
TEST_F(MoreGames, DownloadedFilesMustBePicturesUnderPlainNames) {
    std::vector<Game> games = ContentServer::games(13);
    games.push_back({"dot.file", "all", "empty", "/moregame/icon/.hidden"});
    games.push_back({"escape", "all", "empty", "/moregame/icon/..%2F..%2Fevil"});
    games.push_back({"spaces", "all", "empty", "/moregame/icon/a b"});
    server.putMoreGames(kAppId, "word", games);
    download();
    // Exactly thirteen also rules out the "spaces" game, which the id check further down does not
    // name.
    EXPECT_EQ(more()->icons.size(), 13u);
    EXPECT_TRUE(more()->catalogueReady) << log();
    EXPECT_EQ(acceptedIds().count("dot.file") + acceptedIds().count("escape"), 0u);

    // A picture that arrives as junk, or beyond the size cap, is not kept.
    MoreManager::closeInstance();
    const Game junk = games[0];
    const Game big = games[1];
    // The first run stored both pictures. While the files exist they are not fetched again, and
    // the spoiled answers would go unseen.
    for (const Game& game : {junk, big}) ::unlink(cached(game.id + ".webp").c_str());
    server.setFault(ContentServer::iconPath(junk), ContentServer::Fault::Junk);
    // Begins as a real picture and is longer than the cap by that picture's size, so only its
    // length can be the reason to refuse it.
    server.put(ContentServer::iconPath(big),
               ContentServer::picture() + std::string(MoreManager::kMaxImageBytes, '\0'));
    download();
    EXPECT_FALSE(more()->catalogueReady);
    EXPECT_FALSE(exists(cached("com.maker.game1.webp")));
    EXPECT_FALSE(exists(cached("com.maker.game2.webp")));
}

// A file that exists counts as cached without being opened, and only the final check loads it.
// Each run removes one broken file: the first deletes the frame, the second fetches the frame and
// deletes game 5, the third fetches game 5 and is ready.
TEST_F(MoreGames, ACachedFileThatDoesNotLoadIsDeletedAndFetchedNextTime) {
    server.putMoreGames(kAppId, "word", ContentServer::games(13));
    lgtest::writeFile(cached("com.maker.game5.webp"), "not a picture at all");
    // The first 40 bytes of a real picture: it starts correctly but is cut off, unlike the plain
    // text used for game 5.
    lgtest::writeFile(cached("frame.webp"), ContentServer::picture().substr(0, 40));
    download();
    EXPECT_FALSE(more()->catalogueReady);
    // The final check stops at the first broken file: the frame decoration.
    EXPECT_FALSE(exists(cached("frame.webp")));

    MoreManager::closeInstance();
    download();
    EXPECT_FALSE(more()->catalogueReady);
    EXPECT_FALSE(exists(cached("com.maker.game5.webp")));

    MoreManager::closeInstance();
    download();
    EXPECT_TRUE(more()->catalogueReady) << log();
}

TEST_F(MoreGames, InstalledGamesAreMarked) {
    server.putMoreGames(kAppId, "word", ContentServer::games(13));
    // Reported before the catalogue exists, so the manager has to keep the name until the icons
    // arrive. The capitals still match com.maker.game3, and the null that follows is ignored.
    Java_com_zentaro_util_MoreManager_NativeInstallPackage("COM.maker.game3");
    Java_com_zentaro_util_MoreManager_NativeInstallPackage(nullptr);
    download();
    ASSERT_TRUE(more()->catalogueReady) << log();
    for (const _IconInfo& icon : more()->icons)
        EXPECT_EQ(icon.state, icon.appId == "com.maker.game3" ? 1 : 0) << icon.appId;
}

TEST_F(MoreGames, AnAnswerFromAnEarlierConnectIsDropped) {
    server.putMoreGames(kAppId, "word", ContentServer::games(13));
    // The delay keeps the first index request unanswered while the second connect() is made.
    server.setFault("/moregame/main.json", ContentServer::Fault::Slow, 300);
    connect();
    // Started again before the first index arrived: only the second chain may go on.
    connect();
    ASSERT_TRUE(lgtest::pumpUntilQuiet(harness));
    EXPECT_EQ(server.hits("/moregame/main.json"), 2);
    // Both index requests reach the server, but a chain that went on from the first answer would
    // ask for the catalogue a second time.
    EXPECT_EQ(server.hits("/moregame/word.json"), 1);
    EXPECT_EQ(more()->icons.size(), 13u);
    EXPECT_TRUE(more()->catalogueReady) << log();
}

// A platform other than the known one, an image type other than webp or png, or a null in a
// required text stops the call. The third text may be null, which gives an empty country code.
TEST_F(MoreGames, TheEntryPointChecksWhatTheJavaSideSends) {
    server.putMoreGames(kAppId, "word", ContentServer::games(13));
    const struct {
        const char* name;
        const char* platform;
        const char* type;
        const char* appId;
        const char* fifth;
        bool starts;
    } cases[] = {{"android webp", "AOS_PACKAGE", "webp", kAppId, "", true},
                 {"png", "AOS_PACKAGE", "png", kAppId, "", true},
                 {"jpg", "AOS_PACKAGE", "jpg", kAppId, "", false},
                 {"unknown platform", "WINDOWS", "webp", kAppId, "", false},
                 {"no image type", "AOS_PACKAGE", nullptr, kAppId, "", false},
                 {"no app id", "AOS_PACKAGE", "webp", nullptr, "", false},
                 {"no fifth text", "AOS_PACKAGE", "webp", kAppId, nullptr, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MoreManager::closeInstance();
        // Hits add up over all cases, so each case is judged by the difference. A refused call
        // must not send even the index request.
        const int before = server.hits("/moregame/main.json");
        Java_com_zentaro_util_MoreManager_NativeMoreSet(c.platform, c.type, nullptr, c.appId,
                                                        c.fifth, 3, 1);
        ASSERT_TRUE(lgtest::pumpUntilQuiet(harness));
        EXPECT_EQ(server.hits("/moregame/main.json") - before, c.starts ? 1 : 0);
        if (c.starts) {
            EXPECT_EQ(more()->screenType, ZENT_SCREEN_COL);
            EXPECT_TRUE(more()->noFirstShow);
            EXPECT_TRUE(more()->countryCode.empty());
            // Reached only by cases that start, whose type is never null; building a string from a
            // null pointer would be undefined.
            EXPECT_EQ(more()->imageExt, std::string(".") + c.type);
        }
    }
}

// Accepted are ASCII letters, digits, dot, dash and underscore, with no dot in front. Refusing the
// percent sign keeps out an encoded slash, and the last bad name holds a two-byte UTF-8 letter.
TEST_F(MoreGames, PlainFileNames) {
    for (const char* good : {"icon.webp", "a_b-c.1.png", "X"})
        EXPECT_TRUE(MoreManager::isPlainFileName(good)) << good;
    for (const char* bad : {"", ".webp", "..", "a/b", "a b", "a%2Fb", "a\\b", "\xc3\xa9.png"})
        EXPECT_FALSE(MoreManager::isPlainFileName(bad)) << bad;
}

}  // namespace

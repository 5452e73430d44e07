// The two save files: first-run defaults, round trips, damaged files and the cloud copy.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <ctime>
#include <string>

#include "data/AppMgr.h"
#include "data/DataMgr.h"
#include "data/GameClock.h"
#include "data/StageSolver.h"
#include "data/UserInfo.h"
#include "tests/support/DataTestUtil.h"

namespace {

using lgtest::DataTest;

// Noon on 15 January 2024 in UTC: January in every time zone.
constexpr std::time_t kMidJanuary2024 = 1705320000;

// Fixture that pins the game clock, so the time stamp in a written save can be compared byte for
// byte. The accessors look the singletons up on every call instead of storing them, which keeps
// them usable after a test calls resetGameState.
class SaveFileTest : public DataTest {
  protected:
    void SetUp() override {
        DataTest::SetUp();
        GameClock::setOverride([] { return kMidJanuary2024; });
    }
    StageSolver* solver() { return AppMgr::sharedAppMgr()->getStageSolver(); }
    DataMgr* data() { return DataMgr::getInstance(); }
    AppMgr* app() { return AppMgr::sharedAppMgr(); }
    // Day and hour depend on the zone of the machine: 12:00 UTC is already 02:00 on the 16th at
    // UTC+14. They are therefore computed here, while year and month can be written as constants.
    std::tm localJanuary() {
        std::tm local{};
        const std::time_t when = kMidJanuary2024;
        localtime_r(&when, &local);
        return local;
    }
    // Builds the exact text of data.json for the pinned time. Key order is part of the
    // expectation, because a cloud copy of this text is read by position; adding or moving a field
    // means changing this helper as well. Months count from 1, unlike tm_mon.
    std::string expectedUserSave(int level, int coin, int savecount, int freehint, int review) {
        const std::tm t = localJanuary();
        return "{\"year\":2024,\"month\":1,\"day\":" + std::to_string(t.tm_mday) +
               ",\"hour\":" + std::to_string(t.tm_hour) + ",\"min\":" + std::to_string(t.tm_min) +
               ",\"second\":" + std::to_string(t.tm_sec) + ",\"level\":" + std::to_string(level) +
               ",\"coin\":" + std::to_string(coin) + ",\"savecount\":" + std::to_string(savecount) +
               ",\"freehint\":" + std::to_string(freehint) +
               ",\"review_cnt_user\":" + std::to_string(review) + "}";
    }
};

TEST_F(SaveFileTest, FirstRunDefaults) {
    // Set to true beforehand so that the check below proves the first-run load clears it.
    app()->dailyRewardGranted = true;
    // Neither save, backup nor cloud text exists here, which is what makes this a first run with
    // 300 coins. A save that exists but lacks the coin key gives 0 instead.
    solver()->loadIngameData_json();
    solver()->loadUserData_json();
    EXPECT_EQ(data()->coin, 300);
    EXPECT_EQ(data()->level, 0);
    EXPECT_EQ(data()->year, 2024);
    EXPECT_EQ(data()->month, 1);
    EXPECT_EQ(data()->day, localJanuary().tm_mday);
    EXPECT_EQ(data()->savecount, 0);
    EXPECT_EQ(data()->freehint, 0);
    EXPECT_TRUE(data()->bgm);
    EXPECT_TRUE(data()->effect);
    EXPECT_FALSE(data()->firebaseread);
    EXPECT_TRUE(app()->musicOn);
    EXPECT_TRUE(app()->effectsOn);
    EXPECT_FALSE(app()->dailyRewardGranted);
    EXPECT_FALSE(app()->tutorial);
    EXPECT_EQ(app()->uuid, "");
    EXPECT_TRUE(solver()->localSaveText.empty());
    // The first-run coins are not copied to the live balance here; the start-up does that.
    EXPECT_EQ(app()->liveCoins, 0);
}

// The bytes a first run writes: every field at its first-run value, in the files' key order.
TEST_F(SaveFileTest, AFirstRunWritesTheseBytes) {
    solver()->loadIngameData_json();
    solver()->loadUserData_json();
    solver()->saveIngameData_json();
    solver()->saveUserData_json();
    EXPECT_EQ(readSave("ingame.json"),
              "{\"bgm\":true,\"effect\":true,\"firebaseread\":false,\"tutorial\":false,"
              "\"uuid\":\"\",\"agree_kr\":false,\"review_cnt\":0,\"review_write\":false,"
              "\"ad_cnt\":0}");
    // The 300 coins come from DataMgr, since a first-run load leaves AppMgr's liveCoins at 0. The
    // stamp comes from the pinned clock at the time of saving.
    EXPECT_EQ(readSave("data.json"), expectedUserSave(0, 300, 0, 0, 0));
}

TEST_F(SaveFileTest, MissingKeysReadAsZero) {
    writeSave("data.json", "{\"level\":5}");
    // The file exists, so first-run defaults do not apply: the absent coin becomes 0, not 300.
    // Unlike a first run, this load also copies level and coins to the live values in AppMgr.
    solver()->loadUserData_json();
    EXPECT_EQ(data()->level, 5);
    EXPECT_EQ(data()->coin, 0);
    EXPECT_EQ(data()->year, 0);
    EXPECT_EQ(app()->liveLevel, 5);
    EXPECT_EQ(app()->liveCoins, 0);
    EXPECT_EQ(solver()->localSaveText, "{\"level\":5}");
}

TEST_F(SaveFileTest, UserSaveIsCompactInKeyOrderWithTheCalendarDate) {
    data()->level = 12;
    data()->coin = 1450;
    data()->savecount = 12;
    data()->freehint = 3;
    data()->review_cnt_user = 1;
    // The test sets no date fields, so the stamp in the file has to come from the clock and not
    // from what DataMgr holds.
    solver()->saveUserData_json();
    EXPECT_EQ(readSave("data.json"), expectedUserSave(12, 1450, 12, 3, 1));

    // Dropping the state in memory while the file stays on disk ensures that the values checked
    // below can only come from the load.
    lgtest::resetGameState();
    AppMgr::sharedAppMgr()->getStageSolver()->loadUserData_json();
    EXPECT_EQ(DataMgr::getInstance()->level, 12);
    EXPECT_EQ(DataMgr::getInstance()->coin, 1450);
    EXPECT_EQ(DataMgr::getInstance()->month, 1);
    EXPECT_EQ(DataMgr::getInstance()->year, 2024);
    EXPECT_EQ(AppMgr::sharedAppMgr()->liveCoins, 1450);
    EXPECT_EQ(AppMgr::sharedAppMgr()->getStageSolver()->localSaveText,
              expectedUserSave(12, 1450, 12, 3, 1));
}

TEST_F(SaveFileTest, IngameSaveRoundTripsAndReviewWriteIsNotReadBack) {
    data()->bgm = false;
    data()->effect = true;
    data()->firebaseread = true;
    data()->review_cnt = 4;
    data()->review_write = true;
    data()->ad_cnt = 2;
    app()->tutorial = true;
    app()->uuid = "a1b2-\xED\x95\x9C";
    app()->agree_kr = true;
    solver()->saveIngameData_json();
    EXPECT_EQ(readSave("ingame.json"),
              "{\"bgm\":false,\"effect\":true,\"firebaseread\":true,\"tutorial\":true,"
              "\"uuid\":\"a1b2-\xED\x95\x9C\",\"agree_kr\":true,\"review_cnt\":4,"
              "\"review_write\":true,\"ad_cnt\":2}");

    lgtest::resetGameState();
    AppMgr::sharedAppMgr()->getStageSolver()->loadIngameData_json();
    EXPECT_FALSE(DataMgr::getInstance()->bgm);
    EXPECT_TRUE(DataMgr::getInstance()->effect);
    EXPECT_TRUE(DataMgr::getInstance()->firebaseread);
    // The file holds true for this key, yet the load leaves the flag false. The value is written
    // but not restored.
    EXPECT_FALSE(DataMgr::getInstance()->review_write);
    EXPECT_EQ(DataMgr::getInstance()->review_cnt, 4);
    EXPECT_EQ(DataMgr::getInstance()->ad_cnt, 2);
    EXPECT_TRUE(AppMgr::sharedAppMgr()->tutorial);
    EXPECT_TRUE(AppMgr::sharedAppMgr()->agree_kr);
    EXPECT_EQ(AppMgr::sharedAppMgr()->uuid, "a1b2-\xED\x95\x9C");
    // Loading also mirrors bgm into musicOn, which is true in a new AppMgr, so false here has to
    // come from the file.
    EXPECT_FALSE(AppMgr::sharedAppMgr()->musicOn);
    EXPECT_TRUE(AppMgr::sharedAppMgr()->firebaseRead);

    // Because the flag was not restored, a plain load and save turns the stored true into false.
    AppMgr::sharedAppMgr()->getStageSolver()->saveIngameData_json();
    EXPECT_NE(readSave("ingame.json").find("\"review_write\":false"), std::string::npos);
}

TEST_F(SaveFileTest, OnlyTheLiteralTrueSetsAFlag) {
    writeSave("ingame.json",
              "{\"bgm\":1,\"effect\":\"true\",\"firebaseread\":true,\"tutorial\":null,"
              "\"uuid\":42,\"agree_kr\":true}");
    // With no backup in the folder, each flag is judged by itself: the number 1, the string "true"
    // and null all give false, while the sound flags beside them are kept. A uuid that is not a
    // string becomes empty, and the absent review_cnt becomes 0.
    solver()->loadIngameData_json();
    EXPECT_FALSE(data()->bgm);
    EXPECT_FALSE(data()->effect);
    EXPECT_TRUE(data()->firebaseread);
    EXPECT_FALSE(app()->tutorial);
    EXPECT_EQ(app()->uuid, "");
    EXPECT_TRUE(app()->agree_kr);
    EXPECT_EQ(data()->review_cnt, 0);
}

// Damaged user saves without a backup read as all zeros (coins included); nothing crashes.
TEST_F(SaveFileTest, DamagedUserSavesReadAsZero) {
    // Each text fails in a different way. The 60000 brackets stay below the 64 KiB cap, so they do
    // reach the parser and test its handling of deep nesting. The binary case passes its length of
    // 3 because the text starts with a zero byte, which would otherwise end it at once.
    const std::pair<const char*, std::string> cases[] = {
        {"empty", ""},
        {"truncated", "{\"year\":2024,\"month\":1,\"lev"},
        {"not an object", "[1,2]"},
        {"nested brackets", std::string(60000, '[')},
        {"UTF-8 cut in a key", "{\"co\xC3\":5}"},
        {"binary", std::string("\0\x01\x02", 3)},
    };
    for (const auto& [what, text] : cases) {
        SCOPED_TRACE(what);
        lgtest::resetGameState();
        // A value other than zero before the load proves that the load overwrites the coins rather
        // than leaving them alone.
        DataMgr::getInstance()->coin = 999;
        writeSave("data.json", text);
        solver()->loadUserData_json();
        EXPECT_EQ(data()->coin, 0);
        EXPECT_EQ(data()->level, 0);
        EXPECT_EQ(data()->savecount, 0);
        EXPECT_EQ(app()->liveCoins, 0);
        // The raw text is kept even when it cannot be parsed. An empty file also counts as an
        // existing, damaged save, which is why it gives 0 coins and not the first-run 300.
        EXPECT_EQ(solver()->localSaveText, text);
    }
}

// Without a backup to fall back on, each value that is not of its field's type and range
// reads as a missing one; the sound values of the same file are kept.
TEST_F(SaveFileTest, WithoutABackupEachBadValueReadsAsZero) {
    writeSave("data.json",
              "{\"level\":\"7\",\"coin\":99999999999,\"savecount\":2.5,\"freehint\":-3,"
              "\"year\":true,\"month\":13,\"day\":4,\"review_cnt_user\":1} trailing {\"coin\":1}");
    // The bad values cover a string, a number beyond int, a fraction, a negative count, a boolean
    // and a month of 13. Reading stops at the end of the first object, so the coin in the trailing
    // text does not fill in for the rejected one.
    solver()->loadUserData_json();
    EXPECT_EQ(data()->level, 0);
    EXPECT_EQ(data()->coin, 0);
    EXPECT_EQ(data()->savecount, 0);
    EXPECT_EQ(data()->freehint, 0);
    EXPECT_EQ(data()->year, 0);
    EXPECT_EQ(data()->month, 0);
    EXPECT_EQ(data()->day, 4);
    EXPECT_EQ(data()->review_cnt_user, 1);

    writeSave("ingame.json", "{\"review_cnt\":1e3,\"ad_cnt\":[1],\"bgm\":true}garbage");
    solver()->loadIngameData_json();
    // 1e3 equals 1000 and would fit, but an integer field accepts only plain integer notation.
    EXPECT_EQ(data()->review_cnt, 0);
    EXPECT_EQ(data()->ad_cnt, 0);
    EXPECT_TRUE(data()->bgm);
}

// A save that parses but holds a field of the wrong type or out of its range is as damaged as
// one that does not parse: the backup is loaded, and the next save keeps that backup.
TEST_F(SaveFileTest, AFieldOfTheWrongTypeOrRangeLoadsTheBackupAndKeepsIt) {
    // The backup's values differ from both zero and the first-run defaults: 700 coins cannot be
    // mistaken for 0 or 300, so a match proves the backup was the source.
    const std::string goodUser = expectedUserSave(4, 700, 4, 1, 0);
    // Each entry is the only field in its file, so that field alone has to trigger the fallback.
    // Several sit just past a limit: level 3001 where 3000 is still accepted, coin 2147483648
    // where int ends at 2147483647, second 61 where 60 is allowed for a leap second.
    const char* const badUserFields[] = {
        "\"level\":\"5\"",
        "\"level\":5.0",
        "\"level\":-1",
        "\"level\":3001",
        "\"level\":1e3",
        "\"coin\":2147483648",
        "\"coin\":-123",
        "\"coin\":[700]",
        "\"coin\":null",
        "\"coin\":true",
        "\"coin\":{}",
        "\"savecount\":-1",
        "\"freehint\":\"3\"",
        "\"month\":0",
        "\"day\":32",
        "\"hour\":24",
        "\"second\":61",
        "\"year\":99999",
        "\"review_cnt_user\":-1",
    };
    for (const char* bad : badUserFields) {
        SCOPED_TRACE(bad);
        lgtest::resetGameState();
        // Set again after the reset so that the save further down carries the pinned time,
        // whatever the reset does to the clock; expectedUserSave compares every part of the stamp.
        GameClock::setOverride([] { return kMidJanuary2024; });
        writeSave("data.json.bak", goodUser);
        writeSave("data.json", std::string("{") + bad + "}");
        StageSolver* loader = AppMgr::sharedAppMgr()->getStageSolver();
        loader->loadUserData_json();
        EXPECT_EQ(DataMgr::getInstance()->level, 4);
        EXPECT_EQ(DataMgr::getInstance()->coin, 700);
        EXPECT_EQ(AppMgr::sharedAppMgr()->liveCoins, 700);
        // localSaveText must hold the text that was actually used, here the backup's, not the
        // rejected contents of data.json.
        EXPECT_EQ(loader->localSaveText, goodUser);
        // The stage after: the damaged file goes, the good backup stays.
        DataMgr::getInstance()->level = 5;
        // A save normally moves the current file's contents into the backup. Here the current file
        // is still the damaged one, so doing that would destroy the only good copy.
        loader->saveUserData_json();
        EXPECT_EQ(readSave("data.json.bak"), goodUser);
        EXPECT_EQ(readSave("data.json"), expectedUserSave(5, 700, 4, 1, 0));
    }

    // This text leaves out firebaseread, agree_kr, review_cnt and review_write and must still be
    // accepted as a backup: an absent key is not damage, only a present value of the wrong type or
    // range is.
    const std::string goodIngame =
        "{\"bgm\":false,\"effect\":true,\"tutorial\":true,\"uuid\":\"u-1\",\"ad_cnt\":3}";
    const char* const badIngameFields[] = {
        "\"bgm\":1",         "\"effect\":\"true\"", "\"tutorial\":null", "\"uuid\":42",
        "\"review_cnt\":-1", "\"ad_cnt\":\"2\"",    "\"ad_cnt\":2.5",    "\"firebaseread\":[]"};
    for (const char* bad : badIngameFields) {
        SCOPED_TRACE(bad);
        lgtest::resetGameState();
        writeSave("ingame.json.bak", goodIngame);
        writeSave("ingame.json", std::string("{") + bad + "}");
        AppMgr::sharedAppMgr()->getStageSolver()->loadIngameData_json();
        // One bad value rejects the whole file, so every field is taken from the backup. Values
        // are not merged from the two files.
        EXPECT_FALSE(DataMgr::getInstance()->bgm);
        EXPECT_TRUE(AppMgr::sharedAppMgr()->tutorial);
        EXPECT_EQ(AppMgr::sharedAppMgr()->uuid, "u-1");
        EXPECT_EQ(DataMgr::getInstance()->ad_cnt, 3);
        AppMgr::sharedAppMgr()->getStageSolver()->saveIngameData_json();
        EXPECT_EQ(readSave("ingame.json.bak"), goodIngame);
    }
}

// A save is a few hundred bytes; a file above 64 KiB is refused unread, as damaged.
TEST_F(SaveFileTest, ASaveLargerThanTheCapIsDamage) {
    const std::string head = "{\"level\":7,";
    const std::string tail = "\"coin\":5}";
    // Pads with spaces between two fields, where JSON allows any amount of blank space. The text
    // stays valid at every size, so size is the only possible reason for a refusal.
    auto padded = [&](long long size) {
        return head + std::string(static_cast<size_t>(size) - head.size() - tail.size(), ' ') +
               tail;
    };
    // The limit is inclusive: exactly kMaxSaveBytes is read, and one byte more, as tested next, is
    // refused even though the JSON is sound.
    writeSave("data.json", padded(StageSolver::kMaxSaveBytes));
    solver()->loadUserData_json();
    EXPECT_EQ(data()->level, 7) << "a save of exactly the cap is read";

    lgtest::resetGameState();
    writeSave("data.json", padded(StageSolver::kMaxSaveBytes + 1));
    writeSave("data.json.bak", "{\"level\":4,\"coin\":700}");
    solver()->loadUserData_json();
    // The refused file holds level 7 and coin 5, so 4 and 700 show that the backup was loaded in
    // its place.
    EXPECT_EQ(data()->level, 4);
    EXPECT_EQ(data()->coin, 700);

    lgtest::resetGameState();
    // The oversized data.json remains, so this load has a damaged save and no backup. It must give
    // zeros and not the first-run 300 coins.
    std::remove(savePath("data.json.bak").c_str());
    lgtest::LogCapture log;
    solver()->loadUserData_json();
    EXPECT_EQ(data()->level, 0);
    EXPECT_EQ(data()->coin, 0);
    // Other damaged saves keep their raw text here. This one is refused before it is read, so
    // there is no text to keep.
    EXPECT_TRUE(solver()->localSaveText.empty());
    EXPECT_TRUE(log.contains("larger than a save can be"));
    // Nor is it kept as a backup by the next save.
    solver()->saveUserData_json();
    EXPECT_FALSE(lgtest::fileExists(savePath("data.json.bak")));
}

TEST_F(SaveFileTest, DamagedIngameSaveGivesFalseAndZero) {
    // The three texts are an empty file, a literal cut off in the middle, and a UTF-8 character
    // cut off inside the uuid string.
    for (const std::string& text :
         {std::string(""), std::string("{\"bgm\":tr"), std::string("{\"uuid\":\"\xE2\x82\"}")}) {
        lgtest::resetGameState();
        // These values differ from what a damaged file must give, so the checks fail if the load
        // returns early and leaves the old state in place.
        DataMgr::getInstance()->bgm = true;
        AppMgr::sharedAppMgr()->uuid = "keep?";
        writeSave("ingame.json", text);
        solver()->loadIngameData_json();
        EXPECT_FALSE(data()->bgm) << text;
        EXPECT_FALSE(app()->musicOn) << text;
        EXPECT_EQ(app()->uuid, "") << text;
        // The flag is true in a new AppMgr and must stay so: a damaged file proves that the game
        // has run before.
        EXPECT_TRUE(app()->dailyRewardGranted) << text;  // only a first run clears it
    }
}

TEST_F(SaveFileTest, MissingSaveFallsBackToTheCloudText) {
    // The cloud text comes into use when there is neither a save nor a backup, ahead of the
    // first-run defaults. It is read by key here: level stands first, where reading by position
    // would take it for the year.
    solver()->cloudSaveText = "{\"level\":40,\"coin\":800}";
    solver()->loadUserData_json();
    EXPECT_EQ(data()->level, 40);
    EXPECT_EQ(app()->liveCoins, 800);
    // The adopted cloud text takes the place of the local save text, just as if it had been read
    // from disk.
    EXPECT_EQ(solver()->localSaveText, "{\"level\":40,\"coin\":800}");
}

TEST_F(SaveFileTest, EverySaveKeepsThePreviousGoodCopy) {
    data()->coin = 100;
    solver()->saveUserData_json();
    // The first save has no earlier file to preserve, so no backup may appear.
    EXPECT_FALSE(lgtest::fileExists(savePath("data.json.bak")));
    data()->coin = 200;
    solver()->saveUserData_json();
    EXPECT_EQ(readSave("data.json.bak"), expectedUserSave(0, 100, 0, 0, 0));
    EXPECT_EQ(readSave("data.json"), expectedUserSave(0, 200, 0, 0, 0));

    // A damaged current file never replaces the good backup.
    writeSave("data.json", "{\"coin\":2");
    data()->coin = 300;
    // The file on disk is damaged at this point, so this save must replace it without copying it
    // to the backup.
    solver()->saveUserData_json();
    // The 200-coin save was overwritten by the damaged text, so the last good copy is still the
    // one with 100 coins.
    EXPECT_EQ(readSave("data.json.bak"), expectedUserSave(0, 100, 0, 0, 0));
    EXPECT_EQ(readSave("data.json"), expectedUserSave(0, 300, 0, 0, 0));

    app()->uuid = "first";
    solver()->saveIngameData_json();
    app()->uuid = "second";
    solver()->saveIngameData_json();
    // The ingame save follows the same rule with its own backup file: after two saves, the backup
    // holds the first uuid and the current file the second.
    EXPECT_NE(readSave("ingame.json.bak").find("\"uuid\":\"first\""), std::string::npos);
    EXPECT_NE(readSave("ingame.json").find("\"uuid\":\"second\""), std::string::npos);
}

TEST_F(SaveFileTest, DamagedOrMissingSavesLoadTheirBackups) {
    // Each file is saved twice with different values so that the backup and the current file can
    // be told apart. After the second saves the backups hold 500 coins and tutorial true, the
    // current files 650 coins and tutorial false.
    data()->coin = 500;
    data()->level = 9;
    solver()->saveUserData_json();
    data()->coin = 650;
    solver()->saveUserData_json();  // backup holds 500
    app()->tutorial = true;
    solver()->saveIngameData_json();
    app()->tutorial = false;
    solver()->saveIngameData_json();  // backup holds tutorial true

    const std::pair<const char*, bool> states[] = {{"damaged", true}, {"missing", false}};
    // Both passes use the same backup files, so the first pass also shows that loading a backup
    // neither removes nor changes it.
    for (const auto& [what, damaged] : states) {
        SCOPED_TRACE(what);
        if (damaged) {
            writeSave("data.json", "{\"year\":20");
            writeSave("ingame.json", "");
        } else {
            std::remove(savePath("data.json").c_str());
            std::remove(savePath("ingame.json").c_str());
        }
        // The reset comes after the files are changed and before the load, so no value from the
        // saves above can survive in memory and hide a failed load.
        lgtest::resetGameState();
        StageSolver* loader = AppMgr::sharedAppMgr()->getStageSolver();
        loader->loadIngameData_json();
        loader->loadUserData_json();
        // 500 and not 650: falling back costs the latest save. With data.json missing, the backup
        // still takes precedence over the first-run 300 coins.
        EXPECT_EQ(DataMgr::getInstance()->coin, 500);
        EXPECT_EQ(DataMgr::getInstance()->level, 9);
        EXPECT_EQ(AppMgr::sharedAppMgr()->liveCoins, 500);
        EXPECT_TRUE(AppMgr::sharedAppMgr()->tutorial);
        EXPECT_EQ(loader->localSaveText, expectedUserSave(9, 500, 0, 0, 0));
    }
}

TEST_F(SaveFileTest, UnwritableFolderKeepsTheValuesInMemory) {
    // A folder below a regular file cannot be created or written, even by root.
    lgtest::writeFile(savePath("blocker"), "x");
    // The path runs through a regular file, so creating the folder fails whatever the user's
    // permissions are.
    lge::FileUtils::getInstance().setWritablePath(savePath("blocker") + "/saves");
    data()->coin = 4321;
    app()->uuid = "u";
    lgtest::LogCapture log;
    // A failed write is only logged. The values in memory must stay as they are, so that the
    // session can go on and a later save can still store them.
    solver()->saveUserData_json();
    solver()->saveIngameData_json();
    EXPECT_TRUE(log.contains("save: data.json could not be written"));
    EXPECT_TRUE(log.contains("save: ingame.json could not be written"));
    EXPECT_EQ(data()->coin, 4321);
    EXPECT_EQ(app()->uuid, "u");
    EXPECT_FALSE(lgtest::fileExists(savePath("blocker") + "/saves/data.json"));
    // Loading from there is a first run.
    solver()->loadUserData_json();
    // No save, backup or cloud text can be found, so the defaults replace the 4321 coins that were
    // still in memory.
    EXPECT_EQ(data()->coin, 300);
}

// --- cloud payload

TEST_F(SaveFileTest, CloudPayloadIsReadByPositionWithoutTouchingLiveValues) {
    app()->liveCoins = 1200;
    app()->liveLevel = 30;
    // The first of two steps: this call only fills the solver's UserInfo, and ReloadUserData below
    // copies it to the live values. In between, the caller can inspect the cloud copy and still
    // decide against it.
    solver()->UserInfo_setting(
        "{\"year\":2023,\"month\":11,\"day\":2,\"hour\":3,\"min\":4,\"second\":5,\"level\":12,"
        "\"coin\":340,\"savecount\":7,\"freehint\":2,\"review_cnt_user\":1}");
    const UserInfo& info = solver()->userInfo();
    EXPECT_EQ(info.year, 2023);
    EXPECT_EQ(info.month, 11);
    EXPECT_EQ(info.second, 5);
    EXPECT_EQ(info.level, 12);
    EXPECT_EQ(info.coin, 340);
    EXPECT_EQ(info.savecount, 7);
    EXPECT_EQ(info.freehint, 2);
    EXPECT_EQ(info.review_cnt_user, 1);
    // An older cloud copy must not replace what the player has now.
    EXPECT_EQ(app()->liveCoins, 1200);
    EXPECT_EQ(app()->liveLevel, 30);

    // The second step overwrites both AppMgr's live values and DataMgr's fields. Coins go from
    // 1200 down to 340, so it must run only once the cloud copy has been chosen.
    EXPECT_EQ(solver()->ReloadUserData(), 1);
    EXPECT_EQ(app()->liveCoins, 340);
    EXPECT_EQ(app()->liveLevel, 12);
    EXPECT_EQ(data()->coin, 340);
    EXPECT_EQ(data()->savecount, 7);
    EXPECT_EQ(data()->month, 11);
    EXPECT_EQ(data()->review_cnt_user, 1);
}

TEST_F(SaveFileTest, CloudPayloadInAnotherKeyOrderLandsByPosition) {
    solver()->UserInfo_setting(
        "{\"coin\":340,\"level\":12,\"year\":2023,\"month\":11,\"day\":2,\"hour\":3,\"min\":4,"
        "\"second\":5,\"savecount\":7,\"freehint\":2,\"review_cnt_user\":1}");
    const UserInfo& info = solver()->userInfo();
    // The slots are year, month, day, hour, min, second, level, coin, savecount, freehint,
    // review_cnt_user, and the keys are ignored. Coin 340 comes first and lands in year, level 12
    // in month, and the seventh and eighth items, min 4 and second 5, in level and coin.
    EXPECT_EQ(info.year, 340);
    EXPECT_EQ(info.month, 12);
    EXPECT_EQ(info.day, 2023);
    EXPECT_EQ(info.level, 4);
    EXPECT_EQ(info.coin, 5);
}

TEST_F(SaveFileTest, ShortOrOddPayloadsChangeOnlyWhatTheyHold) {
    // The texts below are applied one after another to the same UserInfo, so each check depends on
    // what the earlier ones left behind. These starting values show which fields a short text
    // leaves alone.
    solver()->userInfo().coin = 55;
    solver()->userInfo().review_cnt_user = 9;
    solver()->userInfo().month = 6;
    const std::string cases[] = {
        "",
        "garbage",
        "{\"year\":2023,\"month\"",                                 // month without a value
        "a:1,b:2,c:3,d:4,e:5,f:6,g:7,h:8,i:9,j:10,k:11,l:12,m:13",  // extra items ignored
        "y:99999999999999999999,m:\xE2\x82",                        // huge and cut text
    };
    solver()->UserInfo_setting(cases[0]);
    solver()->UserInfo_setting(cases[1]);
    // Neither the empty text nor one without any key and value pair changes a field.
    EXPECT_EQ(solver()->userInfo().coin, 55);
    solver()->UserInfo_setting(cases[2]);
    EXPECT_EQ(solver()->userInfo().year, 2023);
    EXPECT_EQ(solver()->userInfo().month, 6);  // no second number in the item: kept
    solver()->UserInfo_setting(cases[3]);
    // The eighth item is the coin and the eleventh the review count. Items twelve and thirteen
    // have no slot and must not write past the last field.
    EXPECT_EQ(solver()->userInfo().coin, 8);
    EXPECT_EQ(solver()->userInfo().review_cnt_user, 11);
    solver()->UserInfo_setting(cases[4]);
    // A number too large for int stops at the largest int instead of wrapping. Month was 2 after
    // the previous text, so the 0 below is written by this call.
    EXPECT_EQ(solver()->userInfo().year, 2147483647);
    EXPECT_EQ(solver()->userInfo().month, 0);  // a second piece without digits reads as 0
}

// A cloud copy is adopted only when its text is a sound save: a stage that exists, no
// negative count, a real time stamp, every field of its type.
TEST_F(SaveFileTest, ACloudCopyIsAdoptedOnlyWhenItIsASoundSave) {
    // Sits at the edge of what a real time stamp allows: 29 February exists because 2024 is a leap
    // year, and second 60 is a leap second.
    const std::string stamp =
        "\"year\":2024,\"month\":2,\"day\":29,\"hour\":23,\"min\":59,\"second\":60,";
    // The first two cases are the lowest and highest accepted values, and each later one breaks a
    // single rule. Position matters too: without the coin key, the savecount of 9 would land in
    // the coin slot, so a text whose keys are all valid by themselves can still be unsound.
    const struct {
        std::string stamp;
        const char* progress;  // level, coin, savecount, freehint, review_cnt_user
        bool sound;
    } cases[] = {
        {stamp, "\"level\":0,\"coin\":0,\"savecount\":0,\"freehint\":0,\"review_cnt_user\":0",
         true},
        {stamp,
         "\"level\":3000,\"coin\":2147483647,\"savecount\":9,\"freehint\":3,\"review_cnt_user\":1",
         true},
        {stamp, "\"level\":3001,\"coin\":10,\"savecount\":9,\"freehint\":3,\"review_cnt_user\":0",
         false},
        {stamp, "\"level\":-1,\"coin\":10,\"savecount\":9,\"freehint\":3,\"review_cnt_user\":0",
         false},
        {stamp, "\"level\":5,\"coin\":-10,\"savecount\":9,\"freehint\":3,\"review_cnt_user\":0",
         false},
        {stamp, "\"level\":5,\"coin\":10,\"savecount\":-9,\"freehint\":3,\"review_cnt_user\":0",
         false},
        {stamp, "\"level\":5,\"coin\":10,\"savecount\":9,\"freehint\":-3,\"review_cnt_user\":0",
         false},
        {stamp, "\"level\":5,\"coin\":10,\"savecount\":9,\"freehint\":3,\"review_cnt_user\":-1",
         false},
        // Wrong types read by position as 0 (a wiped level) or as the number after the quote.
        {stamp, "\"level\":\"40\",\"coin\":10,\"savecount\":9,\"freehint\":3,\"review_cnt_user\":0",
         false},
        {stamp, "\"level\":40,\"coin\":10.5,\"savecount\":9,\"freehint\":3,\"review_cnt_user\":0",
         false},
        {"\"year\":-3,\"month\":99,\"day\":0,\"hour\":0,\"min\":0,\"second\":0,",
         "\"level\":5,\"coin\":10,\"savecount\":9,\"freehint\":3,\"review_cnt_user\":0", false},
        // Read by position, these would not give what their keys say.
        {stamp, "\"coin\":10,\"level\":5,\"savecount\":9,\"freehint\":3,\"review_cnt_user\":0",
         false},
        {stamp, "\"level\":5,\"savecount\":9,\"freehint\":3,\"review_cnt_user\":0", false},
        {stamp,
         "\"level\":5,\"c,oin\":10,\"coin\":10,\"savecount\":9,\"freehint\":3,"
         "\"review_cnt_user\":0",
         false},
    };
    for (const auto& c : cases) {
        // Clears what the previous case left behind, so that a short text cannot look complete
        // thanks to old values.
        solver()->userInfo() = UserInfo{};
        solver()->cloudSaveText = "{" + c.stamp + c.progress + "}";
        // The same text is stored and parsed, in the order a caller needs: cloudCopyIsSound is
        // asked after both steps and before anything is copied to the live values.
        solver()->UserInfo_setting(solver()->cloudSaveText);
        EXPECT_EQ(solver()->cloudCopyIsSound(), c.sound) << c.stamp << c.progress;
    }
    solver()->cloudSaveText = "not a save";
    // Only the stored text changes here and UserInfo is not filled again; text that is no save at
    // all must be refused.
    EXPECT_FALSE(solver()->cloudCopyIsSound());
}

}  // namespace

// The stored preferences: types, flushes, fresh starts and damaged files.
#include "engine/platform/UserSettings.h"

#include <gtest/gtest.h>

#include <limits>

#include "PlatformTestUtil.h"
#include "engine/platform/FileUtils.h"

namespace {

using lge::FileUtils;
using lge::UserSettings;

// Drives the settings store through its life: values are set in memory, written by flush, and read
// back after a reload or after the instance is reset, which stands for a new launch. Each test
// gets a folder of its own, so the file starts out absent. The writable path and the settings are
// both process-wide, so they are switched together and put back at the end.
class UserSettingsTest : public ::testing::Test {
  protected:
    void SetUp() override { useFolder(folder_.path()); }
    void TearDown() override {
        // The path is cleared while folder_ still exists, and the reset follows so that no values
        // read from it reach the next test.
        FileUtils::getInstance().setWritablePath("");
        UserSettings::resetForTests();
    }
    void useFolder(const std::string& path) {
        FileUtils::getInstance().setWritablePath(path);
        // Has to come after the path is set: the next access reads the file of whichever folder is
        // current, and without the reset the values of the old folder would still be served.
        UserSettings::resetForTests();
    }
    UserSettings& settings() { return UserSettings::getInstance(); }

    lgtest::TempDir folder_;
};

TEST_F(UserSettingsTest, AbsentKeysGiveTheCallersDefault) {
    EXPECT_FALSE(settings().hasKey("GDPR_AGREE"));
    EXPECT_TRUE(settings().getBoolForKey("GDPR_CHECK_ON", true));
    EXPECT_EQ(settings().getIntegerForKey("POLICY_VER"), 0);
    EXPECT_EQ(settings().getIntegerForKey("POLICY_VER", 20220101), 20220101);
    EXPECT_EQ(settings().getStringForKey("AGREE_SAVETIME"), "");
    EXPECT_DOUBLE_EQ(settings().getDoubleForKey("x", 2.5), 2.5);
}

TEST_F(UserSettingsTest, EveryTypeSurvivesAFlushAndAFreshStart) {
    // Mixes characters JSON must escape (quote, backslash, newline, tab, the control character 01)
    // with multi-byte UTF-8, which must come back byte for byte.
    const std::string awkward = "quote \" back\\slash\nnew line\ttab 한국어 日本語 ✓ \x01";
    settings().setBoolForKey("GDPR_AGREE", true);
    settings().setBoolForKey("GDPR_CHECK_ON", false);
    settings().setIntegerForKey("POLICY_VER", 20220101);
    // The smallest 32-bit integer, written as a subtraction because 2147483648 does not fit an int
    // before the minus sign is applied.
    settings().setIntegerForKey("NEGATIVE", -2147483647 - 1);
    settings().setFloatForKey("VOLUME", 0.3f);
    settings().setDoubleForKey("RATIO", 1.0 / 3.0);
    settings().setDoubleForKey("WHOLE_REAL", 2.0);
    settings().setStringForKey("AGREE_SAVETIME", "1700000000");
    settings().setStringForKey("AWKWARD", awkward);
    settings().setStringForKey("EMPTY", "");
    settings().setStringForKey("key with spaces / and \"quotes\"", "v");
    ASSERT_TRUE(settings().flush());

    UserSettings::resetForTests();  // as a new launch would
    EXPECT_TRUE(settings().getBoolForKey("GDPR_AGREE"));
    EXPECT_FALSE(settings().getBoolForKey("GDPR_CHECK_ON", true));
    EXPECT_EQ(settings().getIntegerForKey("POLICY_VER"), 20220101);
    EXPECT_EQ(settings().getIntegerForKey("NEGATIVE"), -2147483647 - 1);
    // Compared exactly, not approximately: the file must carry enough digits to restore the same
    // float, and the same double for 1.0 / 3.0 below.
    EXPECT_EQ(settings().getFloatForKey("VOLUME"), 0.3f);
    EXPECT_EQ(settings().getDoubleForKey("RATIO"), 1.0 / 3.0);
    EXPECT_EQ(settings().getStringForKey("AGREE_SAVETIME"), "1700000000");
    EXPECT_EQ(settings().getStringForKey("AWKWARD"), awkward);
    EXPECT_TRUE(settings().hasKey("EMPTY"));
    // A stored empty string is a value, not an absence, so the caller's default must not replace
    // it.
    EXPECT_EQ(settings().getStringForKey("EMPTY", "default"), "");
    EXPECT_EQ(settings().getStringForKey("key with spaces / and \"quotes\""), "v");
    EXPECT_EQ(settings().getDoubleForKey("WHOLE_REAL"), 2.0);
    // The file keeps the types apart: a whole real is written as one, an integer without a
    // decimal point, a bool as a JSON bool.
    const std::string file = lgtest::readFile(UserSettings::filePath());
    EXPECT_NE(file.find("\"WHOLE_REAL\" : 2.0"), std::string::npos) << file;
    // The comma belongs to the check: it proves that the number ends there, with no ".0" after it.
    EXPECT_NE(file.find("\"POLICY_VER\" : 20220101,"), std::string::npos) << file;
    EXPECT_NE(file.find("\"GDPR_AGREE\" : true"), std::string::npos) << file;
}

TEST_F(UserSettingsTest, ValuesAreOnlyOnDiskAfterFlush) {
    settings().setIntegerForKey("CDN_CHKDAY", 7);
    EXPECT_FALSE(FileUtils::getInstance().isFileExist(UserSettings::filePath()));
    // Reload replaces what is in memory by what is on disk. With no file yet, that leaves nothing,
    // and the read below falls back to 0.
    settings().reload();  // unflushed values are dropped
    EXPECT_EQ(settings().getIntegerForKey("CDN_CHKDAY"), 0);

    settings().setIntegerForKey("CDN_CHKDAY", 7);
    ASSERT_TRUE(settings().flush());
    settings().setIntegerForKey("CDN_CHKDAY", 9);
    settings().reload();
    EXPECT_EQ(settings().getIntegerForKey("CDN_CHKDAY"), 7);
    // Deletion follows the same rule as setting: it reaches the file with the flush, and the
    // reload then proves that the key is gone from disk too.
    settings().deleteValueForKey("CDN_CHKDAY");
    ASSERT_TRUE(settings().flush());
    settings().reload();
    EXPECT_FALSE(settings().hasKey("CDN_CHKDAY"));
}

// Text converts to a number if the whole of it is one: "12" gives 12, while "12abc" gives the
// default and not 12. The default of -1 tells a refused conversion from a real 0.
TEST_F(UserSettingsTest, ReadsConvertBetweenTypesOnlyWhereUnambiguous) {
    settings().setStringForKey("TEXT_NUMBER", "12");
    settings().setStringForKey("TEXT_WORD", "twelve");
    settings().setStringForKey("TEXT_PARTLY", "12abc");
    settings().setStringForKey("TEXT_HUGE", "99999999999");
    settings().setIntegerForKey("INT", 5);
    settings().setBoolForKey("BOOL", true);
    settings().setStringForKey("TEXT_TRUE", "true");

    EXPECT_EQ(settings().getIntegerForKey("TEXT_NUMBER", -1), 12);
    EXPECT_EQ(settings().getIntegerForKey("TEXT_WORD", -1), -1);
    EXPECT_EQ(settings().getIntegerForKey("TEXT_PARTLY", -1), -1);
    // 99999999999 is beyond the 32-bit range. The default comes back instead of a wrapped or
    // clamped number.
    EXPECT_EQ(settings().getIntegerForKey("TEXT_HUGE", -1), -1);
    EXPECT_DOUBLE_EQ(settings().getDoubleForKey("INT"), 5.0);
    EXPECT_EQ(settings().getStringForKey("INT"), "5");
    EXPECT_EQ(settings().getIntegerForKey("BOOL"), 1);
    EXPECT_EQ(settings().getStringForKey("BOOL"), "true");
    EXPECT_TRUE(settings().getBoolForKey("TEXT_TRUE"));
    // "twelve" is no bool, so the default of true is returned; a false here would mean that
    // unknown text was read as false.
    EXPECT_TRUE(settings().getBoolForKey("TEXT_WORD", true));
}

TEST_F(UserSettingsTest, ANonFiniteRealIsRefusedSoTheFileStaysReadable) {
    lgtest::LogCapture log;
    settings().setDoubleForKey("RATIO", 0.5);
    // JSON has no notation for NaN or infinity. Both calls are refused with a log line each, and
    // the 0.5 set before stays in place.
    settings().setDoubleForKey("RATIO", std::numeric_limits<double>::quiet_NaN());
    settings().setFloatForKey("RATIO", std::numeric_limits<float>::infinity());
    EXPECT_EQ(settings().getDoubleForKey("RATIO"), 0.5);
    EXPECT_EQ(log.countContaining("non-finite"), 2u);
    ASSERT_TRUE(settings().flush());
    settings().reload();
    EXPECT_EQ(settings().getDoubleForKey("RATIO"), 0.5);
}

TEST_F(UserSettingsTest, ABrokenFileGivesDefaultsAndALogLineThenIsReplacedByTheNextFlush) {
    const struct {
        const char* what;
        // A std::string and not a char pointer, because the garbage row has zero bytes inside it
        // and its length of 7 must be given explicitly.
        std::string contents;
    } cases[] = {
        {"cut short", "{\"GDPR_AGREE\": tr"},
        {"not an object", "[true, 1]"},
        {"garbage", std::string("\x89PNG\0\0\xff", 7)},
        {"trailing text", "{\"GDPR_AGREE\": true} extra"},
        {"empty", ""},
        // Deeper than the reader's stack limit, which throws rather than failing the parse.
        {"nested too deeply",
         "{\"GDPR_AGREE\": " + std::string(1001, '[') + std::string(1001, ']') + "}"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        lgtest::writeFile(UserSettings::filePath(), c.contents);
        lgtest::LogCapture log;
        // The reset comes after the file is written and the capture is open, so the read that
        // follows meets the damaged contents and its log line is counted.
        UserSettings::resetForTests();
        EXPECT_FALSE(settings().getBoolForKey("GDPR_AGREE"));
        EXPECT_TRUE(settings().getBoolForKey("GDPR_CHECK_ON", true));
        // Two reads took place above but one line is logged: the file is tried once, and later
        // reads work from the empty result.
        EXPECT_EQ(log.countContaining("UserSettings"), 1u);

        settings().setBoolForKey("GDPR_AGREE", true);
        // The damaged file must not block saving. The flush writes a good file over it, and the
        // reset below proves that by reading it back.
        ASSERT_TRUE(settings().flush());
        UserSettings::resetForTests();
        EXPECT_TRUE(settings().getBoolForKey("GDPR_AGREE"));
    }
}

TEST_F(UserSettingsTest, ValuesOfUnsupportedTypesAreSkippedAndTheRestKept) {
    // Written before the first access to the settings in this test, since that access is what
    // loads the file.
    lgtest::writeFile(UserSettings::filePath(),
                      "{\"LIST\": [1], \"NOTHING\": null, \"POLICY_VER\": 3}");
    lgtest::LogCapture log;
    EXPECT_EQ(settings().getIntegerForKey("POLICY_VER"), 3);
    EXPECT_FALSE(settings().hasKey("LIST"));
    EXPECT_FALSE(settings().hasKey("NOTHING"));
    // One line for the list and one for the null; neither stops the integer that follows them from
    // being read.
    EXPECT_EQ(log.countContaining("unsupported"), 2u);
}

TEST_F(UserSettingsTest, ResetReadsFromTheNewWritableFolder) {
    settings().setStringForKey("GDPR_COUNTRY", "kr");
    ASSERT_TRUE(settings().flush());

    lgtest::TempDir other;
    useFolder(other.path());
    EXPECT_EQ(settings().getStringForKey("GDPR_COUNTRY"), "");

    // Going back proves that the first folder's file was left alone while the other folder was in
    // use, and that the empty answer came from the switch, not from a lost value.
    useFolder(folder_.path());
    EXPECT_EQ(settings().getStringForKey("GDPR_COUNTRY"), "kr");
}

TEST_F(UserSettingsTest, AFailedFlushReportsFailureAndKeepsTheOldFile) {
    settings().setIntegerForKey("POLICY_VER", 1);
    ASSERT_TRUE(settings().flush());
    const std::string before = lgtest::readFile(UserSettings::filePath());

    // Tests run as root, who may write anywhere; a folder below a regular file cannot exist.
    lgtest::writeFile(folder_.file("plain"), "x");
    // The path changes without a reset here, so the loaded settings stay and it is the flush that
    // meets the impossible folder.
    FileUtils::getInstance().setWritablePath(folder_.file("plain"));
    lgtest::LogCapture log;
    settings().setIntegerForKey("POLICY_VER", 2);
    EXPECT_FALSE(settings().flush());
    EXPECT_GE(log.countContaining("cannot save"), 1u);

    // filePath() follows the writable path, so the real folder must be set again before the old
    // file can be compared.
    FileUtils::getInstance().setWritablePath(folder_.path());
    EXPECT_EQ(lgtest::readFile(UserSettings::filePath()), before);
}

// Without a folder the settings still work in memory for the running session; it is the flush that
// returns false and says why.
TEST_F(UserSettingsTest, NoWritableFolderMeansFlushFails) {
    FileUtils::getInstance().setWritablePath("");
    UserSettings::resetForTests();
    lgtest::LogCapture log;
    settings().setBoolForKey("GDPR_AGREE", true);
    EXPECT_TRUE(settings().getBoolForKey("GDPR_AGREE"));
    EXPECT_FALSE(settings().flush());
    EXPECT_EQ(log.countContaining("no writable folder"), 1u);
}

}  // namespace

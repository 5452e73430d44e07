// The lexigrove program's command line.
#include <gtest/gtest.h>

#include "DesktopOptions.h"

namespace {

// Runs parseDesktopOptions on argument lists and checks either the options it fills in or the
// error it gives back. The tests call it through one helper that fixes the fallback folders at
// /data and /save and lets a test choose the locale, so results don't depend on the machine. The
// tests for good input cover values taken from the locale, values given as options, and --host
// options that add up. The test for bad input needs only a failed result with a one-line message.
// Limits are tested from both sides: the largest seed and run time pass in one test, and values
// just above them fail in another.
ParseResult parse(const std::vector<std::string>& arguments, const std::string& lang = "") {
    return parseDesktopOptions(arguments, lang, "/data", "/save");
}

TEST(DesktopOptions, DefaultsComeFromTheLocale) {
    struct Case {
        std::string locale, language, country;
    };
    // The encoding and the @ part are dropped, so pt_BR.utf8@x gives pt and BR. Only the Chinese
    // cases keep the region in the language, in lower case, because zh_tw and zh_cn are separate
    // choices. Language and country are settled apart: it_IT falls back to en but the country
    // stays IT.
    for (const Case& c : {Case{"", "en", ""}, Case{"C.UTF-8", "en", ""},
                          Case{"ko_KR.UTF-8", "ko", "KR"}, Case{"de_AT.UTF-8", "de", "AT"},
                          Case{"zh_TW.UTF-8", "zh_tw", "TW"}, Case{"zh_CN", "zh_cn", "CN"},
                          Case{"pt_BR.utf8@x", "pt", "BR"}, Case{"it_IT.UTF-8", "en", "IT"}}) {
        const ParseResult result = parse({}, c.locale);
        ASSERT_TRUE(result.ok) << c.locale;
        EXPECT_EQ(result.options.language, c.language) << c.locale;
        EXPECT_EQ(result.options.country, c.country) << c.locale;
        EXPECT_EQ(result.options.dataDir, "/data");
        EXPECT_EQ(result.options.saveDir, "/save");
        EXPECT_FALSE(result.options.headless);
        // The time limit is optional, so a run without --seconds can be told from one with a
        // number.
        EXPECT_FALSE(result.options.seconds.has_value());
    }
}

TEST(DesktopOptions, EveryOptionIsRead) {
    // The locale is Korean on purpose: ja and FR in the result show that --lang and --country win
    // over what the locale would give, ko and KR.
    const ParseResult result = parse({"--data",     "/d",
                                      "--save-dir", "/s",
                                      "--lang",     "ja",
                                      "--country",  "fr",
                                      "--headless", "--seconds",
                                      "6.5",        "--seed",
                                      "4294967295", "--host-log",
                                      "/h.jsonl",   "--screenshot-dir",
                                      "/shots",     "--window",
                                      "720x1280",   "--autoplay",
                                      "3",          "--autoplay-mistakes",
                                      "--verbose",  "--screenshot-after-popups"},
                                     "ko_KR.UTF-8");
    // Must stop the test on failure, since seconds and seed are dereferenced below and may be
    // empty after a failed parse.
    ASSERT_TRUE(result.ok) << result.error;
    const DesktopOptions& o = result.options;
    EXPECT_EQ(o.dataDir, "/d");
    EXPECT_EQ(o.saveDir, "/s");
    EXPECT_EQ(o.language, "ja");
    // Typed as fr: the country is stored in upper case, the same form the locale gives.
    EXPECT_EQ(o.country, "FR");
    EXPECT_TRUE(o.headless);
    EXPECT_DOUBLE_EQ(*o.seconds, 6.5);
    // 4294967295 is the largest value of 32 unsigned bits. One more is refused in the bad input
    // test, not wrapped round to 0.
    EXPECT_EQ(*o.seed, 4294967295u);
    EXPECT_EQ(o.hostLog, "/h.jsonl");
    EXPECT_EQ(o.screenshotDir, "/shots");
    EXPECT_TRUE(o.screenshotAfterPopups);
    EXPECT_EQ(o.windowWidth, 720);
    EXPECT_EQ(o.windowHeight, 1280);
    EXPECT_EQ(o.autoplayStages, 3);
    EXPECT_TRUE(o.autoplayMistakes);
    EXPECT_TRUE(o.verbose);
}

TEST(DesktopOptions, SecondsArePlainDecimalsUpToAMillion) {
    // A point may come first or last, and leading zeros don't mean octal: 0012 is 12, not 10. The
    // limit itself is still accepted, while 1000000.5 is refused below.
    const std::pair<const char*, double> cases[] = {
        {".5", 0.5}, {"7.", 7}, {"0012", 12}, {"1000000", 1e6}, {"0.016", 0.016}};
    for (const auto& [text, seconds] : cases) {
        const ParseResult result = parse({"--seconds", text});
        ASSERT_TRUE(result.ok) << text << ": " << result.error;
        EXPECT_DOUBLE_EQ(*result.options.seconds, seconds) << text;
    }
}

TEST(DesktopOptions, BadInputGivesOneLineErrors) {
    // Several of these are numbers to the C library but not to this parser: 1e3 is within the
    // limit, yet its exponent is refused, and so are the 0x of 0x10 and the sign of +5. An option
    // at the end without its value fails as well, as --lang, --data and --host do here. A server
    // address needs its scheme, and file: is not one that is taken.
    for (const std::vector<std::string>& arguments :
         std::vector<std::vector<std::string>>{{"--lang", "xx"},
                                               {"--lang"},
                                               {"--seconds", "-1"},
                                               {"--seconds", "abc"},
                                               {"--seconds", "0"},
                                               {"--seconds", "inf"},
                                               {"--seconds", "nan"},
                                               {"--seconds", "1e300"},
                                               {"--seconds", "1e3"},
                                               {"--seconds", "0x10"},
                                               {"--seconds", "+5"},
                                               {"--seconds", "1.2.3"},
                                               {"--seconds", "."},
                                               {"--seconds", "1000000.5"},
                                               {"--seed", "4294967296"},
                                               {"--seed", "-3"},
                                               {"--window", "10x10"},
                                               {"--window", "wide"},
                                               {"--country", "FRA"},
                                               {"--autoplay", "0"},
                                               {"--data"},
                                               {"--host"},
                                               {"--host", "loud"},
                                               {"--host", "reward=0"},
                                               {"--host", "reward=1000001"},
                                               {"--host", "reward=-5"},
                                               {"--host", "reward="},
                                               {"--content-server", "127.0.0.1:8080"},
                                               {"--policy-site", "file:///etc/"},
                                               {"--gdpr-server"},
                                               {"--bogus"}}) {
        const ParseResult result = parse(arguments);
        EXPECT_FALSE(result.ok) << arguments[0];
        EXPECT_FALSE(result.error.empty()) << arguments[0];
        // The message is meant to be printed as a single line, so it may not contain a line break.
        EXPECT_EQ(result.error.find('\n'), std::string::npos) << result.error;
    }
}

TEST(DesktopOptions, TheServerAddressesAreRead) {
    // Addresses are kept exactly as typed, with the port and the closing slash.
    const ParseResult result =
        parse({"--content-server", "http://127.0.0.1:8080", "--policy-site",
               "https://127.0.0.1/policy/", "--gdpr-server", "http://127.0.0.1:33364"});
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_EQ(result.options.contentServer, "http://127.0.0.1:8080");
    EXPECT_EQ(result.options.policySite, "https://127.0.0.1/policy/");
    EXPECT_EQ(result.options.gdprServer, "http://127.0.0.1:33364");
    // Not given: empty, the build's defaults stay.
    EXPECT_TRUE(parse({}).options.contentServer.empty());
}

TEST(DesktopOptions, HostBehavioursAddUp) {
    // Each --host adds one behaviour and leaves the earlier ones set; reward=250 stands in the
    // middle to show that an amount doesn't reset the flags around it.
    const ParseResult result =
        parse({"--host", "ad-closed-early", "--host", "purchase-cancelled", "--host", "reward=250",
               "--host", "sign-in-fails", "--host", "reward-refused"});
    ASSERT_TRUE(result.ok) << result.error;
    const HostBehaviour& host = result.options.host;
    EXPECT_TRUE(host.adClosedEarly && host.purchaseCancelled && host.signInFails &&
                host.rewardRefused);
    EXPECT_FALSE(host.silent);
    EXPECT_EQ(host.rewardAmount, 250);
    EXPECT_TRUE(parse({"--host", "silent"}).options.host.silent);
    // Compared with a fresh HostBehaviour and not a number, so the default amount can change
    // without touching this test.
    EXPECT_EQ(parse({}).options.host.rewardAmount, HostBehaviour().rewardAmount);
}

}  // namespace

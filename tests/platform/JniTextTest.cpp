// Texts crossing to Java: UTF-8 to UTF-16 and back, characters above U+FFFF and broken input.
#include <gtest/gtest.h>

#include <string>

#include "engine/platform/JniText.h"

namespace {

using lge::utf16FromUtf8;
using lge::utf8FromUtf16;

// Checks the two converters against tables of fixed texts. Well-formed rows run in both
// directions, so each row pins both functions at once. Broken input runs one way, since different
// bad inputs collapse to the same U+FFFD and cannot be turned back.
struct Case {
    const char* name;
    std::string utf8;
    std::u16string utf16;
};

TEST(JniText, WellFormedTextsRoundTrip) {
    const Case cases[] = {
        {"empty", "", u""},
        {"ascii", "com.zentaro.tavn", u"com.zentaro.tavn"},
        {"two-byte forms", "W\xc3\xb6rter", u"W\u00f6rter"},
        {"three-byte forms", "\xeb\x8b\xa8\xec\x96\xb4", u"\ub2e8\uc5b4"},
        // Modified UTF-8 would write this as two three-byte halves (ED A0 BC ED BC B3).
        {"above U+FFFF as a surrogate pair", "\xf0\x9f\x8c\xb3", u"\U0001F333"},
        {"the highest code point", "\xf4\x8f\xbf\xbf", u"\U0010FFFF"},
        {"an embedded zero", std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(utf16FromUtf8(c.utf8), c.utf16) << c.name;
        EXPECT_EQ(utf8FromUtf16(c.utf16), c.utf8) << c.name;
    }
}

TEST(JniText, BrokenUtf8BecomesReplacementCharacters) {
    // Each byte that cannot be used gives its own U+FFFD: E2 82 at the end gives two, F4 90 80 80
    // gives four. Decoding resumes at the next byte, so the "(" after a lone E2 survives.
    const Case cases[] = {
        {"stray continuation byte", "a\x80z", u"a\ufffdz"},
        {"sequence cut short at the end", "a\xe2\x82", u"a\ufffd\ufffd"},
        {"sequence interrupted", "\xe2(z", u"\ufffd(z"},
        {"overlong slash", "\xc0\xaf", u"\ufffd\ufffd"},
        {"encoded surrogate (modified UTF-8 half)", "\xed\xa0\xbc", u"\ufffd\ufffd\ufffd"},
        {"beyond U+10FFFF", "\xf4\x90\x80\x80", u"\ufffd\ufffd\ufffd\ufffd"},
        {"invalid lead byte", "\xff", u"\ufffd"},
    };
    for (const Case& c : cases) EXPECT_EQ(utf16FromUtf8(c.utf8), c.utf16) << c.name;
}

TEST(JniText, UnpairedSurrogatesBecomeReplacementCharacters) {
    const std::string replacement = "\xef\xbf\xbd";
    // These arrays have no terminating zero, so the length goes in with each call. D83C followed
    // by DF33 would be the pair for U+1F333; swapped, neither half has its partner and each
    // becomes a U+FFFD.
    const char16_t highAlone[] = {u'a', 0xd83c, u'b'};
    const char16_t lowAlone[] = {0xdf33, u'b'};
    const char16_t highAtEnd[] = {u'a', 0xd83c};
    const char16_t swapped[] = {0xdf33, 0xd83c};
    EXPECT_EQ(utf8FromUtf16(highAlone, 3), "a" + replacement + "b");
    EXPECT_EQ(utf8FromUtf16(lowAlone, 2), replacement + "b");
    EXPECT_EQ(utf8FromUtf16(highAtEnd, 2), "a" + replacement);
    EXPECT_EQ(utf8FromUtf16(swapped, 2), replacement + replacement);
}

}  // namespace

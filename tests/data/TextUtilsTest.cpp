// Text splitting, number reading and UTF-8 helpers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/TextUtils.h"
#include "data/Utf8.h"

namespace {

using Pieces = std::vector<std::string>;

// A separator ends a piece, as with std::getline, so text after the last separator counts only
// when it is not empty. That is why "a,b," gives two pieces, "," gives one empty piece and ""
// gives none. A carriage return is ordinary text here and stays in its piece.
TEST(Split, FollowsStreamReadingRules) {
    struct Case {
        std::string text;
        char separator;
        Pieces expected;
    };
    const Case cases[] = {
        {"a,,b", ',', {"a", "", "b"}},
        {"a,b,", ',', {"a", "b"}},
        {"", ',', {}},
        {",", ',', {""}},
        {",,", ',', {"", ""}},
        {"abc", ',', {"abc"}},
        {"1,2\r\n3,4\n", '\n', {"1,2\r", "3,4"}},
        {"K,t0|t1~L,u~", '~', {"K,t0|t1", "L,u"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(split(c.text, c.separator), c.expected) << "text: " << c.text;
    }
}

// Each piece skips leading blanks, takes a sign, then reads digits up to the first other
// character, so "-9z" reads -9 and "x" reads 0. Values beyond the int range stop at the nearest
// limit. The last row gives two zeros, not three, because the closing comma adds no piece.
TEST(Split, IntPiecesReadLikeAtoi) {
    struct Case {
        std::string text;
        std::vector<int> expected;
    };
    const Case cases[] = {
        {"12,x,-3", {12, 0, -3}},
        {" 7, +8,\t-9z", {7, 8, -9}},
        {"1042\r", {1042}},
        {"\"year\":2024", {0}},  // split at ',' only: one piece, no leading digits
        {"99999999999999999999,-99999999999999999999", {2147483647, -2147483647 - 1}},
        {"2147483647,-2147483648,2147483648", {2147483647, -2147483647 - 1, 2147483647}},
        {"-,+,", {0, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(split_int(c.text, ','), c.expected) << "text: " << c.text;
    }
    EXPECT_EQ(split_int("\"year\":2024", ':'), (std::vector<int>{0, 2024}));
}

TEST(Utf8, CountsCodePointsAndFlagsBrokenBytes) {
    struct Case {
        std::string text;
        size_t length;
        bool valid;
    };
    const Case cases[] = {
        {"", 0, true},
        {"HOUSE", 5, true},
        {"\xEC\x82\xAC\xEA\xB3\xBC", 2, true},  // two Hangul syllables
        {"\xEC\x82\xAC\xEA\xB3", 3, false},     // second syllable cut after 2 bytes
        {"\xF0\x9F\x8D\x8E", 1, true},          // 4-byte sequence
        {"a\x80"
         "b",
         3, false},                  // stray continuation byte
        {"\xC0\xAF", 2, false},      // overlong form
        {"\xED\xA0\x80", 3, false},  // surrogate
        {"\xEF\xBF\xBD", 1, true},   // a real U+FFFD
    };
    for (const Case& c : cases) {
        EXPECT_EQ(utf8::length(c.text), c.length) << c.text;
        EXPECT_EQ(utf8::decode(c.text).size(), c.length) << c.text;
        EXPECT_EQ(utf8::isValid(c.text), c.valid) << c.text;
    }
    // The literal is broken in two because a hex escape would take the following A as one more
    // digit.
    EXPECT_EQ(utf8::decode("\xEC\x82\xAC"
                           "A"),
              (std::vector<uint32_t>{0xC0AC, 'A'}));
    // One value for each encoded length: 1, 2, 3 and 4 bytes.
    for (uint32_t codePoint : {0x41u, 0xE9u, 0xC0ACu, 0x1F34Eu}) {
        EXPECT_EQ(utf8::decode(utf8::encode(codePoint)), std::vector<uint32_t>{codePoint});
    }
}

}  // namespace
